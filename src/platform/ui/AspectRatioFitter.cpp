// Aspect fitting against the parent's rect.
#include "platform/ui/AspectRatioFitter.hpp"

#include "platform/scene/GameObject.hpp"

namespace Cubiclove {

// Sizes the rect so that width over height equals aspectRatio, from one of its own sides or from
// the parent's size. The first two modes add the missing difference to sizeDelta and leave the
// anchors alone; the parent modes overwrite anchors, position and sizeDelta.
void AspectRatioFitter::ApplyLayout() {
    if (aspectRatio <= 0) return;
    RectTransform& rt = Rect();
    switch (aspectMode) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight: {
            const Vector2 size = rt.Size();
            rt.sizeDelta.y += size.x / aspectRatio - size.y;
            return;
        }
        case AspectMode::HeightControlsWidth: {
            const Vector2 size = rt.Size();
            rt.sizeDelta.x += size.y * aspectRatio - size.x;
            return;
        }
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            const GameObject* parent = Object().Parent();
            if (!parent) return;
            const Vector2 parentSize = parent->Rect().Size();
            if (parentSize.x <= 0 || parentSize.y <= 0) return;
            const float parentAspect = parentSize.x / parentSize.y;
            // For ratio 2 in a 100 by 100 parent, fitting takes the width and gives 100 by 50,
            // while enveloping takes the height and gives 200 by 100.
            const bool widthLimits = (aspectRatio > parentAspect) == (aspectMode == AspectMode::FitInParent);
            Vector2 size = widthLimits ? Vector2{parentSize.x, parentSize.x / aspectRatio}
                                       : Vector2{parentSize.y * aspectRatio, parentSize.y};
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
            rt.anchoredPosition = {0, 0};
            // With anchors stretched over the parent, sizeDelta is the difference from its size:
            // 100 by 50 becomes (0, -50).
            rt.sizeDelta = {size.x - parentSize.x, size.y - parentSize.y};
            return;
        }
    }
}

}  // namespace Cubiclove
