// Input set by a script or a test for the next frame, cleared after it.
#pragma once

#include <set>
#include <vector>

#include "platform/Input.hpp"

namespace Cubiclove {

// Holds input fed in by a script and answers the game's queries from it. Key presses, touches,
// button edges and wheel turns gather until EndFrame wipes them, while held keys, the held button
// and the pointer position carry over. Input must therefore be fed before the frame runs: anything
// momentary added between the frame and EndFrame is lost unseen.
class HeadlessInput : public Input {
public:
    bool GetKeyDown(Key key) const override { return keys.contains(key); }
    int TouchCount() const override { return static_cast<int>(touches.size()); }
    // The index must lie from 0 to TouchCount() - 1.
    Touch GetTouch(int index) const override { return touches[static_cast<std::size_t>(index)]; }
    bool GetMouseButtonDown(int button) const override { return button == 0 && mouseDown; }
    bool GetMouseButtonUp(int button) const override { return button == 0 && mouseUp; }
    bool GetMouseButton(int button) const override { return button == 0 && mouseHeld; }
    Vector2 MousePosition() const override { return mouse; }
    // HoldKey alone shows up here but not in GetKeyDown; a script that needs the press as well
    // calls PressKey too.
    bool GetKey(Key key) const override { return keys.contains(key) || held.contains(key); }
    float WheelDelta() const override { return wheel; }

    void PressKey(Key key) { keys.insert(key); }
    // A key kept down over frames until released.
    void HoldKey(Key key, bool down) {
        if (down)
            held.insert(key);
        else
            held.erase(key);
    }
    void TurnWheel(float notches) { wheel += notches; }
    void AddTouch(const Touch& t) { touches.push_back(t); }
    void MouseDown(Vector2 p) {
        mouse = p;
        mouseDown = true;
        mouseHeld = true;
    }
    // After MouseDown in the same frame both edges read true and the held state false, so a whole
    // click fits into one frame.
    void MouseUp(Vector2 p) {
        mouse = p;
        mouseUp = true;
        mouseHeld = false;
    }
    void MoveMouse(Vector2 p) { mouse = p; }
    void TurnWheel(float notches, Vector2 at) {
        mouse = at;
        wheel += notches;
    }
    // Called after each frame: what went down in it is over.
    void EndFrame() {
        keys.clear();
        touches.clear();
        mouseDown = false;
        mouseUp = false;
        wheel = 0;
    }

private:
    std::set<Key> keys;
    std::set<Key> held;
    float wheel = 0;
    std::vector<Touch> touches;
    bool mouseDown = false;
    bool mouseUp = false;
    bool mouseHeld = false;
    Vector2 mouse;
};

}  // namespace Cubiclove
