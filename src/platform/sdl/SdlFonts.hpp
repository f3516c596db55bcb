// The game's fonts by pixel size: the regular and bold files, opened per size on demand and read from
// disk as glyphs are needed, so the megabytes of the font files are never all held in memory. A page
// that starts on a first cut of the fonts moves to the full set when it arrives (platform/FontArrival).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace Cubiclove {

class SdlFonts {
public:
    static constexpr const char* RegularFile = "NanumGothic.ttf";
    static constexpr const char* BoldFile = "NanumGothicBold.ttf";

    // Finds the two files in the folder. Without the bold file bold text is made bold by SDL_ttf.
    explicit SdlFonts(const std::filesystem::path& fontFolder);
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    bool Available() const { return !regular.empty(); }
    // The font at this pixel size (at least 1), or null when no font file could be read.
    TTF_Font* Get(int pixelSize, bool bold);
    // Takes up a change of the fonts in use (the full set has arrived): the files are opened anew and
    // every font handed out before is closed. True when something changed.
    bool Refresh();
    // The FontGeneration() these fonts were last opened under; labels laid out under another are stale.
    std::uint64_t Generation() const { return generation; }
    // The first character of the text the font has no glyph for, or 0 when it has them all.
    static char32_t FirstMissing(TTF_Font* font, std::string_view text);

private:
    static constexpr std::size_t MaxOpenSizes = 24;
    void CloseAll();
    void Find(const std::filesystem::path& folder, bool logMissing);

    std::filesystem::path home;
    std::filesystem::path regular;
    std::filesystem::path boldFace;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool ttfReady = false;
    std::uint64_t generation = 0;
};

}  // namespace Cubiclove
