// The browser build's packs: which asset goes in which pack (the first pack holds what the title and the
// first day need), and the check that every node finds its pictures in a pack that comes in time.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PackManifest.hpp"

namespace Cubiclove {

struct StoryData;

// A pack of the pictures and music that the story first needs on these days.
struct PackRange {
    std::string name;
    int firstDay = 0;
    int lastDay = 0;
};
// "2-3,4-7,8-28": ranges after the first day, in order, named "days02-03" ...; nothing when the text
// is not such a list (days must follow each other from day 2 on).
std::optional<std::vector<PackRange>> ParsePackRanges(std::string_view text);

struct PackPlan {
    struct Pack {
        std::string name;
        int firstDay = 0;
        int lastDay = 0;
        // Files relative to the assets folder ("Resources/CG/cg_umbrella.jpg"), sorted.
        std::vector<std::string> files;
    };
    // In the order the game fetches them: "first" (loaded before the game starts: the title, the fonts,
    // the texts and the pictures of the story's opening, as far as it stays in its first place),
    // "day01" (the rest of the first day's pictures) and "music01" (the first day's music), both right
    // after the first line, then one pack a range; pictures and music no node names go in the last. A
    // picture kept as a patch over another has its base in the same pack or an earlier one.
    std::vector<Pack> packs;
};
PackPlan PlanPacks(const StoryData& story, const std::filesystem::path& assets,
                   const std::vector<PackRange>& ranges);

// "<node>: ..." for every picture a node needs that no pack holds, or that comes in a pack fetched after
// the pack of the node's day, and for music no pack holds (music may come late: the story does not wait
// for it). Empty when every node finds what it needs in time.
std::vector<std::string> CheckPacks(const StoryData& story, const PackManifest& manifest);

}  // namespace Cubiclove
