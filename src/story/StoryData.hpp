// The story file's records: the story, its nodes, their choices and the relationship deltas of a choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Cubiclove {

// One change of a relationship value for one heroine; an entry with an empty key is skipped.
struct AffinityDelta {
    std::string key;
    std::int32_t value = 0;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("value", value);
    }
};

struct Choice {
    std::string text;
    std::string next;
    std::vector<AffinityDelta> affinityDelta;
    std::vector<AffinityDelta> jealousyDelta;
    std::vector<AffinityDelta> distanceDelta;
    std::int32_t moneyDelta = 0;
    std::string hook;
    std::string hookArg;
    std::string requiresItem;
    bool gag = false;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("next", next);
        v("affinityDelta", affinityDelta);
        v("jealousyDelta", jealousyDelta);
        v("distanceDelta", distanceDelta);
        v("moneyDelta", moneyDelta);
        v("hook", hook);
        v("hookArg", hookArg);
        v("requiresItem", requiresItem);
        v("gag", gag);
    }
};

struct DialogueNode {
    std::string key;
    std::string text;
    std::string speaker;
    std::string emotion;
    std::string background;
    std::vector<Choice> choices;
    std::string next;
    std::string dayLabel;
    std::int32_t day = 0;
    // Branch check: the first non-empty of the five check fields decides.
    std::string affinityCheck;
    std::int32_t affinityMin = 0;
    // The two branch targets are the only strings whose absence differs from empty.
    std::optional<std::string> nextIfPass;
    std::optional<std::string> nextIfFail;
    std::string jealousyCheck;
    std::int32_t jealousyMax = 0;
    std::string itemCheck;
    std::string flagCheck;
    std::int32_t flagMin = 0;
    std::int32_t flagMax = 0;
    std::string distanceCheck;
    std::int32_t distanceMax = 0;
    // Presentation.
    std::string cgKey;
    bool cgClose = false;
    bool hideCharacter = false;
    float fadeOut = 0.0f;
    std::string hook;
    std::string hookArg;
    // What the node's line recalls, for the author's tools only (the game never reads these): earlier
    // nodes that must have been seen (an entry "a|b" is met by either) and flag conditions that must
    // hold when the node is entered ("name>=1", "name==2", "name!=0", "name<=3", "name>1", "name<3").
    std::vector<std::string> recallsNodes;
    std::vector<std::string> recallsFlags;
    // The clothes a heroine puts on when the node is entered: "세라:weekend", several joined by ",".
    std::string outfit;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("text", text);
        v("speaker", speaker);
        v("emotion", emotion);
        v("background", background);
        v("choices", choices);
        v("next", next);
        v("dayLabel", dayLabel);
        v("day", day);
        v("affinityCheck", affinityCheck);
        v("affinityMin", affinityMin);
        v("nextIfPass", nextIfPass);
        v("nextIfFail", nextIfFail);
        v("jealousyCheck", jealousyCheck);
        v("jealousyMax", jealousyMax);
        v("itemCheck", itemCheck);
        v("flagCheck", flagCheck);
        v("flagMin", flagMin);
        v("flagMax", flagMax);
        v("distanceCheck", distanceCheck);
        v("distanceMax", distanceMax);
        v("cgKey", cgKey);
        v("cgClose", cgClose);
        v("hideCharacter", hideCharacter);
        v("fadeOut", fadeOut);
        v("hook", hook);
        v("hookArg", hookArg);
        v("recallsNodes", recallsNodes);
        v("recallsFlags", recallsFlags);
        v("outfit", outfit);
    }
};

// A node key the story no longer has, and the node that took its place: saves made on an older
// version of the story resume at the replacement.
// What the album says of an ending: its hint while it has not been seen, and its name once it has (absent:
// the name comes from the ending's title line).
struct EndingHint {
    std::string ending;
    std::string hint;
    std::string name;

    template <class V>
    void Fields(V& v) {
        v("ending", ending);
        v("hint", hint);
        v("name", name);
    }
};

struct MovedNode {
    std::string from;
    std::string to;

    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
    }
};

// A loaded story. nodes and sourceFile are set by StoryLoader and are never read from or written to the
// file. The index points into nodeList, so a story can be moved (the list's storage goes with it) but not
// copied, and nodeList must not change once the index is built.
struct StoryData {
    std::string id;
    std::string startNode;
    std::vector<DialogueNode> nodeList;
    std::vector<MovedNode> movedNodes;
    std::vector<EndingHint> endingHints;
    // Node key -> the first node of nodeList with that key; keys view the nodes' own key strings.
    std::unordered_map<std::string_view, const DialogueNode*> nodes;
    std::string sourceFile;

    StoryData() = default;
    StoryData(StoryData&&) = default;
    StoryData& operator=(StoryData&&) = default;
    StoryData(const StoryData&) = delete;
    StoryData& operator=(const StoryData&) = delete;
    ~StoryData() = default;

    // The indexed node with that key, or nullptr.
    const DialogueNode* Find(std::string_view key) const {
        const auto found = nodes.find(key);
        return found == nodes.end() ? nullptr : found->second;
    }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("startNode", startNode);
        v("nodeList", nodeList);
        v("movedNodes", movedNodes);
        v("endingHints", endingHints);
    }
};

}  // namespace Cubiclove
