// How much room a text takes at a size and width, for panels that grow to hold their labels.
#pragma once

#include <string>

namespace Cubiclove::TextFit {

inline constexpr float LineSpacing = 1.25f;

// Lines the text takes: the game's own line breaking where it has fonts, else a count of a Hangul
// syllable's width per character.
int Lines(const std::string& text, float size, bool bold, float width);
// A block of lines: each line but the last an advance, the last a font's height.
inline float BlockHeight(int lines, float size) {
    return static_cast<float>(lines - 1) * size * LineSpacing + size * 1.5f;
}
inline float Height(const std::string& text, float size, bool bold, float width) {
    return BlockHeight(Lines(text, size, bold, width), size);
}

}  // namespace Cubiclove::TextFit
