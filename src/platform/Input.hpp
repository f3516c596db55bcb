// What the player did this frame: keys that went down, touches with their phase, the mouse.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

enum class Key { Escape, Space, Return };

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
    // Notches the mouse wheel turned this frame; positive away from the player (up).
    virtual float MouseWheel() const { return 0; }
};

}  // namespace Cubiclove
