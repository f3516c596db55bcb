// What a run has seen of the nodes the story's lines recall, and the check made on entering a node: each
// recalled node (or one of its alternatives) seen before, each flag condition holding. The explorer keeps
// one memory per state; only nodes that some line recalls are remembered, so a story without recalls
// keeps nothing at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "story/StoryRecalls.hpp"

namespace Cubiclove {

struct StoryData;

class RecallWatch {
public:
    // One bit per remembered node.
    using Memory = std::vector<std::uint64_t>;

    explicit RecallWatch(const StoryData& story);

    // True when no node of the story recalls anything.
    bool Empty() const { return !any; }
    Memory Fresh() const { return Memory((remembered + 63) / 64, 0); }

    // The node at this index of the story's node list is entered with the flags as they stand: the parts
    // of its recall that do not hold (the entry as written, "a|b" or "met>=1"), then the node is
    // remembered as seen.
    std::vector<std::string> Enter(std::size_t nodeIndex, Memory& memory) const;

    static std::size_t HashOf(const Memory& memory);

private:
    struct NodeRecall {
        std::vector<std::pair<std::string, std::vector<int>>> nodes;  // entry, bits of its alternatives
        std::vector<std::pair<std::string, FlagCondition>> flags;     // entry, condition
    };
    std::size_t remembered = 0;
    bool any = false;
    std::vector<int> bitOf;             // per node index: its bit, or -1
    std::vector<NodeRecall> recallsOf;  // per node index
};

}  // namespace Cubiclove
