// A vertical list that scrolls inside its rect: dragged by a finger or the held mouse button, turned by the
// mouse wheel, resting on whole rows.
//
// The content is a child rect anchored at the view's top edge with its pivot there; scrolling moves it up
// by Offset. The view's own object should carry a RectMask (so rows outside it are neither drawn nor
// tapped) and a pointer-taking graphic (so drags and wheel turns between rows reach it).
#pragma once

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace Cubiclove {

class GameObject;
class RectTransform;

class ScrollView : public Component, public PointerDragHandler, public ScrollHandler {
public:
    RectTransform* content = nullptr;
    // A row's pitch: a wheel notch moves one row, and a drag comes to rest on a row.
    float rowStep = 130.0f;
    // Shown while rows lie beyond the top or the bottom edge; may be absent.
    GameObject* moreAbove = nullptr;
    GameObject* moreBelow = nullptr;

    // The height of everything in the content; the view scrolls over what exceeds its own height.
    void SetContentHeight(float height);
    float ContentHeight() const { return contentHeight; }
    float Offset() const { return offset; }
    float MaxOffset() const;
    // Clamped to 0..MaxOffset.
    void SetOffset(float value);
    // The least scroll, resting on a row, that shows the whole of a rect inside the content.
    void ScrollIntoView(const RectTransform& child);
    // Moves by whole rows, down the list for a positive count (a key's step), resting on a row.
    void ScrollByRows(int rows);
    // The whole rows the view shows at once (at least one).
    int RowsInView() const;
    bool Dragging() const { return dragging; }

    void OnBeginDrag(Vector2 canvasPoint) override;
    void OnDrag(Vector2 delta) override;
    void OnEndDrag() override;
    void OnScroll(float notches) override;

private:
    float ViewHeight() const;
    float Snapped(float value) const;
    void Apply();

    float contentHeight = 0;
    float offset = 0;
    bool dragging = false;
};

}  // namespace Cubiclove
