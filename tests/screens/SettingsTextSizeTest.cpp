// The settings' text size: the row a player has just pressed stays in view when the panel is laid out again
// at the new size, so any size can be picked from any other without scrolling back to the row.
#include <gtest/gtest.h>

#include <string>

#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

const char* const Steps[] = {"보통", "크게", "아주 크게"};

bool Reachable(const PlayThrough::State& s, const std::string& label) {
    return s.Json("/buttons").find("\"label\":\"" + label + "\"") != std::string::npos;
}

TEST(SettingsTextSize, EveryStepStaysInViewAfterAnyStepIsPicked) {
    ComfortGame g;
    g.Run("wait 1\npress 설정\nwait 0.2");
    const int order[] = {2, 0, 1, 2, 1, 0};
    for (const int pick : order) {
        g.Run(std::string("press ") + Steps[pick] + "\nwait 0.2");
        const auto s = g.State();
        EXPECT_EQ(s.Int("/settings/textSize"), pick);
        for (const char* step : Steps) EXPECT_TRUE(Reachable(s, step)) << step << " after " << Steps[pick];
    }
}

}  // namespace
}  // namespace Cubiclove
