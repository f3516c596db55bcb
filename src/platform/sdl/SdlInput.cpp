// Turning SDL's event stream into the per-frame input the scene reads.
#include "platform/sdl/SdlInput.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Cubiclove {
namespace {

// Sorts SDL events into per-frame state that the scene polls. Wheel and key events change that
// state at once; finger and mouse events go through Deferred and Apply, and those that would
// change a finger or button twice in a frame wait in heldOver. BeginFrame must run before the
// frame's new events: it clears the one-frame flags, then replays the waiting events, so older
// input lands first. Positions are turned into canvas units when an event is applied, not when it
// arrives.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// The types that may wait in heldOver, and so the only ones Deferred and Apply need to tell apart.
bool IsPointerEvent(Uint32 type) {
    return type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION ||
           type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEMOTION;
}

}  // namespace

// The index is a place in the current list, not a finger id: it shifts when BeginFrame removes
// lifted fingers. Out of range gives a default Touch.
Touch SdlInput::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) return {};
    return fingers[static_cast<std::size_t>(index)].touch;
}

bool SdlInput::GetMouseButtonDown(int button) const {
    return button >= 0 && button < ButtonCount && buttons[static_cast<std::size_t>(button)].down;
}

bool SdlInput::GetMouseButtonUp(int button) const {
    return button >= 0 && button < ButtonCount && buttons[static_cast<std::size_t>(button)].up;
}

bool SdlInput::GetMouseButton(int button) const {
    return button >= 0 && button < ButtonCount && buttons[static_cast<std::size_t>(button)].held;
}

// A lifted finger stays listed as Ended for one whole frame and is removed here, before the
// replay, so that a waiting press with the same SDL id can start a new touch.
void SdlInput::BeginFrame() {
    keysDown.fill(false);
    wheel = 0;
    for (Button& b : buttons) b.down = b.up = false;
    std::erase_if(fingers, [](const Finger& f) {
        return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
    });
    // Began becomes Stationary before the replay; a waiting release would otherwise be refused
    // again, since ApplyFinger does not end a touch that is still Began.
    for (Finger& f : fingers) f.touch.phase = TouchPhase::Stationary;
    // Replay in order; whatever still conflicts waits another frame.
    std::deque<SDL_Event> replay;
    // Emptied first, so that Deferred compares each replayed event only with those put back during
    // this replay. Two quick taps in one poll thus spread over four frames: Began, Ended, Began,
    // Ended.
    replay.swap(heldOver);
    for (const SDL_Event& e : replay)
        if (Deferred(e) || !Apply(e)) heldOver.push_back(e);
}

namespace {

// The game's key for an SDL key, or -1.
int KeyIndex(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return static_cast<int>(Key::Escape);
        case SDLK_SPACE:
            return static_cast<int>(Key::Space);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return static_cast<int>(Key::Return);
        case SDLK_UP:
            return static_cast<int>(Key::Up);
        case SDLK_DOWN:
            return static_cast<int>(Key::Down);
        case SDLK_PAGEUP:
            return static_cast<int>(Key::PageUp);
        case SDLK_PAGEDOWN:
            return static_cast<int>(Key::PageDown);
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return static_cast<int>(Key::Control);
        case SDLK_TAB:
            return static_cast<int>(Key::Tab);
        case SDLK_LEFT:
            return static_cast<int>(Key::Left);
        case SDLK_RIGHT:
            return static_cast<int>(Key::Right);
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return static_cast<int>(Key::Shift);
        default:
            break;
    }
    // The number keys of the top row and of the keypad.
    if (sym >= SDLK_1 && sym <= SDLK_9) return static_cast<int>(DigitKey(sym - SDLK_1 + 1));
    // Keypad 1 to 9 have consecutive codes, so keypad 3 gives 3 - 1 + 1 = 3. Zero is in neither
    // range and falls through to -1.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<int>(DigitKey(sym - SDLK_KP_1 + 1));
    return -1;
}

}  // namespace

void SdlInput::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_MOUSEWHEEL) {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // The precise value carries fractions of a notch; when it is zero, the whole-number count
        // is used. Several wheel events in a frame add up: 1 and 0.5 give 1.5.
        const float notches =
            event.wheel.preciseY != 0 ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
        wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
        return;
    }
    // Keys are not held over: a press and release in one poll leave keysDown set for the frame
    // while keysHeld is already false.
    if (event.type == SDL_KEYUP) {
        if (const int k = KeyIndex(event.key.keysym.sym); k >= 0)
            keysHeld[static_cast<std::size_t>(k)] = false;
        return;
    }
    if (event.type == SDL_KEYDOWN) {
        if (const int k = KeyIndex(event.key.keysym.sym); k >= 0) {
            keysHeld[static_cast<std::size_t>(k)] = true;
            // Held list keys repeat, so a list scrolls on while the key stays down.
            const bool repeats = k == static_cast<int>(Key::Up) || k == static_cast<int>(Key::Down) ||
                                 k == static_cast<int>(Key::PageUp) || k == static_cast<int>(Key::PageDown) ||
                                 k == static_cast<int>(Key::Tab) || k == static_cast<int>(Key::Left) ||
                                 k == static_cast<int>(Key::Right);
            if (!event.key.repeat || repeats) keysDown[static_cast<std::size_t>(k)] = true;
        }
        return;
    }
    if (!IsPointerEvent(event.type)) return;
    // Events of a finger or button that already waits keep their order behind it.
    if (Deferred(event) || !Apply(event)) heldOver.push_back(event);
}

// True when an earlier event for the same finger or button still waits. Without this, a second
// press could be applied ahead of the first release.
bool SdlInput::Deferred(const SDL_Event& event) const {
    for (const SDL_Event& e : heldOver) {
        const bool bothFinger =
            (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION) &&
            (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION);
        if (bothFinger && e.tfinger.fingerId == event.tfinger.fingerId) return true;
        const bool bothMouse = (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
                               (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                                event.type == SDL_MOUSEMOTION);
        // Motion waits behind a release or press of whichever button, so the pointer does not move
        // on before that click is reported at its own position.
        if (bothMouse && (event.type == SDL_MOUSEMOTION || e.button.button == event.button.button))
            return true;
    }
    return false;
}

// True means the event is finished with, whether it was used or ignored; false makes the caller
// queue it.
bool SdlInput::Apply(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            return ApplyFinger(event.tfinger);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            return ApplyButton(event.button);
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouse = FromPoints(event.motion.x, event.motion.y);
            return true;
        default:
            return true;
    }
}

bool SdlInput::ApplyFinger(const SDL_TouchFingerEvent& e) {
    auto it =
        std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.sdlId == e.fingerId; });
    const Vector2 at = FromNormalised(e.x, e.y);
    if (e.type == SDL_FINGERDOWN) {
        // The same finger id lifted in this frame: its new touch starts in the next one.
        if (it != fingers.end()) return false;
        Finger f;
        f.sdlId = e.fingerId;
        f.touch = {FreeFingerId(), TouchPhase::Began, at};
        fingers.push_back(f);
        return true;
    }
    // A motion or release for a finger not in the list has no touch to change and is dropped.
    if (it == fingers.end()) return true;
    Touch& t = it->touch;
    if (t.phase == TouchPhase::Ended) return false;
    if (e.type == SDL_FINGERMOTION) {
        t.position = at;
        // A finger that went down in this frame keeps Began though its position follows the
        // motion, so the scene does not miss the start of the touch.
        if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
        return true;
    }
    if (t.phase == TouchPhase::Began) return false;
    t.position = at;
    t.phase = TouchPhase::Ended;
    return true;
}

bool SdlInput::ApplyButton(const SDL_MouseButtonEvent& e) {
    const int index = ButtonIndex(e.button);
    if (index < 0) return true;
    Button& b = buttons[static_cast<std::size_t>(index)];
    // Checked before the mouse position is set, so a waiting release does not shift the place
    // where the press is reported.
    if (b.down || b.up) return false;
    mouse = FromPoints(e.x, e.y);
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        b.down = true;
        b.held = true;
    } else {
        // A release whose press was not recorded still moves the pointer but reports no button up.
        if (!b.held) return true;
        b.up = true;
        b.held = false;
    }
    return true;
}

// Window points are scaled to target pixels first: at 2 pixels per point, x = 100 becomes 200
// before the viewport maps it to the canvas.
Vector2 SdlInput::FromPoints(int x, int y) const {
    return viewport.WindowToCanvas(
        {static_cast<float>(x) * pixelsPerPointX, static_cast<float>(y) * pixelsPerPointY});
}

// SDL gives finger positions as fractions of the window, so 0.5 on a target 1080 pixels wide is
// pixel 540; the points scale is not needed.
Vector2 SdlInput::FromNormalised(float x, float y) const {
    return viewport.WindowToCanvas(
        {x * static_cast<float>(viewport.TargetWidth()), y * static_cast<float>(viewport.TargetHeight())});
}

// The lowest number no listed finger uses: with 0 and 2 taken it gives 1. A lifted finger keeps
// its number until BeginFrame removes it.
int SdlInput::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers.begin(), fingers.end(),
                         [id](const Finger& f) { return f.touch.fingerId == id; }))
            return id;
}

}  // namespace Cubiclove
