// The player's fingers, mouse and keys from SDL events, in canvas units.
#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <deque>
#include <vector>

#include "platform/Input.hpp"
#include "platform/sdl/CanvasViewport.hpp"

namespace Cubiclove {

// Per frame: BeginFrame, then HandleEvent for each polled event, then the scene's frame reads it.
//
// A finger or a button changes at most once a frame: a tap whose press and release come in one poll
// is reported as Began in this frame and Ended in the next, so that the scene sees both. SDL's mouse
// events made up from touches, and its touches made up from the mouse, are ignored, so one tap is
// one press. Positions go through the viewport the renderer draws with.
class SdlInput : public Input {
public:
    explicit SdlInput(const CanvasViewport& drawnViewport) : viewport(drawnViewport) {}

    bool GetKeyDown(Key key) const override { return keysDown[static_cast<std::size_t>(key)]; }
    int TouchCount() const override { return static_cast<int>(fingers.size()); }
    Touch GetTouch(int index) const override;
    bool GetMouseButtonDown(int button) const override;
    bool GetMouseButtonUp(int button) const override;
    bool GetMouseButton(int button) const override;
    Vector2 MousePosition() const override { return mouse; }
    bool GetKey(Key key) const override { return keysHeld[static_cast<std::size_t>(key)]; }
    float WheelDelta() const override { return wheel; }

    // Ends the previous frame's presses and releases and replays what was held over from it.
    void BeginFrame();
    void HandleEvent(const SDL_Event& event);
    // Whether events wait for the next frame (a press and its release came in the same frame).
    bool HasHeldOver() const { return !heldOver.empty(); }
    // Drawing-target pixels per window point on each axis (above 1 on high-density screens).
    void SetPixelsPerPoint(float x, float y) {
        pixelsPerPointX = x;
        pixelsPerPointY = y;
    }

private:
    static constexpr int ButtonCount = 3;
    struct Finger {
        SDL_FingerID sdlId = 0;
        Touch touch;
    };
    struct Button {
        bool down = false;
        bool up = false;
        bool held = false;
    };

    // False when the event must wait for the next frame.
    bool Apply(const SDL_Event& event);
    bool ApplyFinger(const SDL_TouchFingerEvent& e);
    bool ApplyButton(const SDL_MouseButtonEvent& e);
    bool Deferred(const SDL_Event& event) const;
    Vector2 FromPoints(int x, int y) const;
    Vector2 FromNormalised(float x, float y) const;
    int FreeFingerId() const;

    const CanvasViewport& viewport;
    float pixelsPerPointX = 1;
    float pixelsPerPointY = 1;
    std::array<bool, KeyCount> keysDown{};
    std::array<bool, KeyCount> keysHeld{};
    float wheel = 0;
    std::vector<Finger> fingers;
    std::array<Button, ButtonCount> buttons{};
    Vector2 mouse;
    std::deque<SDL_Event> heldOver;
};

}  // namespace Cubiclove
