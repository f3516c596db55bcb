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
};

// The smallest frame step a run takes: below it a second of game time is too many frames to run, and
// the clock's sums stop moving.
inline constexpr double MinFrameStep = 1e-4;
// A finite step of at least MinFrameStep seconds.
bool ValidFrameStep(double dt);

// Parses "YYYY-MM-DDTHH:MM"; nothing when the text is not such a moment.
std::optional<LocalTime> ParseLocalTime(const std::string& text);

// How the script is read. Whole: every line before the game starts, so a bad line stops the run before
// it plays (a script file). AsItComes: each line is played as soon as it has been read and the output is
// flushed after it, so a program can send a command and read what it printed before sending the next
// (standard input); a bad line is reported when it comes and ends the run there.
enum class ScriptReading { Whole, AsItComes };

// Runs the script to its end or to quit. 0 then; 2 when a script line cannot be read or the frame step
// is not valid (err names it).
int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
                ScriptReading reading = ScriptReading::Whole);

}  // namespace Cubiclove
