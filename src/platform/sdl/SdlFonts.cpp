// Font files kept in memory and opened by SDL_ttf at each size the labels ask for.
#include "platform/sdl/SdlFonts.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "platform/FontArrival.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// A font file that can be opened and has something in it.
bool Readable(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    return in && in.tellg() > 0;
}

}  // namespace

SdlFonts::SdlFonts(const std::filesystem::path& fontFolder) : home(fontFolder) {
    if (TTF_Init() != 0) {
        LogError(std::string("[SDL] 글꼴 엔진을 시작할 수 없음: ") + TTF_GetError());
        return;
    }
    ttfReady = true;
    generation = FontGeneration();
    // The full set may have arrived before these fonts were made.
    const std::filesystem::path& full = FullFontFolder();
    if (!full.empty() && Readable(full / RegularFile))
        Find(full, false);
    else
        Find(fontFolder, true);
}

void SdlFonts::Find(const std::filesystem::path& folder, bool logMissing) {
    if (Readable(folder / RegularFile))
        regular = folder / RegularFile;
    else if (logMissing)
        LogError("[SDL] 글꼴 파일 없음: " + (folder / RegularFile).string());
    boldFace.clear();
    if (Readable(folder / BoldFile)) boldFace = folder / BoldFile;
}

bool SdlFonts::Refresh() {
    if (generation == FontGeneration() || !ttfReady) return false;
    generation = FontGeneration();
    const std::filesystem::path& full = FullFontFolder();
    const std::filesystem::path& folder = full.empty() ? home : full;
    if (!full.empty() && !Readable(full / RegularFile)) {
        // The first cut stays in use: better its holes than no text at all.
        LogError("[SDL] 전체 글꼴 파일 없음: " + (full / RegularFile).string());
        return false;
    }
    if (regular == folder / RegularFile) return false;
    CloseAll();
    Find(folder, true);
    return true;
}

char32_t SdlFonts::FirstMissing(TTF_Font* font, std::string_view text) {
    for (const char32_t c : Utf8CodePoints(text)) {
        // Line breaks and other controls are never drawn.
        if (c < 0x20) continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return c;
    }
    return 0;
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
    Refresh();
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
