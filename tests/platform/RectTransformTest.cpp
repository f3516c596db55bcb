// Rects resolved through their parents from the 1080 x 1920 canvas.
#include <gtest/gtest.h>

#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Sets anchors, pivot, position and size on a RectTransform and compares the resolved rectangle
// with one worked out by hand. Each RectCase row runs on a fresh TestScene with its object at the
// top of the scene. A separate test nests a child in a scaled parent, where the scale must reach
// the child's corner and size, and must be undone when a canvas point is made local.
struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rectangle expected;
};

class RectTransformTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTransformTest, ResolvesOnTheCanvas) {
    TestScene t;
    const RectCase& c = GetParam();
    GameObject& o = t.scene->CreateObject("o");
    RectTransform& r = o.Rect();
    r.anchorMin = c.anchorMin;
    r.anchorMax = c.anchorMax;
    r.pivot = c.pivot;
    r.anchoredPosition = c.anchoredPosition;
    r.sizeDelta = c.sizeDelta;
    const Rectangle w = r.WorldRect();
    EXPECT_FLOAT_EQ(w.x, c.expected.x);
    EXPECT_FLOAT_EQ(w.y, c.expected.y);
    EXPECT_FLOAT_EQ(w.width, c.expected.width);
    EXPECT_FLOAT_EQ(w.height, c.expected.height);
}

// TopCentrePivotTop: the anchor is at y 1920, the offset puts the pivot at 1836, and 70 of height
// below it gives 1766. Stretched: sizeDelta adds to the anchored span, so 1080 - 20 = 1060.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformTest,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        RectCase{
            "TopCentrePivotTop", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -84}, {200, 70}, {440, 1766, 200, 70}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1060, 1880}},
        RectCase{"BottomBand", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 300}, {0, 100, 1080, 300}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RectTransform, ScaleAndNestingAndLocalConversion) {
    TestScene t;
    GameObject& parent = t.scene->CreateObject("p");
    parent.Rect().sizeDelta = {400, 400};
    parent.Rect().localScale = {2, 2, 1};
    GameObject& child = parent.AddChild("c");
    child.Rect().anchorMin = {0, 0};
    child.Rect().anchorMax = {0, 0};
    child.Rect().pivot = {0, 0};
    child.Rect().sizeDelta = {10, 10};
    const Rectangle w = child.Rect().WorldRect();
    // The parent is centred at (540, 960) and 400 * 2 = 800 wide, so its lower left corner lies
    // 400 from the centre on both axes.
    EXPECT_FLOAT_EQ(w.x, 540 - 400);
    EXPECT_FLOAT_EQ(w.y, 960 - 400);
    EXPECT_FLOAT_EQ(w.width, 20);
    Vector2 local;
    // Local points are measured from the pivot in unscaled units: (560 - 540) / 2 = 10.
    ASSERT_TRUE(parent.Rect().CanvasToLocal({560, 1000}, local));
    EXPECT_FLOAT_EQ(local.x, 10);
    EXPECT_FLOAT_EQ(local.y, 20);
}

}  // namespace
}  // namespace Cubiclove
