// The shade under the dialogue box over an event picture: drawn by the game while the box is shown over
// a picture, following the box as it grows, gone while a held look hides the box, never in a thumbnail.
#include "presentation/PictureShade.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "game/SceneBuilder.hpp"
#include "platform/TempFolder.hpp"
#include "platform/headless/HeadlessInput.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// From the comfort story's first line to its event picture in the rain.
constexpr const char* ToTheRain =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
    "option 잠든다\nwait 1\nkey Space\nwait 1";

// The shade's strength at a canvas height, read from its mesh as drawn (0 where it has no rows).
float DrawnAt(const PictureShade& shade, float canvasY) {
    const auto& v = shade.Mesh().Vertices();
    if (v.empty() || shade.Mesh().Indices().empty()) return 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 2) {
        const float y0 = shade.Rect().LocalToCanvas({v[i].position.x, v[i].position.y}).y;
        const float y1 = shade.Rect().LocalToCanvas({v[i + 2].position.x, v[i + 2].position.y}).y;
        if (canvasY < y0 || canvasY > y1) continue;
        const float t = y1 > y0 ? (canvasY - y0) / (y1 - y0) : 0;
        return v[i].color.a + (v[i + 2].color.a - v[i].color.a) * t;
    }
    return 0;
}

const PictureShade* ShadeOf(const ComfortGame& g) {
    return g.game.Refs().pictureShade;
}

float BoxTopOf(const ComfortGame& g) {
    const Rectangle r = g.game.Refs().dialogueBox->Rect().WorldRect();
    return r.y + r.height;
}

TEST(PictureShade, LiesUnderTheBoxOverAPictureFromClearAboveItsTopToWholeDownToTheFoot) {
    ComfortGame g;
    g.Run("wait 1");
    const PictureShade* shade = ShadeOf(g);
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(shade->Showing()) << "no picture yet";
    EXPECT_FLOAT_EQ(DrawnAt(*shade, 100), 0);
    g.Run(ToTheRain);
    ASSERT_EQ(g.State().Text("/cg"), "cg_rain");
    ASSERT_TRUE(shade->Showing());
    const float top = BoxTopOf(g);
    EXPECT_NEAR(top, 1920 - 1170, 2) << "the box's top edge at its usual height";
    const float whole = shade->shade.a;
    EXPECT_FLOAT_EQ(DrawnAt(*shade, 0), whole);
    EXPECT_FLOAT_EQ(DrawnAt(*shade, top - PictureShade::WholeBelow), whole);
    EXPECT_FLOAT_EQ(DrawnAt(*shade, top + PictureShade::ClearAbove + 1), 0);
    EXPECT_LT(DrawnAt(*shade, top + PictureShade::ClearAbove / 2), 0.1f * whole)
        << "the picture above the box is barely touched";
    EXPECT_GT(DrawnAt(*shade, top - PictureShade::WholeBelow / 2), 0.4f * whole);
    // Drawn behind the box: its own picture and the box's text keep what they were.
    EXPECT_FALSE(shade->raycastTarget) << "the shade takes no tap meant for the picture";
}

TEST(PictureShade, GoesWhileAHeldLookHidesTheBoxAndComesBackWithIt) {
    ComfortGame g;
    g.Run(ToTheRain);
    const PictureShade* shade = ShadeOf(g);
    ASSERT_NE(shade, nullptr);
    HeadlessInput& input = g.Input();
    const Vector2 at{540, 1200};
    input.AddTouch({0, TouchPhase::Began, at});
    g.Frames(1);
    for (int i = 0; i < 50; ++i) {
        input.AddTouch({0, TouchPhase::Stationary, at});
        g.Frames(1);
    }
    ASSERT_FALSE(g.game.Refs().dialogueBox->ActiveSelf()) << "the look hides the box";
    EXPECT_FALSE(shade->Showing());
    EXPECT_FLOAT_EQ(DrawnAt(*shade, 0), 0) << "the picture is seen whole, down to its foot";
    input.AddTouch({0, TouchPhase::Ended, at});
    g.Frames(2);
    EXPECT_TRUE(shade->Showing());
    EXPECT_FLOAT_EQ(DrawnAt(*shade, 0), shade->shade.a);
}

TEST(PictureShade, FollowsTheBoxAsItGrowsWithTheTextSize) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    std::ofstream(prefs) << R"({"player_settings":"{\"textSize\":2}"})";
    ComfortGame g(prefs);
    g.Run(ToTheRain);
    const PictureShade* shade = ShadeOf(g);
    ASSERT_NE(shade, nullptr);
    const float top = BoxTopOf(g);
    EXPECT_GT(top, 1920 - 1170 + 50) << "the largest text grows the box upwards";
    EXPECT_FLOAT_EQ(DrawnAt(*shade, top - PictureShade::WholeBelow), shade->shade.a);
    EXPECT_FLOAT_EQ(DrawnAt(*shade, top + PictureShade::ClearAbove + 1), 0);
}

TEST(PictureShade, RampRisesSmoothlyFromClearToWhole) {
    const float top = 750;
    EXPECT_FLOAT_EQ(PictureShade::RampAt(top + PictureShade::ClearAbove, top), 0);
    EXPECT_FLOAT_EQ(PictureShade::RampAt(top - PictureShade::WholeBelow, top), 1);
    float last = 0;
    for (float y = top + PictureShade::ClearAbove; y >= top - PictureShade::WholeBelow; y -= 10) {
        const float f = PictureShade::RampAt(y, top);
        EXPECT_GE(f, last) << y;
        last = f;
    }
}

}  // namespace
}  // namespace Cubiclove
