// The story's text a player can meet before a given day: what the first cut of the browser's fonts
// must be able to draw.
#pragma once

#include <string>
#include <vector>

namespace Cubiclove {

struct StoryData;
struct StoryVocabulary;

// A text the story shows and where it comes from: a node's line, speaker or choice, or an ending's hint.
struct ShownText {
    std::string node;
    std::string text;
};

// Every text of the nodes reached from the start before a node of that day (or a later one) is entered,
// through the runner's own moves and the scenes the game's hooks hand over to (night scenes of the
// nights passed, date scenes, endings), and the album's hints, which the title shows before any day.
std::vector<ShownText> TextBeforeDay(const StoryData& story, const StoryVocabulary& vocabulary, int day);

}  // namespace Cubiclove
