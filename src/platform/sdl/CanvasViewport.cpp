// The canvas-to-window fit and its two conversions.
#include "platform/sdl/CanvasViewport.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

// Fits the canvas into a target and converts points both ways. Resize derives scale and box
// together, and the other methods only read them, so a size change has to go through Resize first.
// A 1920 x 1080 target gives scale 0.5625 and a box 607.5 wide starting at x 656.25.
void CanvasViewport::Resize(int targetWidth, int targetHeight) {
    width = std::max(0, targetWidth);
    height = std::max(0, targetHeight);
    if (width == 0 || height == 0) {
        scale = 0;
        box = {};
        return;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    scale = std::min(w / RectTransform::CanvasWidth, h / RectTransform::CanvasHeight);
    const float boxWidth = RectTransform::CanvasWidth * scale;
    const float boxHeight = RectTransform::CanvasHeight * scale;
    box = {(w - boxWidth) * 0.5f, (h - boxHeight) * 0.5f, boxWidth, boxHeight};
}

void CanvasViewport::LetterboxPixels(int& x, int& y, int& w, int& h) const {
    const float left = std::floor(box.x);
    const float top = std::floor(box.y);
    // Rounding outwards keeps partly covered edge pixels: a box from 656.25 to 1263.75 becomes x
    // 656, width 608.
    const float right = std::ceil(box.x + box.width);
    const float bottom = std::ceil(box.y + box.height);
    x = static_cast<int>(left);
    y = static_cast<int>(top);
    w = static_cast<int>(right - left);
    h = static_cast<int>(bottom - top);
}

Vector2 CanvasViewport::CanvasToWindow(Vector2 canvas) const {
    return {box.x + canvas.x * scale, box.y + (RectTransform::CanvasHeight - canvas.y) * scale};
}

Vector2 CanvasViewport::WindowToCanvas(Vector2 window) const {
    // An empty viewport has scale 0, so this returns the origin instead of dividing by zero.
    if (scale <= 0) return {};
    return {(window.x - box.x) / scale, RectTransform::CanvasHeight - (window.y - box.y) / scale};
}

}  // namespace Cubiclove
