// A UI element's rectangle: anchors, pivot, offsets, anchored position, size and local scale.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;

// Canvas units; the canvas is 1080 x 1920 with its origin at the lower left and y up.
class RectTransform {
public:
    static constexpr float CanvasWidth = 1080.0f;
    static constexpr float CanvasHeight = 1920.0f;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};

    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretches over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // The rectangle in the element's own space, relative to its pivot, before scale.
    Rectangle LocalRect() const;
    // Where the element sits on the canvas, scale of it and its parents included.
    Rectangle WorldRect() const;
    // Size of the element's rectangle in its own units.
    Vector2 Size() const;
    // The accumulated scale of this element and its parents.
    Vector2 WorldScale() const;
    // A canvas point to the element's local space (origin at the pivot); false if the scale is zero.
    bool CanvasToLocal(Vector2 canvasPoint, Vector2& local) const;
    Vector2 LocalToCanvas(Vector2 local) const;

private:
    friend class GameObject;
    GameObject* owner = nullptr;
    // The element's pivot on the canvas and the accumulated scale.
    void Resolve(Vector2& pivotOnCanvas, Vector2& scale, Vector2& size) const;
};

}  // namespace Cubiclove
