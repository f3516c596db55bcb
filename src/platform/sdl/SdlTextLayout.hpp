// Text layout as the SDL backend draws it: the shipped fonts through SDL_ttf, broken by TextLineBreaker,
// at canvas scale (one canvas unit a pixel).
#pragma once

#include <filesystem>

#include "platform/TextLayout.hpp"
#include "platform/sdl/SdlFonts.hpp"

namespace Cubiclove {

class SdlTextLayout : public TextLayout {
public:
    // The folder holding the game's fonts (assets/Fonts).
    explicit SdlTextLayout(const std::filesystem::path& fontFolder);

    // False when no font could be read; every count is then 0.
    bool Available() const { return fonts.Available(); }
    int LineCount(std::string_view text, const LabelBox& box) override;
    int VisibleLines(const LabelBox& box) override;

private:
    SdlFonts fonts;
};

}  // namespace Cubiclove
