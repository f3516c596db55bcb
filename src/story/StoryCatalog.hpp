// What a story holds for the album and the ending card: its event pictures and its endings, in the
// order the story file lists them, and each ending's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "story/StoryData.hpp"

namespace Cubiclove::StoryCatalog {

// Every event picture key the story names, once each.
std::vector<std::string> CgKeys(const StoryData& story);
// The story's endings: each node whose key starts with "ending_" and that no other such node leads to
// by its next, a choice or a branch outcome (the nodes an ending goes on through are not endings). The
// album, the ending card, the lint and the explorer all count endings so.
std::vector<std::string> EndingKeys(const StoryData& story);
// The ending's name: the text of the last line of its run of nodes, without the dashes around it
// ("— TRUE END · 칸막이 너머의 약속 —" gives "TRUE END · 칸막이 너머의 약속"); the key when it has none.
std::string EndingName(const StoryData& story, const std::string& endingKey);
// The story's hint for an ending, or empty text when it gives none.
std::string EndingHint(const StoryData& story, const std::string& endingKey);

// A heroine's date or night scene, told by its node's key: "date_sera_cafe" (the scene a date at a place
// opens with), "night_choa_d12" (the night contact of a day) or "night_sera_msg" (of any day, day 0).
struct Scene {
    enum class Kind { None, Date, Night };
    Kind kind = Kind::None;
    std::string heroine;  // the heroine's id, 세라 or 초아
    std::string place;    // a date's location id
    int day = 0;          // a night scene's day; 0 for a date and for the night of any day
};
Scene SceneOf(std::string_view key);

}  // namespace Cubiclove::StoryCatalog
