// Large textured triangles cut for SDL's software rasteriser: every piece small enough, the same area
// covered, and each new vertex carrying the texture coordinate and colour of its place.
#include "platform/sdl/TriangleSplit.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Cubiclove {
namespace {

double Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return ((b.position.x - a.position.x) * (c.position.y - a.position.y) -
            (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
           2.0;
}

double SignedTotal(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    double total = 0;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        total += Area(v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]);
    return total;
}

// A picture's quad as two triangles, its texture running 0..1 across it and its alpha fading downwards.
struct Quad {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    Quad(float x, float y, float w, float h) {
        vertices = {{{x, y}, {255, 255, 255, 255}, {0, 0}},
                    {{x + w, y}, {255, 255, 255, 255}, {1, 0}},
                    {{x + w, y + h}, {255, 255, 255, 0}, {1, 1}},
                    {{x, y + h}, {255, 255, 255, 0}, {0, 1}}};
    }
};

TEST(TriangleSplitTest, ThePiecesAreSmallCoverTheSameAreaAndKeepTheirPlacesTexture) {
    struct Case {
        float w, h;
        int texels;
    };
    // A heroine's faded strip at the canvas's full size, a background, and one already small enough.
    for (const Case c : {Case{886, 1200, 1200}, Case{1080, 1920, 1920}, Case{100, 100, 1920}}) {
        Quad quad(20, 30, c.w, c.h);
        const double before = SignedTotal(quad.vertices, quad.indices);
        const double safe = TriangleSplit::SafeArea(c.texels);
        const bool large = TriangleSplit::AnyLarger(quad.vertices, quad.indices, safe);
        EXPECT_EQ(large, c.w * c.h / 2 > safe) << c.w << "x" << c.h;
        TriangleSplit::Split(quad.vertices, quad.indices, safe);
        EXPECT_FALSE(TriangleSplit::AnyLarger(quad.vertices, quad.indices, safe));
        // Same winding everywhere, so the same area in sum, and nothing left out.
        EXPECT_NEAR(SignedTotal(quad.vertices, quad.indices), before, std::fabs(before) * 1e-4);
        for (std::size_t t = 0; t + 2 < quad.indices.size(); t += 3)
            EXPECT_GT(Area(quad.vertices[quad.indices[t]], quad.vertices[quad.indices[t + 1]],
                           quad.vertices[quad.indices[t + 2]]) *
                          before,
                      0.0);
        for (const SDL_Vertex& v : quad.vertices) {
            EXPECT_NEAR(v.tex_coord.x, (v.position.x - 20) / c.w, 1e-4);
            EXPECT_NEAR(v.tex_coord.y, (v.position.y - 30) / c.h, 1e-4);
            EXPECT_NEAR(v.color.a, 255.0 * (1.0 - (v.position.y - 30) / c.h), 1.5);
        }
        if (large) {
            EXPECT_GT(quad.vertices.size(), 4u);
        }
    }
}

TEST(TriangleSplitTest, TheSafeAreaKeepsTheRasterisersSumsInThirtyOneBits) {
    // SDL sums eight times the area (one fractional bit each way, doubled) times a texel coordinate.
    for (const int texels : {1, 800, 1200, 1920, 4096})
        EXPECT_LT(TriangleSplit::SafeArea(texels) * 8.0 * texels, 2147483648.0);
    // Indices that name no vertex are dropped, not followed.
    Quad quad(0, 0, 10, 10);
    quad.indices = {0, 1, 9, 0, 2, 3};
    TriangleSplit::Split(quad.vertices, quad.indices, 1e9);
    EXPECT_EQ(quad.indices, (std::vector<int>{0, 2, 3}));
}

// SDL's software rasteriser itself, at a phone's full size: a picture whose texels tell where they lie,
// drawn over the whole target as a faded quad cut for it, lands with every sampled texel in its place.
TEST(TriangleSplitTest, SdlsRasteriserDrawsTheCutMeshRightAtTheFullSize) {
    constexpr int W = 1080, H = 1920, TW = 800, TH = 1200;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, TW, TH, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target && picture);
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x)
            static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                SDL_MapRGBA(picture->format, static_cast<Uint8>(x * 255 / (TW - 1)),
                            static_cast<Uint8>(y * 255 / (TH - 1)), 128, 255);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    ASSERT_TRUE(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Alphas that differ keep SDL from taking the quad for a plain copy: it rasterises the triangles.
    Quad quad(0, 0, W, H);
    for (SDL_Vertex& v : quad.vertices) {
        v.tex_coord = {v.position.x / W, v.position.y / H};
        v.color = {255, 255, 255, static_cast<Uint8>(v.position.y > 0 ? 254 : 255)};
    }
    TriangleSplit::Split(quad.vertices, quad.indices, TriangleSplit::SafeArea(std::max(TW, TH)));
    ASSERT_EQ(
        SDL_RenderGeometry(renderer, texture, quad.vertices.data(), static_cast<int>(quad.vertices.size()),
                           quad.indices.data(), static_cast<int>(quad.indices.size())),
        0);
    SDL_RenderFlush(renderer);
    for (const SDL_Point at :
         {SDL_Point{540, 960}, SDL_Point{1000, 1800}, SDL_Point{60, 100}, SDL_Point{900, 300}}) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(static_cast<Uint32*>(target->pixels)[at.y * target->pitch / 4 + at.x], target->format, &r,
                    &g, &b, &a);
        EXPECT_NEAR(r, at.x * 255.0 / W, 3) << at.x << "," << at.y;
        EXPECT_NEAR(g, at.y * 255.0 / H, 3) << at.x << "," << at.y;
        EXPECT_NEAR(b, 128, 2) << at.x << "," << at.y;
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace Cubiclove
