// Pointer clicks, drags and wheel turns as the UI delivers them to the element under the finger or the mouse.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

struct PointerEventData {
    // Canvas point of the release, origin lower left, y up.
    Vector2 position;
    Vector2 pressPosition;
    int pointerId = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
    // Whether a press at this canvas point is this element's. One it declines falls through to the game's
    // own input (the story's advance), and its release clicks nothing.
    virtual bool TakesPress(Vector2 /*canvasPoint*/) { return true; }
};

// An element that moves its content with a finger or the held mouse button. A press that moves further
// than the drag threshold becomes a drag of the nearest such handler above the element pressed, and the
// press then clicks nothing.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnBeginDrag(Vector2 canvasPoint) = 0;
    // delta: canvas units the pointer moved since the last call, y up.
    virtual void OnDrag(Vector2 delta) = 0;
    virtual void OnEndDrag() = 0;
};

// An element that scrolls with the mouse wheel under the pointer.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    // notches: positive when the wheel turns away from the player (up).
    virtual void OnScroll(float notches) = 0;
};

}  // namespace Cubiclove
