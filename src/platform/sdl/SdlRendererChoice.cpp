// Probing for a graphics device and a hardware GL, and making the renderer that was chosen.
#include "platform/sdl/SdlRendererChoice.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

constexpr unsigned GlRendererString = 0x1F01;  // GL_RENDERER

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A machine with no graphics device node at all has only a software GL: skip loading GL to find that
// out. Elsewhere (other systems, or a device that is there) the GL itself is asked.
bool MayHaveGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("render") || name.starts_with("card")) return true;
    }
    return std::filesystem::exists("/dev/nvidia0", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

int DriverIndex(std::string_view wanted) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && wanted == info.name) return i;
    }
    return -1;
}

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // Without this hint SDL would show the software renderer's pixels through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_SOFTWARE);
    if (!r) {
        // A window system without a plain framebuffer: let SDL show it as it can.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        r = SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_SOFTWARE);
    }
    return r;
}

// The GL renderer string of a renderer that draws with GL; empty for any other.
std::string GlRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return {};
    const std::string_view driver = info.name;
    if (!driver.starts_with("opengl")) return {};
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* text = getString(GlRendererString);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

SDL_Renderer* CreateAuto(SDL_Window* window, bool vsync) {
    if (!MayHaveGraphicsDevice()) return CreateSoftware(window);
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (r) {
        const std::string gl = GlRendererName(r);
        if (!IsSoftwareRasteriser(gl)) return r;
        LogInfo("[SDL] GL이 소프트웨어 래스터라이저라 소프트웨어 렌더러로 그린다 (" + gl + ")");
        SDL_DestroyRenderer(r);
    }
    return CreateSoftware(window);
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader", "lavapipe"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

std::string RendererChoice(std::string_view given) {
    if (!given.empty()) return std::string(given);
    if (const char* env = std::getenv("CUBICLOVE_RENDERER"); env && *env) return env;
    if (const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER); hint && *hint) return hint;
    return "auto";
}

SDL_Renderer* CreateRendererByCapability(SDL_Window* window, std::string_view given, bool vsync) {
    const std::string choice = Lower(RendererChoice(given));
    SDL_Renderer* r = nullptr;
    if (choice == "software") {
        r = CreateSoftware(window);
    } else if (choice != "auto") {
        const int index = DriverIndex(choice);
        Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (index >= 0) r = SDL_CreateRenderer(window, index, flags);
        if (!r)
            LogWarning("[SDL] 렌더러 '" + choice + "'를 쓸 수 없어 알맞은 것을 고른다" +
                       (index >= 0 ? std::string(" (") + SDL_GetError() + ")" : std::string()));
    }
    if (!r) r = CreateAuto(window, vsync);
    if (!r) r = SDL_CreateRenderer(window, -1, 0);
    if (!r) {
        LogError(std::string("[SDL] 화면을 그릴 렌더러가 없음: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) == 0 && info.name) LogInfo(std::string("[SDL] 렌더러: ") + info.name);
    return r;
}

}  // namespace Cubiclove
