// Scripted play without a window: reads player actions a line each and prints the game's log.
#pragma once

#include <iosfwd>

#include "game/HeadlessOptions.hpp"

namespace Cubiclove {

// Runs the script to its end or to quit. 0 then; 2 when a script line cannot be read or the frame step
// is not valid (err names it).
int RunHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
