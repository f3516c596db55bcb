// Font files kept in memory and opened by SDL_ttf at each size the labels ask for.
#include "platform/sdl/SdlFonts.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// A font file that can be opened and has something in it.
bool Readable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    return in && in.tellg() > 0;
}

}  // namespace

SdlFonts::SdlFonts(const std::filesystem::path& fontFolder) {
    if (TTF_Init() != 0) {
        LogError(std::string("[SDL] 글꼴 엔진을 시작할 수 없음: ") + TTF_GetError());
        return;
    }
    ttfReady = true;
    if (Readable(fontFolder / RegularFile))
        regular = fontFolder / RegularFile;
    else
        LogError("[SDL] 글꼴 파일 없음: " + (fontFolder / RegularFile).string());
    if (Readable(fontFolder / BoldFile)) boldFace = fontFolder / BoldFile;
}

SdlFonts::~SdlFonts() {
    CloseAll();
    if (ttfReady) TTF_Quit();
}

void SdlFonts::CloseAll() {
    for (auto& [key, font] : open)
        if (font) TTF_CloseFont(font);
    open.clear();
}

TTF_Font* SdlFonts::Get(int pixelSize, bool bold) {
    if (regular.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = open.find(key); it != open.end()) return it->second;
    // Resizing the window asks for new sizes; the labels keep their own textures, so old sizes can go.
    if (open.size() >= MaxOpenSizes) CloseAll();
    const bool ownBold = bold && !boldFace.empty();
    const std::filesystem::path& file = ownBold ? boldFace : regular;
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) {
        LogError("[SDL] 글꼴을 열 수 없음: " + file.string() + " (" + TTF_GetError() + ")");
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (bold && !ownBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    open.emplace(key, font);
    return font;
}

}  // namespace Cubiclove
