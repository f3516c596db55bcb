// Frame steps from SDL's performance counter; the local clock from the C library.
#include "platform/sdl/SdlClock.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <ctime>

namespace Cubiclove {

// Derives game time and the frame step from counter readings between Ticks, both scaled by
// timeScale, while RealTime runs unscaled from construction.
SdlClock::SdlClock()
    : start(SDL_GetPerformanceCounter()),
      last(start),
      frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {}

double SdlClock::RealTime() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
}

void SdlClock::Tick(double rested) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double measured = ticked ? static_cast<double>(now - last) / frequency : 0.0;
    ticked = true;
    last = now;
    // A rest longer than the measured frame would make busy negative.
    rested = std::clamp(rested, 0.0, measured);
    const double busy = std::clamp(measured - rested, 0.0, MaxStep);
    gameTime += (busy + rested) * timeScale;
    // With 0.51 s measured and 0.5 rested, busy is 0.01: game time gains 0.51, the step only 1/30.
    // Unrested, 0.5 s counts as 0.1 in both.
    const double step = rested > 0 ? std::min(busy + rested, std::max(busy, MaxRestedStep)) : busy;
    deltaTime = static_cast<float>(step * timeScale);
}

LocalTime SdlClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min};
}

}  // namespace Cubiclove
