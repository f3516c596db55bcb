// Scripted play without a window: reads player actions a line each and prints the game's log.
#pragma once

#include <iosfwd>

#include "game/HeadlessOptions.hpp"

namespace Cubiclove {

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
