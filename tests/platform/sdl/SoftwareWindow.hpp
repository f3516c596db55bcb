// The offscreen window the SDL pixel tests draw in: SDL's own rasteriser, which draws the same pixels on
// every machine (GL drivers do not), shown without a GL texture so that no GL driver is loaded, and no
// sound device. Each test sets the rest of the game's options itself.
#pragma once

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/sdl/SdlGame.hpp"

namespace Cubiclove {

inline SdlGameOptions SoftwareWindowOptions(int width = 540, int height = 960) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SdlGameOptions options;
    options.windowWidth = width;
    options.windowHeight = height;
    options.scripted = true;
    options.vsync = false;
    options.sound = false;
    return options;
}

}  // namespace Cubiclove
