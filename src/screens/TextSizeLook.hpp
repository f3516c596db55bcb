// The three text sizes: how much larger each sets the box's text, the name plate and the buttons'
// labels, and how tall the dialogue box grows to hold its lines.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/TextLayout.hpp"
#include "screens/SceneLook.hpp"

namespace Cubiclove::TextSizeLook {

inline constexpr int Steps = 3;
inline constexpr float Scales[Steps] = {1.0f, 1.2f, 1.4f};
inline constexpr const char* Names[Steps] = {"보통", "크게", "아주 크게"};
// The dialogue text's insets inside the box (top and bottom together); the rest grows with the text.
inline constexpr float BoxInsets = 116.0f;

inline float Scale(std::int32_t step) {
    return Scales[std::clamp(step, std::int32_t{0}, std::int32_t{Steps - 1})];
}
inline float DialogueHeight(std::int32_t step) {
    return BoxInsets + (Look::DialogueHeight - BoxInsets) * Scale(step);
}
// The dialogue label's box at a step, from its box at the first.
inline LabelBox Scaled(LabelBox normal, std::int32_t step) {
    normal.fontSize *= Scale(step);
    normal.height = DialogueHeight(step) - BoxInsets;
    return normal;
}

}  // namespace Cubiclove::TextSizeLook
