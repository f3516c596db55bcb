// The story's hooks: the commands through which nodes and choices reach the rest of the game.
#include <charconv>

#include <fmt/format.h>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "platform/Log.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"
#include "story/HookTable.hpp"

namespace Cubiclove {
namespace {

// Empty parts are kept, so the number of parts is the number of colons plus one: "a:b" gives two,
// "a:" gives "a" and an empty string, and an empty argument gives one empty string.
std::vector<std::string> SplitColon(const std::string& arg) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto colon = arg.find(':', start);
        parts.push_back(arg.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

// Reads the whole argument as a positive number and falls back to 15 otherwise: "20" gives 20,
// while "20x", "-5", "0", an empty argument and a number too large for int give 15.
int JealousyCapAmount(const std::string& arg) {
    constexpr int Default = 15;
    int value = 0;
    const char* end = arg.data() + arg.size();
    const auto [ptr, ec] = std::from_chars(arg.data(), end, value);
    // The ptr != end test is what turns down trailing characters; from_chars by itself reads "20x"
    // as 20 and reports success.
    if (arg.empty() || ec != std::errc() || ptr != end || value <= 0) return Default;
    return value;
}

// Hooks that change state and let the story go on.
bool Buy(DialogueManager& runner, const std::string& arg) {
    // The outcome of the purchase is not looked at: the story goes on in the same way whether or
    // not the item was bought.
    if (!arg.empty())
        if (auto* i = InventoryManager::Instance()) i->Buy(arg);
    runner.UpdateHud();
    return false;
}

bool Give(DialogueManager& runner, const std::string& arg) {
    if (!arg.empty()) {
        const auto parts = SplitColon(arg);
        // Exactly one colon is required, with the item before it and the heroine after it. An
        // argument such as "a:b:c" or "a" gives nothing away and the story goes on.
        if (parts.size() == 2)
            if (auto* i = InventoryManager::Instance()) i->Give(parts[0], parts[1]);
    }
    runner.UpdateHud();
    return false;
}

bool PayDay(DialogueManager& runner, const std::string&) {
    if (auto* i = InventoryManager::Instance()) i->PayDay();
    runner.UpdateHud();
    return false;
}

bool SetFlag(DialogueManager& runner, const std::string& arg) {
    if (auto* f = FlagManager::Instance()) f->SetFromArg(arg);
    runner.UpdateHud();
    return false;
}

bool FreezeJealousy(DialogueManager& runner, const std::string&) {
    if (auto* a = AffinityManager::Instance()) a->FreezeJealousy();
    runner.UpdateHud();
    return false;
}

bool LowerJealousyCap(DialogueManager& runner, const std::string& arg) {
    // The cap is lowered for one fixed heroine; the argument carries the amount alone.
    if (auto* a = AffinityManager::Instance())
        a->LowerJealousyCap(AffinityManager::CHOA, JealousyCapAmount(arg));
    runner.UpdateHud();
    return false;
}

bool Rumor(DialogueManager& runner, const std::string&) {
    // The factor is fixed here and the hook's argument is ignored.
    if (auto* a = AffinityManager::Instance()) a->SetJealousyMultiplier(1.5f);
    runner.UpdateHud();
    return false;
}

// Hooks that may hand the story over.
bool Date(DialogueManager& runner, const std::string&) {
    auto* d = DateManager::Instance();
    const int day = runner.CurrentDay();
    // The day is the runner's current one, which EnterNode updates before it runs the node's hook,
    // so a node that starts a Saturday can open the date itself.
    if (d && DateManager::IsWeekend(day)) {
        // The node to go on with is read from the node the runner stands on. That also holds when
        // a choice ran the hook: the current node's next is handed over, not the choice's.
        d->Begin(day, runner.NextOfCurrent());
        runner.UpdateHud();
        return true;
    }
    if (d) LogInfo(fmt::format("[데이트] DAY {0}는 주말이 아니라 건너뜀", day));
    runner.UpdateHud();
    // On a weekday, or without a date manager, false lets the node carry on with its background,
    // branch and line as if it had no hook.
    return false;
}

bool DateEnd(DialogueManager& runner, const std::string&) {
    if (auto* d = DateManager::Instance()) {
        // No next node is passed, because the date was told where to return when it began.
        d->EndDate();
        return true;
    }
    runner.UpdateHud();
    return false;
}

bool Night(DialogueManager& runner, const std::string&) {
    if (auto* n = NightManager::Instance()) {
        n->Begin(runner.CurrentDay(), runner.NextOfCurrent());
        runner.UpdateHud();
        return true;
    }
    // Without a night menu the day still has to end, so the hook does what dayEnd does. With the
    // menu open, the day's end is not run here.
    if (runner.EndDay()) return true;
    runner.UpdateHud();
    return false;
}

bool DayEnd(DialogueManager& runner, const std::string&) {
    if (runner.EndDay()) return true;
    runner.UpdateHud();
    return false;
}

bool Ending(DialogueManager& runner, const std::string&) {
    std::string ending;
    auto* e = EndingManager::Instance();
    if (e) ending = e->EvaluateFinal();
    runner.UpdateHud();
    // A non-empty name can come only from the manager, so e is not null inside this block. An
    // empty one means no ending was decided, and the story goes on from the current node.
    if (!ending.empty()) {
        e->GoTo(ending);
        return true;
    }
    return false;
}

using Arg = HookSpec::Arg;

// The fields are the name, the kind of argument, whether the hook may take over, the summary and
// the function. RunHook goes by what the function returns, not by the waits column, so the two
// must be kept in step by hand. Names have to be unique, since FindHook stops at the first match.
constexpr HookSpec Table[] = {
    {"buy", Arg::Item, false, "adds one of the item, paid from the money", Buy},
    {"give", Arg::ItemForHeroine, false, "gives an owned item to a heroine", Give},
    {"payday", Arg::None, false, "pays the weekly salary", PayDay},
    {"flag", Arg::Flag, false, "sets or changes a story flag", SetFlag},
    {"freezeJealousy", Arg::None, false, "stops jealousy from changing for the rest of the run",
     FreezeJealousy},
    {"lowerJealousyCap", Arg::Amount, false, "lowers 초아's jealousy cap (15 by default)", LowerJealousyCap},
    {"rumor", Arg::None, false, "jealousy grows one and a half times as fast", Rumor},
    {"date", Arg::None, true, "opens the weekend date menu; the story goes on with next after the date",
     Date},
    {"dateEnd", Arg::None, true, "ends a date scene and returns to where the date began", DateEnd},
    {"night", Arg::None, true, "opens the night menu; sleeping goes on with next", Night},
    {"dayEnd", Arg::None, true, "ends the day; an early bad ending may take over", DayEnd},
    {"ending", Arg::None, true, "decides the final ending and goes to its node", Ending},
};

}  // namespace

// The span looks at a static array, so callers may keep it for as long as the program runs.
std::span<const HookSpec> HookTable() {
    return Table;
}

// Compares the exact name, case included. The pointer leads into the static table and stays valid;
// an unknown name gives null.
const HookSpec* FindHook(std::string_view name) {
    for (const HookSpec& entry : Table)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string_view ArgName(HookSpec::Arg arg) {
    switch (arg) {
        case Arg::None:
            return "none";
        case Arg::Item:
            return "item";
        case Arg::ItemForHeroine:
            return "item:heroine";
        case Arg::Flag:
            return "flag";
        case Arg::Amount:
            return "amount";
    }
    // Reached just for a value outside the enumerators. With no default case, a compiler can warn
    // when a new kind is added without a name.
    return "none";
}

// Names and summaries are put in without escaping, so a table entry must not contain a double
// quote or a backslash, or the JSON breaks. The doubled braces in the format stand for single
// ones.
std::string HookTableJson() {
    std::string out = "[";
    for (const HookSpec& entry : Table) {
        // The text is longer than its opening bracket once an entry has been written, so a comma
        // goes before the second and later entries.
        if (out.size() > 1) out += ',';
        out += fmt::format(R"({{"name":"{}","arg":"{}","waits":{},"summary":"{}"}})", entry.name,
                           ArgName(entry.arg), entry.waits ? "true" : "false", entry.summary);
    }
    return out + "]";
}

// True when an activity or an ending has taken over and the runner must wait.
bool DialogueManager::RunHook(const std::string& hook, const std::string& arg) {
    if (hook.empty()) return false;
    if (const HookSpec* entry = FindHook(hook)) return entry->run(*this, arg);
    // An unknown name is logged and treated as a hook that has finished, so a misspelt hook
    // doesn't stop the story.
    LogWarning("알 수 없는 훅: " + hook);
    UpdateHud();
    return false;
}

}  // namespace Cubiclove
