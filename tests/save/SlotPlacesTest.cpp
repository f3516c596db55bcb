// Slot captions name every shipped place in Korean, never by its background key.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "save/SlotPlaces.hpp"

namespace Cubiclove {
namespace {

// Walks the shipped background pictures and asks PlaceName for each file's stem, then pins a few
// names exactly.
TEST(SlotPlaces, EveryShippedBackgroundHasAName) {
    const std::filesystem::path folder =
        std::filesystem::path(CUBICLOVE_SOURCE_DIR) / "assets/Resources/Backgrounds";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        const std::string key = entry.path().stem().string();
        // PlaceName hands back a key it does not know, so a result equal to the key means the name
        // is missing.
        EXPECT_NE(PlaceName(key), key) << key << " has no place name for the save slots";
        ++seen;
    }
    // An empty folder would otherwise pass without one check.
    EXPECT_GT(seen, 0) << "no backgrounds found in " << folder;
}

TEST(SlotPlaces, TimesOfDayReadAsTheirPlace) {
    EXPECT_EQ(PlaceName("nightview"), "야경");
    EXPECT_EQ(PlaceName("nightview_day"), "전망대");
    EXPECT_EQ(PlaceName("rooftop_night"), "밤의 옥상");
    EXPECT_EQ(PlaceName("somewhere_else"), "somewhere_else");
}

}  // namespace
}  // namespace Cubiclove
