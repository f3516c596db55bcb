// Reading what a node recalls: flag conditions, alternatives of a recalled node, the flags a story sets.
#include "story/StoryRecalls.hpp"

#include <algorithm>
#include <charconv>

#include "story/StoryData.hpp"

namespace Cubiclove {

// The flag's value stands on the left of the operator: "promise_sera>=1" holds for 1 and 2 but not
// for 0.
bool FlagCondition::Holds(std::int32_t v) const {
    switch (op) {
        case Op::Less:
            return v < value;
        case Op::LessOrEqual:
            return v <= value;
        case Op::Equal:
            return v == value;
        case Op::NotEqual:
            return v != value;
        case Op::GreaterOrEqual:
            return v >= value;
        case Op::Greater:
            return v > value;
    }
    // Reached only if op holds none of the listed values; the condition then does not hold.
    return false;
}

// Splits the text at its first operator character into name, operator and number, and the number
// must use up the rest. Spaces are not trimmed, so "route == 1" is refused: the number part would
// be " 1".
std::optional<FlagCondition> ParseFlagCondition(std::string_view text) {
    const auto at = text.find_first_of("<>=!");
    // Position 0 means there is no name, npos that there is no operator.
    if (at == 0 || at == std::string_view::npos) return std::nullopt;
    FlagCondition c;
    c.name = std::string(text.substr(0, at));
    std::string_view rest = text.substr(at);
    struct Word {
        std::string_view text;
        FlagCondition::Op op;
    };
    // Two-character operators first, so that ">=" is not read as ">".
    static constexpr Word words[] = {
        {">=", FlagCondition::Op::GreaterOrEqual}, {"<=", FlagCondition::Op::LessOrEqual},
        {"==", FlagCondition::Op::Equal},          {"!=", FlagCondition::Op::NotEqual},
        {">", FlagCondition::Op::Greater},         {"<", FlagCondition::Op::Less}};
    bool matched = false;
    for (const Word& w : words) {
        if (rest.substr(0, w.text.size()) != w.text) continue;
        c.op = w.op;
        rest.remove_prefix(w.text.size());
        matched = true;
        break;
    }
    // A single "=" or "!" matches no word, so "route=1" ends here, as does "route==" with nothing
    // after the operator.
    if (!matched || rest.empty()) return std::nullopt;
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is removed:
    // "route==+1" gives 1.
    if (rest.front() == '+') rest.remove_prefix(1);
    const char* end = rest.data() + rest.size();
    const auto [ptr, ec] = std::from_chars(rest.data(), end, c.value);
    // ptr short of end refuses trailing characters as in "1x"; ec refuses text that is no number
    // and values outside 32 bits, such as 2147483648.
    if (rest.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return c;
}

// Always returns at least one key. Empty parts are kept, so "a||b" gives "a", "" and "b", and
// LintRecalls can report the empty one.
std::vector<std::string> RecalledAlternatives(std::string_view entry) {
    std::vector<std::string> out;
    for (;;) {
        const auto bar = entry.find('|');
        out.emplace_back(entry.substr(0, bar));
        if (bar == std::string_view::npos) break;
        entry.remove_prefix(bar + 1);
    }
    return out;
}

std::vector<std::string> FlagsTheStorySets(const StoryData& story) {
    std::vector<std::string> names;
    const auto add = [&](const std::string& hook, const std::string& arg) {
        if (hook != "flag") return;
        // The name ends at the first colon: "route:2" gives "route". Without a colon the whole
        // argument is the name.
        std::string name = arg.substr(0, arg.find(':'));
        // Names stay unique and in the order they are first met.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    };
    for (const auto& node : story.nodeList) {
        add(node.hook, node.hookArg);
        for (const auto& choice : node.choices) add(choice.hook, choice.hookArg);
    }
    return names;
}

bool HasRecalls(const DialogueNode& node) {
    return !node.recallsNodes.empty() || !node.recallsFlags.empty();
}

}  // namespace Cubiclove
