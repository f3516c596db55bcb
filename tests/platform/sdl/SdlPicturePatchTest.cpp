// A picture kept as a patch, drawn through the SDL backend as the browser draws it: measured from its
// base before it is decoded, decoded at its first draw or in the background, and drawn to the last bit
// as the whole picture would be.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Log.hpp"
#include "platform/PatchPictures.hpp"
#include "platform/TempFolder.hpp"
#include "platform/sdl/SdlAssetDecoder.hpp"
#include "platform/sdl/SdlTextureCache.hpp"

namespace Cubiclove {
namespace {

// The shift moves red and blue only; green and alpha depend on the place alone. Columns 0 to 3 are
// fully transparent but still coloured, and the others have alpha 128 + y, so a draw that loses
// hidden colours or blends would show. Sums past 255 wrap in the casts.
TestPicture Gradient(int width, int height, int shift) {
    TestPicture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.rgba.insert(
                p.rgba.end(),
                {static_cast<std::uint8_t>(x * 7 + shift), static_cast<std::uint8_t>(y * 5),
                 static_cast<std::uint8_t>((x ^ y) + shift), static_cast<std::uint8_t>(x < 4 ? 0 : 128 + y)});
    return p;
}

TEST(SdlPicturePatch, IsMeasuredFromItsBaseAndDrawnAsTheWholePicture) {
    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    const TestPicture base = Gradient(40, 32, 0);
    TestPicture whole = base;
    // Changes three of every four pixels in an 18 by 12 area, so kept and changed pixels lie mixed
    // and the patch has to leave the base showing between its own.
    for (int y = 10; y < 22; ++y)
        for (int x = 12; x < 30; ++x)
            if ((x + y) % 4 != 0) std::memcpy(whole.At(x, y), Gradient(40, 32, 90).At(x, y), 4);
    // Only the base and the patch are saved, never the whole picture, so a right result can come
    // from nothing but joining the two.
    const TestPatch patch = Tiled(base, whole);
    ASSERT_TRUE(SavePng(folder / "세라_neutral.png", base));
    ASSERT_TRUE(SavePatch(folder / "세라_happy.png", patch.pixels, patch.pieces, "세라_neutral.png"));

    // RGBA32 keeps the bytes in the order R, G, B, A on any machine, so the target's rows compare
    // directly with the test picture's.
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, base.width, base.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    // Each pass has a cache of its own, so the second cannot draw the texture made by the first.
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "decoded in the background" : "decoded at its first draw");
        SdlTextureCache cache(renderer);
        if (background) cache.StartDecoding();
        SdlAssetDecoder decoder(&cache, nullptr);
        const auto picture = decoder.DecodePicture(folder / "세라_happy.png", false);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, base.width);
        EXPECT_EQ(picture->height, base.height);
        SDL_Texture* texture = cache.For(*picture);
        ASSERT_NE(texture, nullptr);
        // Without blending the copy writes all four channels as they are; blending would weigh
        // colours by alpha and lose those of the transparent columns.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        ASSERT_EQ(SDL_RenderCopy(renderer, texture, nullptr, nullptr), 0);
        // SDL may queue draw calls, and the pixels are read straight from the surface below, so
        // the queue must be carried out first.
        SDL_RenderFlush(renderer);
        TestPicture drawn{base.width, base.height, {}};
        for (int y = 0; y < base.height; ++y) {
            // A surface's row may be padded beyond width * 4 bytes, so rows start by pitch and
            // only their pixels are copied.
            const auto* row = static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch;
            drawn.rgba.insert(drawn.rgba.end(), row, row + base.width * 4);
        }
        EXPECT_TRUE(drawn.rgba == whole.rgba);
    }
    EXPECT_TRUE(log.lines.empty()) << log.Messages().front();
    // The renderer draws into the surface, so it goes first; the caches already ended with their
    // passes, before the renderer they use.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace Cubiclove
