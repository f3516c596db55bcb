// Starting the game in a window, for play or for a scripted run with a screenshot.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/HeadlessRunner.hpp"

namespace Cubiclove {

struct LaunchOptions {
    std::string assets;
    std::string prefs;
    std::string story = "story.json";
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    // Empty: CUBICLOVE_RENDERER, then SDL_RENDER_DRIVER, then chosen by what the machine can do.
    std::string renderer;
    bool reducedMotion = false;
};

// Plays until the window closes or the game quits; non-zero when no window or renderer could be had.
int LaunchGame(const LaunchOptions& options);
// Plays a script on the window backend and writes a PNG of the last frame when screenshot is given.
int RunScriptInWindow(const LaunchOptions& options, const HeadlessOptions& script, std::istream& in,
                      const std::string& screenshot, std::ostream& out, std::ostream& err);

}  // namespace Cubiclove
