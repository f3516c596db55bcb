// The shipped fonts: found in the assets, Hangul covered, a bold face, each size opened once.
#include "platform/sdl/SdlFonts.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"

namespace Cubiclove {
namespace {

// The summed coverage of a rendered text.
double Ink(TTF_Font* font, const char* text) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!s) return 0;
    double sum = 0;
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) sum += (row[x] >> 24) & 0xFF;
    }
    SDL_FreeSurface(s);
    return sum;
}

const std::filesystem::path FontFolder = std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts";

TEST(SdlFonts, ShippedFontsCoverTheGamesText) {
    SdlFonts fonts(FontFolder);
    ASSERT_TRUE(fonts.Available());
    for (const bool bold : {false, true}) {
        TTF_Font* font = fonts.Get(32, bold);
        ASSERT_NE(font, nullptr);
        // Hangul syllables, the won sign and the hearts of the HUD.
        for (const Uint32 c : {U'칸', U'막', U'힣', U'가', U'₩', U'♥', U'♡', U'…'})
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << "U+" << std::hex << c << (bold ? " bold" : "");
    }
    // Bold is a face of its own, with heavier strokes.
    EXPECT_GT(Ink(fonts.Get(32, true), "칸막이 사이"), Ink(fonts.Get(32, false), "칸막이 사이") * 1.15);
    EXPECT_EQ(fonts.Get(32, false), fonts.Get(32, false));
    EXPECT_NE(fonts.Get(32, false), fonts.Get(33, false));
}

TEST(SdlFonts, MissingFolderGivesNoFontsAndOneError) {
    CapturedLog log;
    LogScope scope(log);
    SdlFonts fonts(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "NoSuchFolder");
    EXPECT_FALSE(fonts.Available());
    EXPECT_EQ(fonts.Get(20, false), nullptr);
    EXPECT_EQ(log.Count("[SDL]"), 1);
}

TEST(SdlFonts, AFontFileThatDoesNotOpenIsReportedWithItsPath) {
    CapturedLog log;
    LogScope scope(log);
    TempFolder folder;
    const auto file = folder.Write(SdlFonts::RegularFile, "not a font, only bytes");
    SdlFonts fonts(folder.path);
    EXPECT_EQ(fonts.Get(20, false), nullptr);
    EXPECT_TRUE(log.Contains("[SDL] 글꼴을 열 수 없음: " + file.string()))
        << testing::PrintToString(log.Messages());
}

}  // namespace
}  // namespace Cubiclove
