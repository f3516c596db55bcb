// The recall check on entering a node, against the nodes seen and the flags in force.
#include "tools/RecallWatch.hpp"

#include <map>

#include "state/FlagManager.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove {

RecallWatch::RecallWatch(const StoryData& story) {
    const std::size_t n = story.nodeList.size();
    bitOf.assign(n, -1);
    recallsOf.assign(n, {});
    const auto indexOf = [&](const std::string& key) -> int {
        const DialogueNode* node = story.Find(key);
        return node ? static_cast<int>(node - story.nodeList.data()) : -1;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const DialogueNode& node = story.nodeList[i];
        for (const auto& entry : node.recallsNodes) {
            std::vector<int> bits;
            for (const auto& key : RecalledAlternatives(entry)) {
                const int at = indexOf(key);
                if (at < 0) continue;  // a node the story lacks is the lint's finding; it is never seen
                int& bit = bitOf[static_cast<std::size_t>(at)];
                if (bit < 0) bit = static_cast<int>(remembered++);
                bits.push_back(bit);
            }
            recallsOf[i].nodes.emplace_back(entry, std::move(bits));
        }
        for (const auto& text : node.recallsFlags)
            if (const auto condition = ParseFlagCondition(text))
                recallsOf[i].flags.emplace_back(text, *condition);
    }
    // A story whose lines recall only flags remembers nothing, but still checks them.
    for (const auto& r : recallsOf) any = any || !r.flags.empty() || !r.nodes.empty();
}

std::vector<std::string> RecallWatch::Enter(std::size_t i, Memory& memory) const {
    std::vector<std::string> failed;
    if (i >= recallsOf.size()) return failed;
    const auto seen = [&](int bit) {
        const auto word = static_cast<std::size_t>(bit) / 64;
        return word < memory.size() && (memory[word] >> (bit % 64) & 1u) != 0;
    };
    const NodeRecall& r = recallsOf[i];
    for (const auto& [entry, bits] : r.nodes) {
        bool met = false;
        for (const int bit : bits) met = met || seen(bit);
        if (!met) failed.push_back(entry);
    }
    const FlagManager* flags = FlagManager::Instance();
    for (const auto& [entry, condition] : r.flags)
        if (!condition.Holds(flags ? flags->Get(condition.name) : 0)) failed.push_back(entry);
    if (const int bit = bitOf[i]; bit >= 0) {
        const auto word = static_cast<std::size_t>(bit) / 64;
        if (word < memory.size()) memory[word] |= std::uint64_t{1} << (bit % 64);
    }
    return failed;
}

std::size_t RecallWatch::HashOf(const Memory& memory) {
    // In 64 bits on every platform; a 32-bit one keeps the low half.
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (const std::uint64_t w : memory) h = (h ^ w) * 0x100000001b3ull + (h >> 7);
    return static_cast<std::size_t>(h);
}

}  // namespace Cubiclove
