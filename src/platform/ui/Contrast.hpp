// Colour contrast as WCAG 2 measures it: relative luminance, the ratio of two colours, a colour laid over
// another.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

// The smallest contrast that body text needs to be read by everyone (WCAG 2, level AA).
inline constexpr float ReadableContrast = 4.5f;

// Relative luminance of an sRGB colour (its alpha ignored), 0 for black to 1 for white.
float RelativeLuminance(Color c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
float ContrastRatio(Color a, Color b);
// What shows where top, with its alpha, is drawn over an opaque below.
Color Over(Color top, Color below);

}  // namespace Cubiclove
