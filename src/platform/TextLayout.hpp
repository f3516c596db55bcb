// How labels set text, for checks that need the game's own line breaking without drawing anything.
#pragma once

#include <string_view>

namespace Cubiclove {

// A label's text face and rect, in canvas units (the canvas is 1080 x 1920).
struct LabelBox {
    float fontSize = 40;
    // Lines are fontSize x lineSpacing apart.
    float lineSpacing = 1.25f;
    bool bold = false;
    float width = 0;
    float height = 0;
};

class TextLayout {
public:
    virtual ~TextLayout() = default;
    // Lines the text breaks into at the box's width, as the drawing backend breaks them.
    virtual int LineCount(std::string_view text, const LabelBox& box) = 0;
    // Lines the box shows at once without running over its bottom edge.
    virtual int VisibleLines(const LabelBox& box) = 0;
};

}  // namespace Cubiclove
