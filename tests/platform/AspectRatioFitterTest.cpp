// Aspect fitting: a picture's shape kept inside its parent, or covering it.
#include <gtest/gtest.h>

#include "platform/ui/AspectRatioFitter.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Each case names a mode, a width-to-height ratio and the size expected on the 1080 x 1920 canvas.
// The test sets both on a top-level picture, runs a frame and measures its world rectangle, whose
// centre must stay at 540, 960.
struct FitCase {
    const char* name;
    AspectMode mode;
    float aspect;
    Vector2 expectedSize;
};

class AspectRatioFitterTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(AspectRatioFitterTest, SizesAgainstTheCanvas) {
    TestScene t;
    GameObject& o = t.scene->CreateObject("picture");
    auto& fitter = o.AddComponent<AspectRatioFitter>();
    fitter.aspectMode = GetParam().mode;
    fitter.aspectRatio = GetParam().aspect;
    t.Start();
    t.Frame();
    const Rectangle r = o.Rect().WorldRect();
    EXPECT_NEAR(r.width, GetParam().expectedSize.x, 0.01f);
    EXPECT_NEAR(r.height, GetParam().expectedSize.y, 0.01f);
    EXPECT_NEAR(r.Center().x, 540.0f, 0.01f);
    EXPECT_NEAR(r.Center().y, 960.0f, 0.01f);
}

// Fitting 16:9 is bound by the width, 1080 / (16 / 9) = 607.5; covering is bound by the height,
// 1920 * 16 / 9 = 3413.33. At 0.5 the two swap: 1920 * 0.5 = 960 and 1080 / 0.5 = 2160.
INSTANTIATE_TEST_SUITE_P(
    Modes, AspectRatioFitterTest,
    ::testing::Values(FitCase{"WideFits", AspectMode::FitInParent, 16.0f / 9.0f, {1080, 607.5f}},
                      FitCase{"WideCovers", AspectMode::EnvelopeParent, 16.0f / 9.0f, {3413.33f, 1920}},
                      FitCase{"TallFits", AspectMode::FitInParent, 0.5f, {960, 1920}},
                      FitCase{"TallCovers", AspectMode::EnvelopeParent, 0.5f, {1080, 2160}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Cubiclove
