// Choosing the SDL renderer by what the machine can do, or by the player's own choice.
#pragma once

#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace Cubiclove {

// The choice in force: the one given (a --renderer option), else the CUBICLOVE_RENDERER environment
// variable, else SDL's own SDL_RENDER_DRIVER, else "auto".
std::string RendererChoice(std::string_view given);

// "auto": a renderer on the graphics device when the machine has one and its GL is not a software
// rasteriser (llvmpipe and the like); otherwise SDL's software renderer with framebuffer acceleration
// off, which draws into the window without going through GL at all. "software" skips the probing; any
// other name asks SDL for that render driver, and falls back to "auto" with a warning when it has none.
// Null, with one error line, when no renderer can draw into the window.
SDL_Renderer* CreateRendererByCapability(SDL_Window* window, std::string_view choice, bool vsync);

// Whether a GL renderer string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace Cubiclove
