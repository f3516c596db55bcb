// A mesh's shared tint and the fade across it, as a picture's layer keeps them.
#include "platform/sdl/MeshTint.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace Cubiclove {
namespace {

std::vector<SDL_Vertex> Fading(Uint8 alpha) {
    // A picture at the given alpha whose lowest row fades to nothing, the row above it to half.
    std::vector<SDL_Vertex> v;
    for (const float share : {1.0f, 1.0f, 0.5f, 0.5f, 0.0f, 0.0f})
        v.push_back({{0, 0}, {250, 240, 230, static_cast<Uint8>(alpha * share + 0.5f)}, {0, 0}});
    return v;
}

TEST(MeshTintTest, TheTintIsTheSharedColourAtTheLargestAlpha) {
    SDL_Color tint{};
    ASSERT_TRUE(MeshTint::Shared(Fading(200), tint));
    EXPECT_EQ(tint.r, 250);
    EXPECT_EQ(tint.b, 230);
    EXPECT_EQ(tint.a, 200);
    EXPECT_EQ(MeshTint::Fades(Fading(200), tint), (std::vector<Uint8>{255, 255, 128, 128, 0, 0}));
    // Another colour on one vertex, or nothing showing: no one tint.
    auto mixed = Fading(200);
    mixed[3].color.g = 10;
    EXPECT_FALSE(MeshTint::Shared(mixed, tint));
    EXPECT_FALSE(MeshTint::Shared(Fading(0), tint));
}

TEST(MeshTintTest, AFadeOfTheWholePictureKeepsItsSharesAndFullAlphaWantsThemExact) {
    SDL_Color full{};
    ASSERT_TRUE(MeshTint::Shared(Fading(255), full));
    const std::vector<Uint8> kept = MeshTint::Fades(Fading(255), full);
    for (const int a : {10, 43, 128, 241, 255}) {
        const auto alpha = static_cast<Uint8>(a);
        SDL_Color tint{};
        ASSERT_TRUE(MeshTint::Shared(Fading(alpha), tint));
        EXPECT_TRUE(MeshTint::SameFades(kept, Fading(alpha), tint)) << int{alpha};
    }
    // A share that changed is a new fade, and at full alpha a step of one is one.
    auto moved = Fading(255);
    moved[2].color.a = 129;
    EXPECT_FALSE(MeshTint::SameFades(kept, moved, full));
    moved[2].color.a = 40;
    SDL_Color faint{};
    ASSERT_TRUE(MeshTint::Shared(moved, faint));
    EXPECT_FALSE(MeshTint::SameFades(kept, moved, faint));
}

TEST(MeshTintTest, OnlyTrianglesWhollyAtFullAlphaArePlainCopies) {
    const auto v = Fading(255);
    std::vector<int> opaque, faded;
    MeshTint::SplitOpaque(v, {0, 1, 0, 0, 1, 2, 2, 3, 4, 1, 0, 7}, opaque, faded);
    EXPECT_EQ(opaque, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(faded, (std::vector<int>{0, 1, 2, 2, 3, 4, 1, 0, 7}));
}

}  // namespace
}  // namespace Cubiclove
