// Resolving a rect through its parents from the reference canvas.
#include "platform/ui/RectTransform.hpp"

#include "platform/scene/GameObject.hpp"

namespace Cubiclove {

// Turns anchors, pivot, offsets and scale into rectangles and points on the canvas. Resolve does
// the work: it climbs to the root first, then places each element inside its parent on the way
// back. The size, rectangle and point queries all start from it, and nothing is cached, so a
// changed parent shows in the next query, at the cost of a walk up the tree. The offset methods
// only convert to and from sizeDelta and anchoredPosition.
Vector2 RectTransform::OffsetMin() const {
    const Vector2 size = sizeDelta;
    return {anchoredPosition.x - size.x * pivot.x, anchoredPosition.y - size.y * pivot.y};
}

Vector2 RectTransform::OffsetMax() const {
    const Vector2 size = sizeDelta;
    return {anchoredPosition.x + size.x * (1 - pivot.x), anchoredPosition.y + size.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read before sizeDelta changes, since it is derived from it; this
    // keeps that corner in place.
    const Vector2 max = OffsetMax();
    sizeDelta = {max.x - v.x, max.y - v.y};
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 min = OffsetMin();
    sizeDelta = {v.x - min.x, v.y - min.y};
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    // Offsets point right and up from the upper anchors, so an inset is negated. Insets of 10 on
    // all sides end as sizeDelta -20: the parent's size less 20.
    SetOffsetMax({-right, -top});
}

void RectTransform::Resolve(Vector2& pivotOnCanvas, Vector2& scale, Vector2& size) const {
    const GameObject* parentObject = owner ? owner->Parent() : nullptr;
    // A transform without an owner also takes this path. Anchors, sizeDelta and anchoredPosition
    // have no effect here.
    if (!parentObject) {
        // The root is the canvas itself.
        size = {CanvasWidth, CanvasHeight};
        scale = {localScale.x, localScale.y};
        pivotOnCanvas = {CanvasWidth * pivot.x, CanvasHeight * pivot.y};
        return;
    }
    Vector2 parentPivot, parentScale, parentSize;
    parentObject->Rect().Resolve(parentPivot, parentScale, parentSize);
    const RectTransform& p = parentObject->Rect();
    // Parent's lower-left corner in its own local space (relative to its pivot).
    const Vector2 parentMin{-parentSize.x * p.pivot.x, -parentSize.y * p.pivot.y};
    const Vector2 anchorLo{parentMin.x + parentSize.x * anchorMin.x,
                           parentMin.y + parentSize.y * anchorMin.y};
    const Vector2 anchorHi{parentMin.x + parentSize.x * anchorMax.x,
                           parentMin.y + parentSize.y * anchorMax.y};
    size = {anchorHi.x - anchorLo.x + sizeDelta.x, anchorHi.y - anchorLo.y + sizeDelta.y};
    // The point between the anchors from which anchoredPosition counts. In a parent 200 wide with
    // pivot 0.5, anchors 0 and 1 lie at -100 and 100; a child pivot of 0 gives -100, and
    // anchoredPosition 10 makes it -90.
    const Vector2 reference{anchorLo.x + (anchorHi.x - anchorLo.x) * pivot.x,
                            anchorLo.y + (anchorHi.y - anchorLo.y) * pivot.y};
    const Vector2 localPivot = reference + anchoredPosition;
    // Only the parent's scale moves the pivot; the element's own scale acts around it, and so goes
    // into the result afterwards.
    pivotOnCanvas = {parentPivot.x + localPivot.x * parentScale.x,
                     parentPivot.y + localPivot.y * parentScale.y};
    scale = {parentScale.x * localScale.x, parentScale.y * localScale.y};
}

Vector2 RectTransform::Size() const {
    Vector2 pivotOnCanvas, scale, size;
    Resolve(pivotOnCanvas, scale, size);
    return size;
}

Rectangle RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

Vector2 RectTransform::WorldScale() const {
    Vector2 pivotOnCanvas, scale, size;
    Resolve(pivotOnCanvas, scale, size);
    return scale;
}

Rectangle RectTransform::WorldRect() const {
    Vector2 pivotOnCanvas, scale, size;
    Resolve(pivotOnCanvas, scale, size);
    const float w = size.x * scale.x;
    const float h = size.y * scale.y;
    return {pivotOnCanvas.x - w * pivot.x, pivotOnCanvas.y - h * pivot.y, w, h};
}

bool RectTransform::CanvasToLocal(Vector2 canvasPoint, Vector2& local) const {
    Vector2 pivotOnCanvas, scale, size;
    Resolve(pivotOnCanvas, scale, size);
    // Guards the divisions below; local is left untouched on failure.
    if (scale.x == 0 || scale.y == 0) return false;
    local = {(canvasPoint.x - pivotOnCanvas.x) / scale.x, (canvasPoint.y - pivotOnCanvas.y) / scale.y};
    return true;
}

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
    Vector2 pivotOnCanvas, scale, size;
    Resolve(pivotOnCanvas, scale, size);
    return {pivotOnCanvas.x + local.x * scale.x, pivotOnCanvas.y + local.y * scale.y};
}

}  // namespace Cubiclove
