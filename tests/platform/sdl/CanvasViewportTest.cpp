// The canvas fit: scale, letterbox and both conversions for phone, tall phone and landscape windows.
#include "platform/sdl/CanvasViewport.hpp"

#include <gtest/gtest.h>

namespace Cubiclove {
namespace {

// Checks how a 1080 x 1920 canvas is fitted into windows of other shapes and how points convert
// between the two. The table gives a window size with the expected scale and letterbox, and three
// parameterised tests use each row for the fit, the corners and the round trip. Single tests then
// cover rounding to whole pixels, a window with no width, and resizing.
struct FitCase {
    const char* name;
    int width;
    int height;
    float scale;
    Rectangle box;
};

class CanvasViewportFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasViewportFit, FillsOneAxisAndCentresTheOther) {
    const FitCase& c = GetParam();
    const CanvasViewport view(c.width, c.height);
    EXPECT_FLOAT_EQ(view.Scale(), c.scale);
    const Rectangle box = view.Letterbox();
    EXPECT_FLOAT_EQ(box.x, c.box.x);
    EXPECT_FLOAT_EQ(box.y, c.box.y);
    EXPECT_FLOAT_EQ(box.width, c.box.width);
    EXPECT_FLOAT_EQ(box.height, c.box.height);
}

TEST_P(CanvasViewportFit, CanvasCornersLandOnTheLetterboxCorners) {
    const FitCase& c = GetParam();
    const CanvasViewport view(c.width, c.height);
    // Canvas origin is its lower left; the window's is its upper left.
    const Vector2 lowerLeft = view.CanvasToWindow({0, 0});
    EXPECT_FLOAT_EQ(lowerLeft.x, c.box.x);
    // The y axis flips: canvas y 0 is the bottom edge of the box, which has the larger window y.
    EXPECT_FLOAT_EQ(lowerLeft.y, c.box.y + c.box.height);
    const Vector2 upperRight = view.CanvasToWindow({1080, 1920});
    EXPECT_FLOAT_EQ(upperRight.x, c.box.x + c.box.width);
    EXPECT_FLOAT_EQ(upperRight.y, c.box.y);
    const Vector2 centre = view.CanvasToWindow({540, 960});
    // The bars on opposite sides are equal, so the canvas centre is also the window centre.
    EXPECT_FLOAT_EQ(centre.x, static_cast<float>(c.width) / 2);
    EXPECT_FLOAT_EQ(centre.y, static_cast<float>(c.height) / 2);
}

TEST_P(CanvasViewportFit, WindowAndCanvasRoundTrip) {
    const FitCase& c = GetParam();
    const CanvasViewport view(c.width, c.height);
    // Points inside the canvas, and outside it (a touch on a black bar).
    for (const Vector2 p :
         {Vector2{0, 0}, Vector2{1080, 1920}, Vector2{123.5f, 1700}, Vector2{-200, 40}, Vector2{1300, -90}}) {
        // Points off the canvas must come back unclamped; the tolerance allows for float rounding
        // in both conversions.
        const Vector2 back = view.WindowToCanvas(view.CanvasToWindow(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // Starts from the window side, so the inverse is checked in the other order too.
    const Vector2 windowPoint{static_cast<float>(c.width) * 0.3f, static_cast<float>(c.height) * 0.8f};
    const Vector2 again = view.CanvasToWindow(view.WindowToCanvas(windowPoint));
    EXPECT_NEAR(again.x, windowPoint.x, 1e-3f);
    EXPECT_NEAR(again.y, windowPoint.y, 1e-3f);
}

// The scale is the smaller of width / 1080 and height / 1920, and the space left over is split
// evenly. For 1920 x 1080 that is 0.5625, a box 607.5 wide and a left bar of (1920 - 607.5) / 2 =
// 656.25.
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasViewportFit,
    ::testing::Values(FitCase{"Phone9x16", 540, 960, 0.5f, {0, 0, 540, 960}},
                      FitCase{"Reference", 1080, 1920, 1.0f, {0, 0, 1080, 1920}},
                      FitCase{"TallPhone9x20", 1080, 2400, 1.0f, {0, 240, 1080, 1920}},
                      FitCase{"Landscape16x9", 1920, 1080, 0.5625f, {656.25f, 0, 607.5f, 1080}},
                      FitCase{"WidePhoneWindow", 600, 960, 0.5f, {30, 0, 540, 960}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(CanvasViewport, LetterboxPixelsCoverPartlyCoveredPixels) {
    const CanvasViewport view(1920, 1080);
    int x = 0, y = 0, w = 0, h = 0;
    // The box runs from 656.25 to 1263.75. Rounding outwards gives 656 to 1264, so the width is
    // 608, not 607.5 rounded by itself.
    view.LetterboxPixels(x, y, w, h);
    EXPECT_EQ(x, 656);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 608);
    EXPECT_EQ(h, 1080);
}

TEST(CanvasViewport, EmptyTargetHasNoCanvas) {
    CanvasViewport view(540, 960);
    // One zero side is enough to make the scale 0, and converting back must then give the origin
    // instead of dividing by it.
    view.Resize(0, 700);
    EXPECT_EQ(view.Scale(), 0);
    EXPECT_EQ(view.Letterbox().width, 0);
    const Vector2 p = view.WindowToCanvas({10, 10});
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
}

TEST(CanvasViewport, ResizeRecomputesTheFit) {
    CanvasViewport view(540, 960);
    // The fit moves from filling the window to having side bars, so a stale scale or offset would
    // show.
    view.Resize(1920, 1080);
    EXPECT_FLOAT_EQ(view.Scale(), 0.5625f);
    EXPECT_FLOAT_EQ(view.Letterbox().x, 656.25f);
}

}  // namespace
}  // namespace Cubiclove
