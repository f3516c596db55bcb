// The bottom band's fade: a plain picture and a warped one both fade in from their bottom edge over the
// band and keep their colour above it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/BottomFade.hpp"
#include "presentation/SpriteWarp.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Builds a one-picture scene, lets the fade rework the picture's mesh over a few frames, then
// reads the mesh back. Positions are centred on the rect, so y runs from -200 to 200 and adding
// half the height gives the distance above the bottom edge. The parameterised test runs the same
// checks with and without a warp, and the last test leaves the fade's height unset.
constexpr float Width = 200;
constexpr float Height = 400;
constexpr float Band = 100;

struct Case {
    const char* name;
    bool warped;
};

class BottomFadeOf : public ::testing::TestWithParam<Case> {};

TEST_P(BottomFadeOf, AlphaRisesFromTheBottomEdgeOverTheBandAndStaysWholeAbove) {
    TestScene t;
    GameObject& picture = t.scene->CreateObject("Character");
    picture.Rect().sizeDelta = {Width, Height};
    Image& image = picture.AddComponent<Image>();
    image.SetSprite(t.resources.AddPicture("Characters/세라_happy", 20, 40));
    image.SetColour({1, 1, 1, 0.8f});
    if (GetParam().warped) {
        // Sixteen bytes are 2 x 2 pixels at four bytes each.
        t.resources.AddPicture("Warp/세라", 2, 2, std::vector<std::uint8_t>(16, 0));
        picture.AddComponent<SpriteWarp>().SetCharacter("세라");
    }
    picture.AddComponent<BottomFade>().height = Band;
    t.Start();
    t.Frames(3);

    const auto& vertices = image.Mesh().Vertices();
    // An unfaded picture has just 4 vertices, as the last test shows, so 8 or more means rows were
    // added for the fade.
    ASSERT_GE(vertices.size(), 8u);
    float lowest = Height, highest = -Height;
    int atEdge = 0, inBand = 0, above = 0;
    for (const UIVertex& v : vertices) {
        const float up = v.position.y + Height / 2;
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
        // The fade multiplies the image's own alpha of 0.8 rather than replacing it: at y = -150,
        // up is 50 and the alpha is 0.8 * 0.5 = 0.4.
        EXPECT_NEAR(v.color.a, 0.8f * std::clamp(up / Band, 0.0f, 1.0f), 1e-4f) << up;
        EXPECT_EQ(v.color.r, 1.0f);
        atEdge += up < 1e-3f ? 1 : 0;
        inBand += up > 1e-3f && up < Band - 1e-3f ? 1 : 0;
        above += up >= Band ? 1 : 0;
    }
    // The picture still spans its whole rect, with rows inside the band so the fade is gradual.
    EXPECT_NEAR(lowest, -Height / 2, 1e-3f);
    EXPECT_NEAR(highest, Height / 2, 1e-3f);
    EXPECT_GT(atEdge, 0);
    EXPECT_GT(inBand, 0);
    EXPECT_GT(above, 0);
    const auto& indices = image.Mesh().Indices();
    ASSERT_EQ(indices.size() % 3, 0u);
    for (const std::uint32_t i : indices) ASSERT_LT(i, vertices.size());
}

INSTANTIATE_TEST_SUITE_P(Pictures, BottomFadeOf,
                         ::testing::Values(Case{"plain", false}, Case{"warped", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The height keeps its default here; four vertices at full alpha show that no rows were cut and no
// colour was touched.
TEST(BottomFade, AHeightOfNothingLeavesThePictureAsItIs) {
    TestScene t;
    GameObject& picture = t.scene->CreateObject("Picture");
    picture.Rect().sizeDelta = {Width, Height};
    Image& image = picture.AddComponent<Image>();
    image.SetSprite(t.resources.AddPicture("CG/x", 20, 40));
    picture.AddComponent<BottomFade>();
    t.Start();
    t.Frames(1);
    ASSERT_EQ(image.Mesh().Vertices().size(), 4u);
    for (const UIVertex& v : image.Mesh().Vertices()) EXPECT_EQ(v.color.a, 1.0f);
}

}  // namespace
}  // namespace Cubiclove
