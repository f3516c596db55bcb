// Checks of hooks and their arguments, read from the game's hook table.
#include <charconv>
#include <optional>

#include "state/FlagManager.hpp"
#include "story/HookTable.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"

namespace Cubiclove {
namespace {

using LintDetail::ChoiceAt;
using LintDetail::Error;
using LintDetail::Warning;

// A whole decimal 32-bit integer, with an optional sign.
std::optional<int> ParseInt(std::string_view text) {
    // from_chars accepts a leading minus but not a plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Stopping before the end rejects "12x", and the error code rejects numbers too large for int,
    // such as 3000000000.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// One hook with the place it was found, so that node hooks and choice hooks go through the same
// check. The references bind to the story's own strings; only where is a copy, since it may be
// built on the spot.
struct HookUse {
    const std::string& node;
    std::string where;  // "hook" or "choices[1].hook"
    const std::string& hook;
    const std::string& arg;
    const Choice* choice;  // the choice that carries it, or null for the node's own hook
};

// Checks the name first, then the argument by the kind the hook table gives. A missing or unknown
// hook ends the check early, since there is no table entry to judge its argument by.
void CheckHook(const HookUse& use, const StoryVocabulary& vocabulary, std::vector<LintFinding>& out) {
    const std::string& hook = use.hook;
    const std::string& arg = use.arg;
    const std::string at = use.where + " " + hook;
    if (hook.empty()) {
        if (!arg.empty()) Warning(out, use.node, use.where + "Arg '" + arg + "' without a hook");
        return;
    }
    const HookSpec* entry = FindHook(hook);
    if (!entry) {
        Error(out, use.node, "unknown " + use.where + " " + hook);
        return;
    }
    // A waiting hook continues with the next of the node it runs on, so it belongs on a node.
    if (use.choice && entry->waits) Error(out, use.node, "waiting " + at + " on a choice");
    // Reached even after a waiting hook was reported on a choice, so its argument is checked as
    // well.
    switch (entry->arg) {
        case HookSpec::Arg::None:
            if (!arg.empty()) Warning(out, use.node, at + " takes no argument: '" + arg + "' is ignored");
            break;
        case HookSpec::Arg::Item:
            if (!vocabulary.items.count(arg))
                Error(out, use.node, at + " of '" + arg + "', which is no item");
            break;
        case HookSpec::Arg::ItemForHeroine: {
            // "ring:sera" splits into the item ring and the heroine sera. With no colon, substr
            // takes the whole text as the item and who stays empty.
            const auto colon = arg.find(':');
            const std::string item = arg.substr(0, colon);
            const std::string who = colon == std::string::npos ? std::string() : arg.substr(colon + 1);
            // A second colon would end up inside who, so "ring:sera:x" is refused.
            if (colon == std::string::npos || who.find(':') != std::string::npos ||
                !vocabulary.items.count(item) || !vocabulary.heroines.count(who)) {
                Error(out, use.node, at + " needs item:heroine, not '" + arg + "'");
                break;
            }
            // Giving what is not owned fails; the lines after a gift take it for granted.
            if (!use.choice || use.choice->requiresItem != item)
                Error(out, use.node, at + " of " + item + " on a choice that does not require it");
            break;
        }
        case HookSpec::Arg::Flag: {
            // The value is optional: "met" names just a flag, while "met:2" also gives the number
            // to set.
            const auto colon = arg.find(':');
            const std::string name = arg.substr(0, colon);
            if (name.empty()) Error(out, use.node, at + " without a flag name");
            if (colon == std::string::npos) break;
            // Parsed only when a colon is present, so "met:" counts as a bad value, not as a
            // missing one.
            const auto value = ParseInt(std::string_view(arg).substr(colon + 1));
            if (!value)
                Error(out, use.node, at + " value in '" + arg + "' is not an integer: 1 is set");
            else if (name == FlagManager::RouteFlag &&
                     (*value < FlagManager::RouteSera || *value > FlagManager::RouteTwoTimer))
                Error(out, use.node, at + " sets route " + std::to_string(*value) + ", which is no route");
            break;
        }
        case HookSpec::Arg::Amount: {
            const auto value = ParseInt(arg);
            // An empty amount is accepted silently; "0", "-3" and "abc" each give the warning.
            if (!arg.empty() && (!value || *value <= 0))
                Warning(out, use.node, at + " amount '" + arg + "' is not above 0: 15 is used");
            break;
        }
    }
}

}  // namespace

// Checks the node's own hook first and then its choices in order, so findings follow the story.
// The null choice marks a hook that sits on the node.
void LintHooks(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    for (const auto& node : story.nodeList) {
        CheckHook({node.key, "hook", node.hook, node.hookArg, nullptr}, context.vocabulary, out);
        for (std::size_t i = 0; i < node.choices.size(); ++i) {
            const Choice& choice = node.choices[i];
            CheckHook({node.key, ChoiceAt(i) + ".hook", choice.hook, choice.hookArg, &choice},
                      context.vocabulary, out);
        }
    }
}

}  // namespace Cubiclove
