// The sprite warp: the grid and its triangles, displacement by the weight channels, the weight image's
// orientation and sampling, the spring steps and kicks, and switching the warp off and on.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/ui/Image.hpp"
#include "presentation/SpriteWarp.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// The picture's rectangle in canvas units. The undisplaced grid is centred on the origin, so it
// runs from -100 to 100 across and from -200 to 200 upwards.
constexpr float Width = 200;
constexpr float Height = 400;
constexpr float Dt = static_cast<float>(TestScene::Dt);

// One pixel of the weight picture: r scales the sideways hair movement and g the upward chest
// movement, from 0 for none to 255 for all of it.
struct Weight {
    std::uint8_t r, g;
};

// Pixels rows from the top, as pictures keep them; weight(x, yFromTop).
std::vector<std::uint8_t> WeightPixels(int w, int h, const std::function<Weight(int, int)>& weight) {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Weight p = weight(x, y);
            px.insert(px.end(), {p.r, p.g, 0, 255});
        }
    return px;
}

// One character image carrying the warp. A test registers weights under the character's id and
// then calls SetCharacter. The vertices it reads are those of the last mesh built, so a frame has
// to run first.
class WarpScene : public TestScene {
public:
    explicit WarpScene(std::uint32_t seed = 1) {
        // The seed is set before the warp is added, so that the test's random draws repeat from
        // run to run.
        random.Seed(seed);
        picture = &scene->CreateObject("Character");
        picture->Rect().sizeDelta = {Width, Height};
        picture->Rect().anchoredPosition = {0, 0};
        image = &picture->AddComponent<Image>();
        image->SetSprite(resources.AddPicture("Characters/세라_happy", 20, 40));
        // The half-clear colour differs from plain white, so the grid test can tell that the
        // vertices take over the image's colour.
        image->SetColour({1, 1, 1, 0.5f});
        warp = &picture->AddComponent<SpriteWarp>();
    }
    void Weights(const std::string& id, int w, int h, const std::function<Weight(int, int)>& weight) {
        resources.AddPicture("Warp/" + id, w, h, WeightPixels(w, h, weight));
    }
    // Every pixel is the same, so the result does not depend on where a vertex samples the
    // picture.
    void Uniform(Weight p) {
        Weights("세라", 2, 2, [p](int, int) { return p; });
    }
    const std::vector<UIVertex>& Vertices() const { return image->Mesh().Vertices(); }
    // Vertices run left to right within a row, and rows run from the bottom up. With 14 cells
    // across, a row has 15 vertices, so (2, 3) is 2 * 15 + 3 = 33. The warp must be on, since the
    // image's own quad has just four vertices.
    const UIVertex& Vertex(int i, int j) const {
        return Vertices()[static_cast<std::size_t>(i * (warp->gridX + 1) + j)];
    }
    // Where vertex (i, j) lies on the undisplaced grid.
    Vector2 GridPoint(int i, int j) const {
        // On the default 14 by 20 grid, (0, 0) is the corner (-100, -200) and (10, 7) is the
        // centre (0, 0).
        return {-Width / 2 + Width * static_cast<float>(j) / static_cast<float>(warp->gridX),
                -Height / 2 + Height * static_cast<float>(i) / static_cast<float>(warp->gridY)};
    }

    GameObject* picture = nullptr;
    Image* image = nullptr;
    SpriteWarp* warp = nullptr;
};

struct GridCase {
    std::int32_t gridX, gridY;
};

class WarpGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(WarpGrid, ZeroWeightsLieExactlyOnTheQuadRowByRowFromTheBottom) {
    const GridCase c = GetParam();
    WarpScene t;
    t.warp->gridX = c.gridX;
    t.warp->gridY = c.gridY;
    t.Uniform({0, 0});
    t.Start();
    t.warp->SetCharacter("세라");
    // The springs are moving during these 20 frames. Vertices that still lie on the plain grid
    // show that zero weights cancel the movement.
    t.Frames(20);

    // A row has one vertex more than it has cells.
    const std::size_t w = static_cast<std::size_t>(c.gridX + 1);
    ASSERT_EQ(t.Vertices().size(), w * static_cast<std::size_t>(c.gridY + 1));
    for (int i = 0; i <= c.gridY; ++i)
        for (int j = 0; j <= c.gridX; ++j) {
            const UIVertex& v = t.Vertex(i, j);
            const Vector2 p = t.GridPoint(i, j);
            ASSERT_NEAR(v.position.x, p.x, 1e-3f) << i << "," << j;
            ASSERT_NEAR(v.position.y, p.y, 1e-3f) << i << "," << j;
            ASSERT_EQ(v.position.z, 0.0f);
            ASSERT_NEAR(v.uv0.x, static_cast<float>(j) / static_cast<float>(c.gridX), 1e-6f);
            ASSERT_NEAR(v.uv0.y, static_cast<float>(i) / static_cast<float>(c.gridY), 1e-6f);
            ASSERT_EQ(v.uv0.z, 0.0f);
            ASSERT_EQ(v.uv0.w, 0.0f);
            ASSERT_EQ(v.color, (Color{1, 1, 1, 0.5f}));
        }

    const auto& idx = t.image->Mesh().Indices();
    ASSERT_EQ(idx.size(), static_cast<std::size_t>(c.gridX * c.gridY * 6));
    // Each cell: bottom-left, top-left, top-right, then bottom-left, top-right, bottom-right.
    std::size_t n = 0;
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(c.gridY); ++r)
        for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(c.gridX); ++k) {
            // b is the cell's bottom-left vertex, and adding ww goes one row up. On the 3 by 2
            // grid ww is 4, so the cell in row 1, column 2 has b = 6 and the indices 6, 10, 11, 6,
            // 11, 7.
            const std::uint32_t b = r * static_cast<std::uint32_t>(w) + k, ww = static_cast<std::uint32_t>(w);
            const std::uint32_t expected[6] = {b, b + ww, b + ww + 1, b, b + ww + 1, b + 1};
            for (std::uint32_t e : expected) ASSERT_EQ(idx[n++], e) << "cell " << r << "," << k;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WarpGrid,
                         ::testing::Values(GridCase{14, 20}, GridCase{1, 1}, GridCase{3, 2}, GridCase{5, 1}));

// 15 * 21 vertices make 315, and 14 * 20 cells of two triangles each make 560.
TEST(SpriteWarpTest, DefaultGridHas315VerticesAnd560Triangles) {
    WarpScene t;
    t.Uniform({0, 0});
    t.Start();
    t.warp->SetCharacter("세라");
    t.Frame();
    EXPECT_EQ(t.Vertices().size(), 315u);
    EXPECT_EQ(t.image->Mesh().Indices().size(), 560u * 3);
}

// chestPixels turns the chest spring's offset into canvas units. The hair offset is in canvas
// units already and is not scaled by it.
struct DisplaceCase {
    const char* name;
    Weight weight;
    float chestPixels;
};

class WarpDisplacement : public ::testing::TestWithParam<DisplaceCase> {};

TEST_P(WarpDisplacement, RedMovesSidewaysByHairOffsetGreenUpByChestOffsetTimesChestPixels) {
    const DisplaceCase& c = GetParam();
    WarpScene t;
    t.warp->chestPixels = c.chestPixels;
    t.Uniform(c.weight);
    t.Start();
    t.warp->SetCharacter("세라");
    // Three quarters of a second lets both springs leave rest. The two assertions below make sure
    // of it, as offsets near zero would let any weight pass.
    t.Frames(45);
    const float hair = t.warp->HairOffset();
    const float chest = t.warp->ChestOffset();
    ASSERT_GT(std::fabs(hair), 0.01f);
    ASSERT_GT(chest, 0.01f);
    // The Partial case gives 128/255, about 0.502, and 51/255 = 0.2. A chest offset of 0.5 would
    // then lift a vertex by 0.2 * 0.5 * 9 = 0.9 units.
    const float r = static_cast<float>(c.weight.r) / 255.0f, g = static_cast<float>(c.weight.g) / 255.0f;
    for (int i = 0; i <= t.warp->gridY; ++i)
        for (int j = 0; j <= t.warp->gridX; ++j) {
            const UIVertex& v = t.Vertex(i, j);
            const Vector2 p = t.GridPoint(i, j);
            ASSERT_NEAR(v.position.x - p.x, r * hair, 1e-3f);
            ASSERT_NEAR(v.position.y - p.y, g * chest * c.chestPixels, 1e-3f);
            // The picture stretches over the moved grid: texture coordinates stay the undisplaced ones.
            ASSERT_NEAR(v.uv0.x, static_cast<float>(j) / 14.0f, 1e-6f);
        }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, WarpDisplacement,
    ::testing::Values(DisplaceCase{"FullHair", {255, 0}, 9}, DisplaceCase{"FullChest", {0, 255}, 9},
                      DisplaceCase{"Both", {255, 255}, 9}, DisplaceCase{"Partial", {128, 51}, 9},
                      DisplaceCase{"NoWeight", {0, 0}, 9}, DisplaceCase{"ChestPixelsScale", {0, 255}, 4}),
    [](const ::testing::TestParamInfo<DisplaceCase>& p) { return std::string(p.param.name); });

TEST(SpriteWarpTest, WeightImageIsAppliedUpsideDown) {
    WarpScene t;
    // Three rows, top to bottom: hair, nothing, chest.
    t.Weights("세라", 1, 3, [](int, int y) {
        return y == 0 ? Weight{255, 0} : y == 2 ? Weight{0, 255} : Weight{0, 0};
    });
    t.Start();
    t.warp->SetCharacter("세라");
    t.Frames(45);
    // 9 is the default chestPixels, which this test leaves as it is.
    const float hair = t.warp->HairOffset(), chest = t.warp->ChestOffset() * 9;
    for (int i = 0; i <= 20; ++i) {
        // The displacement of one vertex in each row. Column 3 stands for the whole row because
        // the weight picture is one pixel wide.
        const Vector2 d = Vector2{t.Vertex(i, 3).position.x, t.Vertex(i, 3).position.y} - t.GridPoint(i, 3);
        // v = 1 - i / 20 picks weight row trunc(2v) from the bottom: 2 (the top row) for the bottom edge
        // only, 1 up to the middle, 0 (the bottom row) above it.
        const bool readsTop = i == 0;
        // Row 10 gives v = 0.5 and 2v = 1, the empty middle row. Row 11 gives 2v = 0.9, which
        // truncates to 0, the chest row at the bottom of the picture.
        const bool readsBottom = i > 10;
        EXPECT_NEAR(d.x, readsTop ? hair : 0.0f, 1e-3f) << "row " << i;
        EXPECT_NEAR(d.y, readsBottom ? chest : 0.0f, 1e-3f) << "row " << i;
    }
}

struct SampleCase {
    float u;
    float expectedRed;
};

class WarpSample : public ::testing::TestWithParam<SampleCase> {};

// The column is u times the width less one, truncated: 0.34 * 3 = 1.02 picks column 1, and 0.99 *
// 3 = 2.97 still picks column 2. Only u = 1 and beyond reach the last column, and a negative u
// stays at column 0.
TEST_P(WarpSample, NearestPixelTruncatedAndClamped) {
    WarpScene t;
    // Four columns of red 0, 85, 170, 255; two rows with the green telling them apart.
    t.Weights("세라", 4, 2, [](int x, int y) {
        return Weight{static_cast<std::uint8_t>(85 * x), static_cast<std::uint8_t>(y == 0 ? 200 : 100)};
    });
    t.Start();
    t.warp->SetCharacter("세라");
    // Sample works straight after SetCharacter, with no frame in between, because the weights are
    // read in that call.
    EXPECT_FLOAT_EQ(t.warp->Sample(GetParam().u, 0.5f, 0), GetParam().expectedRed);
    // Row 0 is the bottom row of the image; any channel but 0 reads green.
    EXPECT_FLOAT_EQ(t.warp->Sample(GetParam().u, 0.0f, 1), 100.0f / 255.0f);
    EXPECT_FLOAT_EQ(t.warp->Sample(GetParam().u, 1.0f, 2), 200.0f / 255.0f);
}

INSTANTIATE_TEST_SUITE_P(Columns, WarpSample,
                         ::testing::Values(SampleCase{0.0f, 0}, SampleCase{0.34f, 85.0f / 255.0f},
                                           SampleCase{0.99f, 170.0f / 255.0f}, SampleCase{1.0f, 1.0f},
                                           SampleCase{1.5f, 1.0f}, SampleCase{-0.5f, 0.0f}));

TEST(SpriteWarpTest, OnePixelWideTextureSamplesColumnZeroEverywhere) {
    WarpScene t;
    // The rows differ in red (0, 60, 120, 180), so a mix-up of row and column would show. With one
    // column, u is multiplied by zero.
    t.Weights("세라", 1, 4, [](int, int y) { return Weight{static_cast<std::uint8_t>(60 * y), 0}; });
    t.Start();
    t.warp->SetCharacter("세라");
    for (float v : {0.0f, 0.4f, 1.0f})
        for (float u : {0.0f, 0.3f, 0.7f, 1.0f}) EXPECT_EQ(t.warp->Sample(u, v, 0), t.warp->Sample(0, v, 0));
    EXPECT_EQ(t.warp->WeightWidth(), 1);
    EXPECT_EQ(t.warp->WeightHeight(), 4);
}

TEST(SpriteWarpTest, SpringAtRestIsPulledOnlyTowardItsTarget) {
    WarpScene t;
    t.Uniform({255, 255});
    t.Start();
    // This frame runs before the warp is switched on, and the springs are still at rest
    // afterwards.
    t.Frame();
    t.warp->SetCharacter("세라");
    t.Frame();
    // The time is read after the frame because the step just made used that frame's time.
    const double time = t.clock.GameTime();
    const float phase = t.warp->Phase();
    // The hair target swings between -3 and 3 every 2.9 s. The chest target swings between 0 and 1
    // every 3.4 s, so it never pulls below rest.
    const float hairTarget = 3.0f * static_cast<float>(std::sin(phase + time * SpriteWarp::TwoPi / 2.9f));
    const float chestTarget =
        0.5f + 0.5f * static_cast<float>(std::sin(phase + time * SpriteWarp::TwoPi / 3.4f));
    // A step adds stiffness * Dt * (target - offset) to the velocity and then damps it by an
    // exponential. From rest the offset is 0 and the picture has not moved, so the target alone
    // remains.
    EXPECT_NEAR(t.warp->HairVel(), 6.0f * Dt * hairTarget * std::exp(-4.0f * Dt), 1e-5f);
    // The offset moves by the velocity already updated in this step. Using the old one would leave
    // it at 0 after the first frame.
    EXPECT_NEAR(t.warp->HairOffset(), t.warp->HairVel() * Dt, 1e-6f);
    EXPECT_NEAR(t.warp->ChestVel(), 7.0f * Dt * chestTarget * std::exp(-5.0f * Dt), 1e-5f);
    EXPECT_NEAR(t.warp->ChestOffset(), t.warp->ChestVel() * Dt, 1e-6f);
}

TEST(SpriteWarpTest, SidewaysMoveKicksBothSpringsAgainstIt) {
    WarpScene t;
    t.Uniform({255, 255});
    t.Start();
    t.warp->SetCharacter("세라");
    t.Frames(10);
    // Velocity and offset are kept from before the move, since the step under test starts from
    // them.
    const float hairVel = t.warp->HairVel(), hairOffset = t.warp->HairOffset();
    const float chestVel = t.warp->ChestVel(), chestOffset = t.warp->ChestOffset();
    // Ten units to the right give kicks of -2.2 * 10 = -22 to the hair and -0.01 * 1.6 * 10 =
    // -0.16 to the chest, both against the move.
    t.picture->Rect().anchoredPosition.x += 10;
    t.Frame();
    const double time = t.clock.GameTime();
    const float phase = t.warp->Phase();
    const float hairTarget = 3.0f * static_cast<float>(std::sin(phase + time * SpriteWarp::TwoPi / 2.9f));
    const float chestTarget =
        0.5f + 0.5f * static_cast<float>(std::sin(phase + time * SpriteWarp::TwoPi / 3.4f));
    // -2.2 and -0.01 x 1.6 per unit moved, before damping.
    EXPECT_NEAR(t.warp->HairVel(),
                (hairVel + 6.0f * Dt * (hairTarget - hairOffset) - 22.0f) * std::exp(-4.0f * Dt), 1e-4f);
    EXPECT_NEAR(t.warp->ChestVel(),
                (chestVel + 7.0f * Dt * (chestTarget - chestOffset) - 0.16f) * std::exp(-5.0f * Dt), 1e-5f);
    // The new position is remembered, so the same move does not kick again in the next frame.
    EXPECT_EQ(t.warp->LastAnchoredPos().x, 10.0f);
}

TEST(SpriteWarpTest, SwitchingOffKeepsTheSpringsAndTheNextCharacterStartsFromThem) {
    WarpScene t;
    t.Uniform({255, 0});
    t.Weights("초아", 1, 1, [](int, int) { return Weight{255, 0}; });
    t.Start();
    t.warp->SetCharacter("세라");
    t.Frames(30);
    const float vel = t.warp->HairVel(), offset = t.warp->HairOffset();
    ASSERT_NE(vel, 0.0f);

    t.warp->SetCharacter("");
    EXPECT_FALSE(t.warp->On());
    // While the warp is off it neither steps the springs nor records where the picture is, so the
    // last position stays at 0 after this move.
    t.picture->Rect().anchoredPosition.x = 50;
    t.Frames(5);
    EXPECT_EQ(t.warp->HairVel(), vel);
    EXPECT_EQ(t.warp->HairOffset(), offset);
    EXPECT_EQ(t.warp->LastAnchoredPos().x, 0.0f);
    // The image draws its own quad again.
    EXPECT_EQ(t.Vertices().size(), 4u);

    // The picture goes back to the recorded position before the warp comes on. Otherwise the 50
    // units would count as one move and add a kick that the expected value lacks.
    t.picture->Rect().anchoredPosition.x = 0;
    t.warp->SetCharacter("초아");
    EXPECT_TRUE(t.warp->On());
    t.Frame();
    // The first step for the new character pulls from the offset held while off. The velocity
    // below likewise starts from the old one and not from zero.
    const float expectedPull =
        6.0f * Dt *
        (3.0f *
             static_cast<float>(std::sin(t.warp->Phase() + t.clock.GameTime() * SpriteWarp::TwoPi / 2.9f)) -
         offset);
    EXPECT_NEAR(t.warp->HairVel(), (vel + expectedPull) * std::exp(-4.0f * Dt), 1e-4f);
    EXPECT_EQ(t.Vertices().size(), 315u);
}

TEST(SpriteWarpTest, MissingTextureIsSilentUnreadableOneIsReported) {
    WarpScene t;
    // No pixels are handed over here, which makes the texture present but unreadable.
    auto unreadable = t.resources.AddPicture("Warp/초아", 4, 4);
    t.Start();
    t.warp->SetCharacter("세라");
    EXPECT_FALSE(t.warp->On());
    // A character without a weight texture leaves the log empty. The warning further down is for a
    // texture that exists but cannot be read.
    EXPECT_TRUE(t.log.lines.empty());

    t.warp->SetCharacter("초아");
    EXPECT_FALSE(t.warp->On());
    EXPECT_TRUE(t.log.Has(LogLevel::Warning,
                          "[SpriteWarp] 초아 가중치 텍스처를 읽을 수 없다 (Read/Write Enabled 확인)"));
    // Both failures leave the warp off, so the image goes on drawing its plain quad of four
    // vertices.
    t.Frames(3);
    EXPECT_EQ(t.Vertices().size(), 4u);
}

TEST(SpriteWarpTest, MeshHookLeavesShortStreamsAndTakesCornersFromVerticesZeroAndTwo) {
    WarpScene t;
    t.warp->gridX = 2;
    t.warp->gridY = 2;
    t.Uniform({0, 0});
    t.Start();
    t.warp->SetCharacter("세라");

    VertexHelper three;
    // Three vertices are too few for a quad, so the hook must hand the stream back untouched.
    for (int i = 0; i < 3; ++i) three.AddVert({{static_cast<float>(i), 0, 0}, Color::White(), {}});
    t.warp->ModifyMesh(three);
    EXPECT_EQ(three.CurrentVertCount(), 3);

    // Vertex 0 at the upper right, vertex 2 at the lower left: the grid still spans min to max.
    VertexHelper quad;
    const Color red{1, 0, 0, 1};
    // Vertex 0 alone is red, and the whole grid must come out red: the colour is taken from this
    // vertex and not blended between the corners.
    quad.AddVert({{50, 80, 0}, red, {0.75f, 0.9f, 0, 0}});
    quad.AddVert({{0, 0, 0}, Color::White(), {}});
    quad.AddVert({{-50, -80, 0}, Color::White(), {0.25f, 0.1f, 0, 0}});
    quad.AddVert({{0, 0, 0}, Color::White(), {}});
    t.warp->ModifyMesh(quad);
    // Two by two cells make nine vertices, with 0 at the lower left, 4 in the centre and 8 at the
    // upper right. The centre's u is halfway between 0.25 and 0.75, which is 0.5.
    ASSERT_EQ(quad.CurrentVertCount(), 9);
    const auto& v = quad.Vertices();
    EXPECT_EQ(v[0].position, (Vector3{-50, -80, 0}));
    EXPECT_EQ(v[8].position, (Vector3{50, 80, 0}));
    EXPECT_EQ(v[4].position, (Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(v[0].uv0.x, 0.25f);
    EXPECT_FLOAT_EQ(v[8].uv0.y, 0.9f);
    EXPECT_FLOAT_EQ(v[4].uv0.x, 0.5f);
    for (const UIVertex& x : v) EXPECT_EQ(x.color, red);
}

// A grid with no cell in one direction empties the mesh. The image's own quad is not kept as a
// fallback, so the character is not drawn at all.
TEST(SpriteWarpTest, GridBelowOneCellDrawsNothing) {
    for (GridCase c : {GridCase{0, 20}, GridCase{14, 0}, GridCase{-1, 3}}) {
        WarpScene t;
        t.warp->gridX = c.gridX;
        t.warp->gridY = c.gridY;
        t.Uniform({255, 255});
        t.Start();
        t.warp->SetCharacter("세라");
        t.Frames(2);
        EXPECT_TRUE(t.Vertices().empty()) << c.gridX << "x" << c.gridY;
        EXPECT_TRUE(t.image->Mesh().Indices().empty());
    }
}

TEST(SpriteWarpTest, MeshIsRebuiltEveryFrameOnlyWhileOn) {
    WarpScene t;
    t.Uniform({255, 0});
    t.Start();
    // Two frames let the first builds finish, so that the count taken next is a steady baseline.
    t.Frames(2);
    const auto idle = t.image->RebuildCount();
    t.Frames(5);
    EXPECT_EQ(t.image->RebuildCount(), idle);
    t.warp->SetCharacter("세라");
    t.Frames(5);
    // Five frames add exactly five rebuilds, so switching the warp on costs none beyond the one in
    // each frame.
    EXPECT_EQ(t.image->RebuildCount(), idle + 5);
}

}  // namespace
}  // namespace Cubiclove
