// A text label: its text, colour, size and alignment inside its rect; the backend lays it out.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Graphic.hpp"

namespace Cubiclove {

enum class TextAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter, MiddleRight };

class Text : public Cloneable<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // Bumped on every change, so the backend knows when to lay the text out again.
    std::uint64_t Revision() const { return revision; }

    float fontSize = 40;
    bool bold = false;
    TextAlign align = TextAlign::UpperLeft;
    // Pixels of line spacing beyond the font's own, as a factor of the size.
    float lineSpacing = 1.25f;

private:
    std::string text;
    std::uint64_t revision = 0;
};

}  // namespace Cubiclove
