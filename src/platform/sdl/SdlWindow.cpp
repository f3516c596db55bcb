// Opening and closing the SDL window.
#include "platform/sdl/SdlWindow.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/Log.hpp"

namespace Cubiclove {

// Expects SDL's video to be started already. A width or height below 1 is raised to 1.
std::unique_ptr<SdlWindow> SdlWindow::Create(const Settings& settings) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!w) {
        LogError(std::string("[SDL] 창을 만들 수 없음: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w, 90, 160);
    // The constructor is private, out of make_unique's reach, hence the plain new.
    return std::unique_ptr<SdlWindow>(new SdlWindow(w));
}

SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window);
}

// On a high-density display this can be smaller than the number of pixels drawn, so it suits mouse
// positions, not render sizes.
void SdlWindow::PointSize(int& w, int& h) const {
    SDL_GetWindowSize(window, &w, &h);
}

}  // namespace Cubiclove
