// Pointer routing: raycast over the drawing order, bubble to the nearest handler.
#include "platform/ui/EventSystem.hpp"

#include <cmath>

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectMask.hpp"

namespace Cubiclove {
namespace {

// Turns the frame's touches and mouse state into clicks, drags and scrolls. Process feeds Press,
// Move and Release, which share one record per pointer id in pressed, the mouse being -1. Press
// picks the handlers, Move may turn the press into a drag, and Release ends it with a drag end or
// a click. Records outlast the frame, so their handlers are checked against the current scene
// before they are called.
constexpr int MousePointerId = -1;

// The nearest active component of type T on the object or its parents.
template <class T>
T* NearestAbove(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (!c.IsActiveAndEnabled()) continue;
            if (auto* t = dynamic_cast<T*>(&c)) return t;
        }
    }
    return nullptr;
}

}  // namespace

// Whether a drag handler found at the press is still part of the scene: menus rebuild their buttons, and
// only live handlers are called.
bool EventSystem::Live(const PointerDragHandler* handler) {
    // Compares addresses without touching the handler, so a pointer to a destroyed one may be
    // passed. Null must not be: a component that is no drag handler also casts to null and would
    // match.
    bool found = false;
    scene.VisitDrawOrder([&](GameObject& o) {
        for (std::size_t i = 0; i < o.ComponentCount() && !found; ++i) {
            Component& c = o.ComponentAt(i);
            found =
                !c.Destroyed() && c.IsActiveAndEnabled() && dynamic_cast<PointerDragHandler*>(&c) == handler;
        }
    });
    return found;
}

GameObject* EventSystem::RaycastTop(Vector2 point) {
    GameObject* top = nullptr;
    scene.VisitDrawOrder([&](GameObject& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
            if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            if (!o.Rect().WorldRect().Contains(point)) continue;
            if (const auto clip = MaskClip(o); clip && !clip->Contains(point)) continue;
            // Later graphics are drawn over earlier ones, so the last match wins, even if it has
            // no handler of its own.
            if (g->HitsAt(point)) top = &o;
        }
    });
    return top;
}

PointerClickHandler* EventSystem::HandlerAt(Vector2 point, GameObject** hitObject) {
    GameObject* hit = RaycastTop(point);
    if (hitObject) *hitObject = hit;
    return NearestAbove<PointerClickHandler>(hit);
}

void EventSystem::Press(int pointerId, Vector2 position) {
    GameObject* hit = nullptr;
    PointerClickHandler* handler = HandlerAt(position, &hit);
    // A refused press is still recorded below without its click handler, so it can become a drag.
    if (handler && !handler->TakesPress(position)) handler = nullptr;
    if (handler) pressTaken = true;
    if (dynamic_cast<Button*>(handler)) pressOnButton = true;
    pressed[pointerId] = {handler, position, NearestAbove<PointerDragHandler>(hit), nullptr, position};
}

void EventSystem::Move(int pointerId, Vector2 position) {
    auto it = pressed.find(pointerId);
    if (it == pressed.end()) return;
    Pressed& p = it->second;
    if (!p.dragging) {
        const Vector2 d = position - p.position;
        if (std::hypot(d.x, d.y) < DragThreshold) return;
        PointerDragHandler* drag = p.dragCandidate;
        // Without a live drag handler the press keeps its click handler, so it can still click
        // however far it moved.
        if (!drag || !Live(drag)) return;
        // From here the press is a drag: its release clicks nothing.
        p.handler = nullptr;
        p.dragging = drag;
        drag->OnBeginDrag(p.position);
        // The drag starts from the press point, so the first OnDrag includes the distance used up
        // by the threshold: pressed at x 100 and now at 130, it gets 30.
        p.last = p.position;
    } else if (!Live(p.dragging)) {
        // The click handler was cleared when the drag began, so the coming release does nothing.
        p.dragging = nullptr;
        return;
    }
    p.dragging->OnDrag(position - p.last);
    p.last = position;
}

void EventSystem::Release(int pointerId, Vector2 position) {
    auto it = pressed.find(pointerId);
    if (it == pressed.end()) return;
    // A copy, because the record is erased before the handlers run.
    const Pressed p = it->second;
    pressed.erase(it);
    if (p.dragging) {
        if (Live(p.dragging)) p.dragging->OnEndDrag();
        return;
    }
    if (!p.handler) return;
    // The handler is looked up afresh, so one that has gone since the press is never called.
    if (HandlerAt(position) != p.handler) return;
    p.handler->OnPointerClick({position, p.position, pointerId});
}

void EventSystem::Wheel(float notches, Vector2 position) {
    if (ScrollHandler* scroll = NearestAbove<ScrollHandler>(RaycastTop(position))) scroll->OnScroll(notches);
}

void EventSystem::Process() {
    // Cleared before the input check, so that the flags of an earlier frame never linger.
    pressOnButton = false;
    pressTaken = false;
    const Input* input = Services().input;
    if (!input) return;
    for (int i = 0; i < input->TouchCount(); ++i) {
        const Touch t = input->GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            Press(t.fingerId, t.position);
        } else if (t.phase == TouchPhase::Moved) {
            Move(t.fingerId, t.position);
        } else if (t.phase == TouchPhase::Ended) {
            // Takes in the last stretch first, so a quick swipe that passes the threshold only on
            // release is a drag and not a click.
            Move(t.fingerId, t.position);
            Release(t.fingerId, t.position);
        } else if (t.phase == TouchPhase::Canceled) {
            if (auto it = pressed.find(t.fingerId);
                it != pressed.end() && it->second.dragging && Live(it->second.dragging))
                it->second.dragging->OnEndDrag();
            // A cancelled touch ends its drag but never clicks.
            pressed.erase(t.fingerId);
        }
    }
    // A touch screen may also report its touches as mouse presses; the backend reports one or the other.
    if (input->GetMouseButtonDown(0)) Press(MousePointerId, input->MousePosition());
    // Also runs on the release frame, ahead of Release, for the same reason as with touches.
    if (input->GetMouseButton(0) || input->GetMouseButtonUp(0)) Move(MousePointerId, input->MousePosition());
    if (input->GetMouseButtonUp(0)) Release(MousePointerId, input->MousePosition());
    if (const float notches = input->MouseWheel(); notches != 0) Wheel(notches, input->MousePosition());
}

}  // namespace Cubiclove
