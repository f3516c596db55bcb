// The game's fonts by pixel size: the regular and bold files, opened per size on demand and read from
// disk as glyphs are needed, so the megabytes of the font files are never all held in memory.
#pragma once

#include <filesystem>
#include <map>
#include <string>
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

private:
    static constexpr std::size_t MaxOpenSizes = 24;
    void CloseAll();

    std::filesystem::path regular;
    std::filesystem::path boldFace;
    std::map<std::pair<int, bool>, TTF_Font*> open;
    bool ttfReady = false;
};

}  // namespace Cubiclove
