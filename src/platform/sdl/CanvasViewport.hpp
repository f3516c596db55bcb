// Where the 1080 x 1920 canvas sits in a window: the largest centred fit, black bars around it.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

// Window points here are pixels of the drawing target: origin at the top left, y down. Canvas points
// have their origin at the lower left with y up. The canvas keeps its shape: it fills the target's
// width or height and is centred along the other axis.
class CanvasViewport {
public:
    CanvasViewport() = default;
    CanvasViewport(int targetWidth, int targetHeight) { Resize(targetWidth, targetHeight); }

    // Recomputes the fit for a target of this size; a size of zero or less leaves an empty viewport.
    void Resize(int targetWidth, int targetHeight);

    int TargetWidth() const { return width; }
    int TargetHeight() const { return height; }
    // Target pixels per canvas unit; 0 for an empty target.
    float Scale() const { return scale; }
    // The canvas's area in target pixels: x, y is its top-left corner.
    Rectangle Letterbox() const { return box; }
    // The same area rounded out to whole pixels, for clipping.
    void LetterboxPixels(int& x, int& y, int& w, int& h) const;

    Vector2 CanvasToWindow(Vector2 canvas) const;
    // Points outside the letterbox map to canvas points outside 0..1080 x 0..1920.
    Vector2 WindowToCanvas(Vector2 window) const;

private:
    int width = 0;
    int height = 0;
    float scale = 0;
    Rectangle box{};
};

}  // namespace Cubiclove
