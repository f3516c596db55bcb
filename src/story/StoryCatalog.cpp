// Walking the story's nodes for its pictures and endings.
#include "story/StoryCatalog.hpp"

#include <string_view>
#include <unordered_set>

namespace Cubiclove::StoryCatalog {
namespace {

constexpr std::string_view EndingPrefix = "ending_";

bool IsEndingNode(std::string_view key) {
    return key.substr(0, EndingPrefix.size()) == EndingPrefix;
}

std::string Trimmed(std::string text) {
    // Spaces and the dashes that frame an ending's title line.
    const std::string_view frame[] = {" ", "—", "-", "–"};
    for (bool cut = true; cut && !text.empty();) {
        cut = false;
        for (std::string_view f : frame) {
            if (text.size() >= f.size() && std::string_view(text).substr(0, f.size()) == f) {
                text.erase(0, f.size());
                cut = true;
            }
            if (text.size() >= f.size() && std::string_view(text).substr(text.size() - f.size()) == f) {
                text.erase(text.size() - f.size());
                cut = true;
            }
        }
    }
    return text;
}

}  // namespace

std::vector<std::string> CgKeys(const StoryData& story) {
    std::vector<std::string> keys;
    std::unordered_set<std::string> seen;
    for (const DialogueNode& node : story.nodeList)
        if (!node.cgKey.empty() && seen.insert(node.cgKey).second) keys.push_back(node.cgKey);
    return keys;
}

std::vector<std::string> EndingKeys(const StoryData& story) {
    // What an ending node leads to by its next, a choice or a branch outcome goes on with that ending.
    std::unordered_set<std::string> followed;
    const auto follow = [&](const std::string& to) {
        if (IsEndingNode(to)) followed.insert(to);
    };
    for (const DialogueNode& node : story.nodeList) {
        if (!IsEndingNode(node.key)) continue;
        follow(node.next);
        for (const Choice& choice : node.choices) follow(choice.next);
        if (node.nextIfPass) follow(*node.nextIfPass);
        if (node.nextIfFail) follow(*node.nextIfFail);
    }
    std::vector<std::string> keys;
    std::unordered_set<std::string> listed;
    for (const DialogueNode& node : story.nodeList)
        if (IsEndingNode(node.key) && !followed.contains(node.key) && listed.insert(node.key).second)
            keys.push_back(node.key);
    return keys;
}

std::string EndingName(const StoryData& story, const std::string& endingKey) {
    const DialogueNode* node = story.Find(endingKey);
    std::string last;
    std::unordered_set<const DialogueNode*> visited;
    while (node && visited.insert(node).second) {
        if (!node->text.empty()) last = node->text;
        node = node->next.empty() ? nullptr : story.Find(node->next);
    }
    last = Trimmed(last);
    return last.empty() ? endingKey : last;
}

std::string EndingHint(const StoryData& story, const std::string& endingKey) {
    for (const auto& h : story.endingHints)
        if (h.ending == endingKey) return h.hint;
    return {};
}

}  // namespace Cubiclove::StoryCatalog
