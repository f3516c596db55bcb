// Turning SDL events into per-frame input: phases, taps inside one poll, mouse echoes of touches, keys.
#include "platform/sdl/SdlInput.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace Cubiclove {
namespace {

// Positions are fractions of the window, 0 to 1 with y running down, as SDL reports touches. The
// touch device is fixed at 1, so two fingers in these tests differ by their finger id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A mouse press or release of the left button, placed in whole window points with y running down.
// Passing SDL_TOUCH_MOUSEID as `which` makes it the echo SDL sends for a touch.
SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// A non-zero `repeat` marks the system's auto-repeat of a held key rather than a fresh press.
SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.repeat = repeat;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event KeyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// SDL carries the turn twice, whole in y and exact in preciseY. The cast drops any fraction, so
// 0.5 notches would give y 0 and preciseY 0.5.
SDL_Event Wheel(float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = static_cast<Sint32>(notches);
    e.wheel.preciseY = notches;
    e.wheel.direction = direction;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // A 9:16 window of 540 x 960 pixels: one pixel is two canvas units.
    CanvasViewport viewport{540, 960};
    // Built from the viewport, so it must stay declared below it: members are constructed in the
    // order of their declaration.
    SdlInput input{viewport};

    // Plays one poll: the frame is opened first, then the events go in by their order in the list.
    // An empty list is a frame in which nothing arrives, which still moves phases on and ends
    // one-frame states.
    void Frame(std::initializer_list<SDL_Event> events) {
        input.BeginFrame();
        for (const SDL_Event& e : events) input.HandleEvent(e);
    }
};

TEST_F(SdlInputTest, FingerGoesThroughItsPhasesInCanvasUnits) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f)});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // A quarter of 540 is pixel 135, so 270 units. Three quarters down is pixel 720, which leaves
    // 240 pixels to the bottom edge and so 480 units: canvas y runs up.
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 270);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 480);

    // A resting finger sends no events, yet it must stay in the list.
    Frame({});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    Frame({Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 960);

    Frame({Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // The ended touch was readable for one frame, and only now leaves the list.
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlInputTest, TapWithinOnePollIsSeenAsPressThenRelease) {
    // Both events land in one poll. The release has to wait for the next frame, or Ended would
    // replace Began and the press would never be seen.
    Frame({Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f), Finger(SDL_FINGERUP, 3, 0.5f, 0.5f)});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame({});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame({});
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(SdlInputTest, TwoFingersGetTheirOwnIds) {
    // Only the difference between the ids is promised here, not that SDL's own 100 and 200 come
    // through.
    Frame({Finger(SDL_FINGERDOWN, 100, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 200, 0.9f, 0.9f)});
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_NE(input.GetTouch(0).fingerId, input.GetTouch(1).fingerId);
}

TEST_F(SdlInputTest, MouseEchoesOfTouchesAreIgnored) {
    // The echo lies at the same spot as the finger, the window's middle. Counted as a mouse press
    // too, one tap would act twice.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Button(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input.TouchCount(), 1);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlInputTest, ClickWithinOnePollIsDownThenUpWithPositions) {
    // The press at (100, 200) reads as x 200 and y (960 - 200) * 2 = 1520. The release waits a
    // frame and brings its own position along, so x turns to 220 only then.
    Frame({Button(SDL_MOUSEBUTTONDOWN, 100, 200), Button(SDL_MOUSEBUTTONUP, 110, 210)});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // The button counts as held in its press frame, although its release has already arrived.
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(input.MousePosition().x, 200);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 1520);
    Frame({});
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FLOAT_EQ(input.MousePosition().x, 220);
    Frame({});
    EXPECT_FALSE(input.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, HeldButtonStaysHeldWithoutNewPresses) {
    Frame({Button(SDL_MOUSEBUTTONDOWN, 10, 10)});
    Frame({});
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(SdlInputTest, HighDensityWindowsScalePointsToPixels) {
    // Mouse events come in points, so they are scaled before the canvas mapping: 135 points are
    // 270 pixels and 540 units; 240 points are 480 pixels down, 480 from the bottom, and so 960
    // units.
    input.SetPixelsPerPoint(2, 2);
    Frame({Button(SDL_MOUSEBUTTONDOWN, 135, 240)});
    EXPECT_FLOAT_EQ(input.MousePosition().x, 540);
    EXPECT_FLOAT_EQ(input.MousePosition().y, 960);
}

TEST_F(SdlInputTest, KeysGoDownForOneFrameAndRepeatsDoNotCount) {
    // Escape comes only as a repeat and must not count, while the two real presses around it in
    // the same poll both do.
    Frame({KeyDown(SDLK_SPACE), KeyDown(SDLK_ESCAPE, 1), KeyDown(SDLK_RETURN)});
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKeyDown(Key::Return));
    EXPECT_FALSE(input.GetKeyDown(Key::Escape));
    Frame({KeyDown(SDLK_SPACE, 1)});
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    // Android's back button is read as Escape.
    Frame({KeyDown(SDLK_AC_BACK)});
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
}

// The wheel counts its notches for one frame, away from the player positive whatever the system's
// natural scrolling; Control is held from its press to its release; list keys repeat while held.
TEST_F(SdlInputTest, WheelNotchesControlHeldAndRepeatingListKeys) {
    // Notches within one poll add up: 1 + 2 = 3.
    Frame({Wheel(1), Wheel(2)});
    EXPECT_FLOAT_EQ(input.WheelDelta(), 3);
    // A flipped event reports the turn with its sign reversed, so 1 is read as -1.
    Frame({Wheel(1, SDL_MOUSEWHEEL_FLIPPED)});
    EXPECT_FLOAT_EQ(input.WheelDelta(), -1);
    Frame({});
    EXPECT_FLOAT_EQ(input.WheelDelta(), 0);
    Frame({Wheel(1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)});
    EXPECT_FLOAT_EQ(input.WheelDelta(), 0);

    Frame({KeyDown(SDLK_LCTRL)});
    EXPECT_TRUE(input.GetKey(Key::Control));
    Frame({});
    EXPECT_TRUE(input.GetKey(Key::Control));
    EXPECT_FALSE(input.GetKeyDown(Key::Control));
    Frame({KeyUp(SDLK_LCTRL)});
    EXPECT_FALSE(input.GetKey(Key::Control));

    Frame({KeyDown(SDLK_PAGEDOWN)});
    EXPECT_TRUE(input.GetKeyDown(Key::PageDown));
    // The repeat alone is enough for a list key, with no earlier press of Down; the same event for
    // Space below stays without effect.
    Frame({KeyDown(SDLK_DOWN, 1)});
    EXPECT_TRUE(input.GetKeyDown(Key::Down));
    Frame({KeyDown(SDLK_SPACE, 1)});
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
}

// The number keys of the top row and of the keypad are the same key; 0 is none of them; held, none repeats.
TEST_F(SdlInputTest, NumberKeysOfTheRowAndTheKeypad) {
    Frame({KeyDown(SDLK_1)});
    EXPECT_TRUE(input.GetKeyDown(Key::Digit1));
    EXPECT_FALSE(input.GetKeyDown(Key::Digit2));
    Frame({KeyDown(SDLK_KP_9)});
    EXPECT_TRUE(input.GetKeyDown(DigitKey(9)));
    EXPECT_FALSE(input.GetKeyDown(Key::Digit1));
    // Zero arrives last in the poll and must not disturb the 9 before it.
    Frame({KeyDown(SDLK_9), KeyDown(SDLK_0)});
    EXPECT_TRUE(input.GetKeyDown(Key::Digit9));
    Frame({KeyDown(SDLK_9, 1)});
    EXPECT_FALSE(input.GetKeyDown(Key::Digit9));
    Frame({KeyDown(SDLK_0)});
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(input.GetKeyDown(DigitKey(n))) << n;
}

}  // namespace
}  // namespace Cubiclove
