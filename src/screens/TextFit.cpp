// Measuring labels with the game's text layout, or an estimate without fonts.
#include "screens/TextFit.hpp"

#include <algorithm>

#include "platform/Platform.hpp"
#include "platform/TextLayout.hpp"

namespace Cubiclove::TextFit {

// At least 1 on either path, even for empty text, so BlockHeight never gets a negative line count.
int Lines(const std::string& text, float size, bool bold, float width) {
    if (TextLayout* layout = Services().textLayout)
        return std::max(1, layout->LineCount(text, {size, LineSpacing, bold, width, 100000}));
    float line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte of a UTF-8 character gives its length, so the loop steps by whole
        // characters.
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const float w = (n >= 3 ? 1.0f : 0.6f) * size;
        // At size 40 and width 400 the limit is 368: nine Hangul syllables fill 360, and the tenth
        // wraps.
        if (c == '\n' || line + w > width * 0.92f) {
            ++lines;
            line = 0;
        }
        if (c != '\n') line += w;
        i += n;
    }
    return lines;
}

}  // namespace Cubiclove::TextFit
