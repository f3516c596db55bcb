// What a node's line recalls, read for the author's tools: the earlier nodes one entry names (alternatives
// joined by "|") and the flag conditions ("route==1", "promise_sera>=1"). The game itself never reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Cubiclove {

struct DialogueNode;
struct StoryData;

struct FlagCondition {
    enum class Op { Less, LessOrEqual, Equal, NotEqual, GreaterOrEqual, Greater };
    std::string name;
    Op op = Op::GreaterOrEqual;
    std::int32_t value = 0;

    bool Holds(std::int32_t flagValue) const;
};

// "name>=1", "name==2", "name!=0", "name<=3", "name>1", "name<3"; nothing for any other text.
std::optional<FlagCondition> ParseFlagCondition(std::string_view text);

// The node keys of one recallsNodes entry: "a|b" gives a and b (either one meets the entry).
std::vector<std::string> RecalledAlternatives(std::string_view entry);

// The flag names the story's flag hooks (of nodes and of choices) set.
std::vector<std::string> FlagsTheStorySets(const StoryData& story);

bool HasRecalls(const DialogueNode& node);

}  // namespace Cubiclove
