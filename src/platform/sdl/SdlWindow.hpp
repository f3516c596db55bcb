// The game's window: resizable, windowed or full screen.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Cubiclove {

class SdlWindow {
public:
    struct Settings {
        std::string title = "칸막이 사이";
        int width = 540;
        int height = 960;
        // Full screen at the desktop's resolution; the canvas is letterboxed into it.
        bool fullscreen = false;
    };

    // Nothing (and an error line) when SDL's video could not make a window.
    static std::unique_ptr<SdlWindow> Create(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window; }
    // Size in window points, as mouse events report positions.
    void PointSize(int& w, int& h) const;

private:
    explicit SdlWindow(SDL_Window* w) : window(w) {}
    SDL_Window* window;
};

}  // namespace Cubiclove
