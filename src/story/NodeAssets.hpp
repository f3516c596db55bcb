// What a story node shows and plays, as resource paths, and the first day on which each node plays.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Cubiclove {

struct DialogueNode;
struct StoryData;

// One picture the node shows: its name ("Characters/세라_happy") and every path the game may load for it,
// in the order it tries them (the blinking picture, the face, the neutral face, in her outfit and then
// in the default one). The first of them that exists is drawn.
struct NeededPicture {
    std::string name;
    std::vector<std::string> paths;
};

struct NodeAssetNeeds {
    std::vector<NeededPicture> pictures;
    // The music its background plays ("BGM/bgm_daily"); the story does not wait for music.
    std::vector<std::string> music;
};

// The outfit a heroine wears when the node is entered (before the node's own outfit cue).
using OutfitInForce = std::function<std::string(const std::string& heroine)>;

// What entering the node brings on screen: its background, its event picture, the speaking heroine's
// face (with the faces a touch on her can flash) in the outfit she wears there, and the neutral face
// of every outfit its cue puts on. outfitOf, when empty, is the default outfit for everyone.
NodeAssetNeeds NeedsOf(const DialogueNode& node, const OutfitInForce& outfitOf = {});

// The first day on which each node can play: the main story's days as it walks them, the date scenes
// from the first date, the night scenes from their own day (or the first night), the endings from the
// last day's evaluation (an early ending plays earlier); what those lead to, from there. A node reached
// no way at all is left out.
std::map<std::string, int> FirstDays(const StoryData& story);

}  // namespace Cubiclove
