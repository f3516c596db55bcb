// The game's clock on the SDL backend: frame steps measured with the performance counter.
#pragma once

#include <cstdint>

#include "platform/Clock.hpp"

namespace Cubiclove {

// Tick once at the start of every frame. Game time advances by the measured frame length, capped at
// MaxStep so that a stall (a dragged window, a breakpoint) does not throw every fade to its end. Time
// the loop chose to sleep (nothing to show until an input or a timed wait) is not a stall: game time
// takes it whole, so timed waits end when they should, while the frame's step stays one slow beat.
class SdlClock : public Clock {
public:
    static constexpr double MaxStep = 0.1;

    SdlClock();

    double GameTime() const override { return gameTime; }
    float DeltaTime() const override { return deltaTime; }
    double RealTime() const override;
    LocalTime Now() const override;

    // Measures the time since the previous tick, of which rested seconds were slept on purpose; the
    // first tick has a step of 0.
    void Tick(double rested = 0);
    // The longest frame step after a sleep.
    static constexpr double MaxRestedStep = 1.0 / 30.0;

    double timeScale = 1.0;

private:
    std::uint64_t start = 0;
    std::uint64_t last = 0;
    double frequency = 1;
    double gameTime = 0;
    float deltaTime = 0;
    bool ticked = false;
};

}  // namespace Cubiclove
