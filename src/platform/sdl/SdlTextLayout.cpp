// Measuring labels with SDL_ttf the way SdlTextRenderer lays them out.
#include "platform/sdl/SdlTextLayout.hpp"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <string>

#include "platform/sdl/TextLineBreaker.hpp"

namespace Cubiclove {
namespace {

// Rounds to the nearest whole size with a floor of 1, so 17.6 gives 18 and 0.3 gives 1.
int PixelSize(const LabelBox& box) {
    return std::max(1, static_cast<int>(std::lround(box.fontSize)));
}

}  // namespace

SdlTextLayout::SdlTextLayout(const std::filesystem::path& fontFolder) : fonts(fontFolder) {}

int SdlTextLayout::LineCount(std::string_view text, const LabelBox& box) {
    TTF_Font* font = fonts.Get(PixelSize(box), box.bold);
    if (!font) return 0;
    const auto measure = [font](std::string_view s) {
        if (s.empty()) return 0;
        int w = 0, h = 0;
        // SDL_ttf reads up to a terminating zero, which a view into the middle of a text doesn't
        // have, hence the copy.
        const std::string copy(s);
        TTF_SizeUTF8(font, copy.c_str(), &w, &h);
        return w;
    };
    // The width is rounded down, so 99.8 wraps at 99 and no line passes the box's edge; zero or
    // less is passed as 0.
    const int wrapWidth = box.width > 0 ? static_cast<int>(std::floor(box.width)) : 0;
    return static_cast<int>(TextLineBreaker::Break(text, wrapWidth, measure).size());
}

int SdlTextLayout::VisibleLines(const LabelBox& box) {
    TTF_Font* font = fonts.Get(PixelSize(box), box.bold);
    if (!font) return 0;
    // The block of n lines is (n - 1) advances and one font height tall.
    const float fontHeight = static_cast<float>(TTF_FontHeight(font));
    const float advance = box.fontSize * box.lineSpacing;
    if (box.height < fontHeight || advance <= 0) return 0;
    // With height 100, font height 30 and advance 28, floor(70 / 28) + 1 gives 3 lines, a block of
    // 86; a fourth would need 114.
    return static_cast<int>(std::floor((box.height - fontHeight) / advance)) + 1;
}

}  // namespace Cubiclove
