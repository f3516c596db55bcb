// Scripted play without a window: reads player actions a line each and prints the game's log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/Clock.hpp"

namespace Cubiclove {

struct HeadlessOptions {
    std::filesystem::path assets;
    // Nothing: a fresh temporary store, removed at exit.
    std::optional<std::filesystem::path> prefs;
    std::string story = "story.json";
    std::uint32_t seed = 1;
    std::optional<LocalTime> now;
    double dt = 1.0 / 60.0;
    // Starts as a system that asks for less motion does.
    bool reducedMotion = false;
};

// The smallest frame step a run takes: below it a second of game time is too many frames to run, and
// the clock's sums stop moving.
inline constexpr double MinFrameStep = 1e-4;
// A finite step of at least MinFrameStep seconds.
bool ValidFrameStep(double dt);

// Parses "YYYY-MM-DDTHH:MM"; nothing when the text is not such a moment.
std::optional<LocalTime> ParseLocalTime(const std::string& text);

// Runs the script to its end or to quit. 0 then; 2 when a script line cannot be read or the frame step
// is not valid (err names it).
int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
