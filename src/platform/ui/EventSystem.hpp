// Routes the frame's touches and mouse presses to the topmost UI element that takes pointers.
//
// A click is a press and a release on the same handler, delivered on the release. The element hit is
// the last-drawn active graphic with raycastTarget under the point (inside every mask above it, and on
// its opaque part when it asks for that); the click goes to the nearest pointer-click handler on it or its
// parents, when that handler takes the press. An open menu panel covers the screen with such a graphic,
// so it takes every pointer that falls on it. A press that moves further than DragThreshold becomes a
// drag of the nearest drag handler above the element pressed and clicks nothing; the mouse wheel goes to
// the nearest scroll handler above the element under the mouse.
#pragma once

#include <map>
#include <optional>

#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class Scene;
class GameObject;
class Component;

class EventSystem {
public:
    // Canvas units a finger may wander before its press becomes a drag.
    static constexpr float DragThreshold = 24.0f;

    explicit EventSystem(Scene& owner) : scene(owner) {}
    // Reads the frame's input from the platform and delivers clicks, drags and wheel turns.
    void Process();
    // The handler a pointer at this canvas point would reach, or null.
    PointerClickHandler* HandlerAt(Vector2 canvasPoint, GameObject** hitObject = nullptr);
    // The topmost graphic's object under the point, or null.
    GameObject* RaycastTop(Vector2 canvasPoint);
    // Whether a press in this frame landed on a button: such a press is the button's, not the story's.
    bool PressOnButtonThisFrame() const { return pressOnButton; }
    // Whether a press in this frame was taken by an element (a button, the heroine's picture): such a
    // press does not advance the story.
    bool PressTakenThisFrame() const { return pressTaken; }

private:
    void Press(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position);
    void Wheel(float notches, Vector2 position);
    bool Live(const PointerDragHandler* handler);

    struct Pressed {
        PointerClickHandler* handler = nullptr;
        Vector2 position;
        PointerDragHandler* dragCandidate = nullptr;
        PointerDragHandler* dragging = nullptr;
        Vector2 last;
    };
    Scene& scene;
    std::map<int, Pressed> pressed;
    bool pressOnButton = false;
    bool pressTaken = false;
};

}  // namespace Cubiclove
