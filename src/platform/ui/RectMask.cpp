// Clip rectangles of masked elements.
#include "platform/ui/RectMask.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"

namespace Cubiclove {

// Narrows one canvas rectangle by each enabled mask met on the walk from an object's parent up to
// the root.
Rectangle Intersect(const Rectangle& a, const Rectangle& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Spans 0..10 and 20..30 would give a width of -10; it becomes 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::optional<Rectangle> MaskClip(const GameObject& object) {
    // Unset means no clipping, while an empty rectangle hides everything.
    std::optional<Rectangle> clip;
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->Enabled()) continue;
        const Rectangle r = o->Rect().WorldRect();
        clip = clip ? Intersect(*clip, r) : r;
    }
    return clip;
}

}  // namespace Cubiclove
