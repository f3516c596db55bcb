// What the player did this frame: keys that went down, touches with their phase, the mouse.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

// Escape, Space and Return drive the story; the arrows and page keys scroll lists; Control is read held;
// the number keys 1 to 9 pick the choice or menu option of that place; Tab (Shift held: backwards), the
// arrows and Return move and press the focus ring.
enum class Key {
    Escape,
    Space,
    Return,
    Up,
    Down,
    PageUp,
    PageDown,
    Control,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Tab,
    Left,
    Right,
    Shift
};
inline constexpr int KeyCount = 21;

// The number key n (1 to 9).
inline constexpr Key DigitKey(int n) {
    return static_cast<Key>(static_cast<int>(Key::Digit1) + n - 1);
}

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    // Screen position in canvas units, origin bottom left, y up.
    Vector2 position;
};

class Input {
public:
    virtual ~Input() = default;
    virtual bool GetKeyDown(Key key) const = 0;
    virtual int TouchCount() const = 0;
    virtual Touch GetTouch(int index) const = 0;
    // Button 0 is the primary button.
    virtual bool GetMouseButtonDown(int button) const = 0;
    virtual bool GetMouseButtonUp(int button) const = 0;
    virtual bool GetMouseButton(int button) const = 0;
    virtual Vector2 MousePosition() const = 0;
    // Whether the key is held down now (it went down in this frame or an earlier one).
    virtual bool GetKey(Key) const { return false; }
    // Notches the mouse wheel turned this frame: positive away from the player (up).
    virtual float WheelDelta() const { return 0; }
    // The same notches, by the name the menus use.
    float MouseWheel() const { return WheelDelta(); }
};

}  // namespace Cubiclove
