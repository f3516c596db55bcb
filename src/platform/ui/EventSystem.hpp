// Routes the frame's touches and mouse presses to the topmost UI element that takes pointers.
//
// A click is a press and a release on the same handler, delivered on the release. The element hit is
// the last-drawn active graphic with raycastTarget under the point; the click goes to the nearest
// pointer-click handler on it or its parents. An open menu panel covers the screen with such a
// graphic, so it takes every pointer that falls on it.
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
    explicit EventSystem(Scene& owner) : scene(owner) {}
    // Reads the frame's input from the platform and delivers clicks.
    void Process();
    // The handler a pointer at this canvas point would reach, or null.
    PointerClickHandler* HandlerAt(Vector2 canvasPoint, GameObject** hitObject = nullptr);
    // The topmost graphic's object under the point, or null.
    GameObject* RaycastTop(Vector2 canvasPoint);
    // Whether a press in this frame landed on a button: such a press is the button's, not the story's.
    bool PressOnButtonThisFrame() const { return pressOnButton; }

private:
    void Press(int pointerId, Vector2 position);
    void Release(int pointerId, Vector2 position);

    struct Pressed {
        PointerClickHandler* handler = nullptr;
        Vector2 position;
    };
    Scene& scene;
    std::map<int, Pressed> pressed;
    bool pressOnButton = false;
};

}  // namespace Cubiclove
