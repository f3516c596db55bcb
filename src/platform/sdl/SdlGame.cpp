// Opening the SDL backend, installing its services, and the frame loop.
#include "platform/sdl/SdlGame.hpp"

#include <cstdlib>
#include <string_view>

#include <SDL2/SDL.h>

#include <charconv>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "platform/FontArrival.hpp"
#include "platform/Log.hpp"
#include "platform/file/AssetsFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/file/FolderSaveTransfer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlAssetDecoder.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTextLayout.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/sdl/SdlTextureCache.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace Cubiclove {
namespace {

constexpr Uint32 SdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
constexpr const char* NoSpeechReason = "이 기기에서는 대사를 읽어 줄 수 없음";

// A browser says whether its user asks for less motion; a desktop is asked on the command line.
bool SystemPrefersReducedMotion() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
               return typeof matchMedia == 'function' &&
                              matchMedia('(prefers-reduced-motion: reduce)').matches
                          ? 1
                          : 0;
           }) != 0;
#else
    return false;
#endif
}

bool ParseSide(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1;
}

std::uint32_t FreshSeed() {
    return std::random_device{}();
}

}  // namespace

bool SdlGameOptions::ParseWindowSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

std::filesystem::path SdlGame::DefaultPrefsFile() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "cubiclove" / "prefs.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "cubiclove" / "prefs.json";
    if (char* pref = SDL_GetPrefPath("cubiclove", "cubiclove")) {
        std::filesystem::path folder(pref);
        SDL_free(pref);
        return folder / "prefs.json";
    }
    return "prefs.json";
}

SdlGame::SdlGame(SdlGameOptions o)
    : options(std::move(o)), random(options.seed ? *options.seed : FreshSeed()) {
#ifdef __GLIBC__
    // Decoded pictures are megabytes that come and go: have them mapped and given back whole, rather
    // than left behind in the heap when the allocator's threshold drifts up.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    // A mouse stays a mouse; touches are read as touches, and their mouse echoes are dropped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
#ifdef __EMSCRIPTEN__
    // The page runs one frame per animation frame and returns to the browser after each: SDL need not
    // give the browser its turn by unwinding the stack in every present and delay. Only a save's wait
    // for the browser's commit unwinds, and no library function is on the stack then (the link leaves
    // the libraries out of the unwinding code, cmake/web-asyncify-remove.json).
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    if (SDL_InitSubSystem(SdlSystems) != 0) {
        LogError(std::string("[SDL] 화면을 열 수 없음: ") + SDL_GetError());
        return;
    }
    sdlVideo = true;
    // With no display SDL falls back to its offscreen driver on its own; a game to play needs a window
    // a person can see, so only a scripted run or an explicit choice of that driver may use it.
    const char* chosen = SDL_GetCurrentVideoDriver();
    if (!options.scripted && chosen && std::string_view(chosen) == "offscreen" &&
        !std::getenv("SDL_VIDEODRIVER")) {
        LogError("[SDL] 창을 띄울 화면이 없음 (DISPLAY 또는 WAYLAND_DISPLAY를 확인)");
        return;
    }
    SdlWindow::Settings windowSettings;
    windowSettings.width = options.windowWidth;
    windowSettings.height = options.windowHeight;
    windowSettings.fullscreen = options.fullscreen;
    window = SdlWindow::Create(windowSettings);
    if (!window) return;
    device = SdlRenderer::CreateDevice(*window, RenderSettings());
    if (!device) return;
    audio = std::make_unique<SdlAudio>(options.sound);
    if (!options.assetsLater) OpenAssets();
}

SdlRenderer::Settings SdlGame::RenderSettings() const {
    SdlRenderer::Settings renderSettings;
    renderSettings.vsync = options.vsync && !options.scripted;
    renderSettings.renderer = options.renderer;
    renderSettings.fontFolder = options.assetsDir / "Fonts";
    return renderSettings;
}

bool SdlGame::OpenAssets() {
    if (!device || ok) return ok;
    renderer = SdlRenderer::Adopt(std::exchange(device, nullptr), RenderSettings());
    CheckAssetsFolder(options.assetsDir);
    input = std::make_unique<SdlInput>(renderer->Viewport());
    decoder = std::make_unique<SdlAssetDecoder>(&renderer->Textures(), audio.get());
    resources = std::make_unique<FileResourceStore>(options.assetsDir / "Resources", *decoder);
    std::filesystem::path prefsFile = options.prefsFile.empty() ? DefaultPrefsFile() : options.prefsFile;
    std::error_code ec;
    if (prefsFile.has_parent_path()) std::filesystem::create_directories(prefsFile.parent_path(), ec);
    prefs =
        options.openPrefs ? options.openPrefs(prefsFile) : std::make_unique<FilePreferenceStore>(prefsFile);
    if (options.scripted) {
        if (options.now)
            steppedClock.SetNow(*options.now);
        else
            steppedClock.SetRealNow();
    }

    services.clock = options.scripted ? static_cast<Clock*>(&steppedClock) : &realClock;
    services.input = options.scripted ? static_cast<Input*>(&scriptInput) : input.get();
    services.random = &random;
    services.resources = resources.get();
    services.prefs = prefs.get();
    services.audio = audio.get();
    services.app = &app;
    transfer = options.openTransfer
                   ? options.openTransfer(prefsFile)
                   : std::make_unique<FolderSaveTransfer>(
                         prefsFile.has_parent_path() ? prefsFile.parent_path() : std::filesystem::path("."));
    services.transfer = transfer.get();
    speech = options.openSpeech ? options.openSpeech() : nullptr;
    if (!speech) speech = std::make_unique<NoSpeech>(NoSpeechReason);
    services.speech = speech.get();
    services.mirror = options.mirror;
    services.capture = renderer.get();
    services.dataFolder = options.assetsDir;
    services.prefersReducedMotion = options.reducedMotion || SystemPrefersReducedMotion();
    textLayout = std::make_unique<SdlTextLayout>(options.assetsDir / "Fonts");
    if (textLayout->Available()) services.textLayout = textLayout.get();
    scope.emplace(services);
    scene = std::make_unique<Scene>();
    ok = true;
    return true;
}

SdlGame::~SdlGame() {
    // The scene goes while its services are still in force; textures and clips before their owners.
    scene.reset();
    scope.reset();
    speech.reset();
    resources.reset();
    prefs.reset();
    decoder.reset();
    audio.reset();
    input.reset();
    renderer.reset();
    if (device) SDL_DestroyRenderer(device);
    window.reset();
    if (sdlVideo) SDL_QuitSubSystem(SdlSystems);
}

void SdlGame::BuildScene(const std::function<void(Scene&)>& build) {
    if (!ok) return;
    if (build) build(*scene);
    scene->Start();
}

void SdlGame::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                app.Quit();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
                prefs->Flush();
                break;
            default:
                break;
        }
        renderer->HandleEvent(event);
        if (!options.scripted) input->HandleEvent(event);
    }
}

void SdlGame::Frame() {
    RunFrame();
    if (options.scripted)
        if (PreferenceStore* store = Services().prefs) store->WaitForWrites();
}

void SdlGame::RunFrame() {
    if (!ok) return;
    renderer->UpdateViewport();
    int pointsW = 0, pointsH = 0;
    window->PointSize(pointsW, pointsH);
    const CanvasViewport& view = renderer->Viewport();
    if (pointsW > 0 && pointsH > 0)
        input->SetPixelsPerPoint(static_cast<float>(view.TargetWidth()) / static_cast<float>(pointsW),
                                 static_cast<float>(view.TargetHeight()) / static_cast<float>(pointsH));
    input->BeginFrame();
    PollEvents();
    if (options.scripted)
        steppedClock.Step(options.scriptDt);
    else
        realClock.Tick(rested);
    rested = 0;
    audio->Update();
    scene->RunFrame();
    if (services.mirror) services.mirror->EndFrame();
    // Other fonts (the full set has arrived): every label is laid out again, the whole frame drawn.
    if (fontGeneration != FontGeneration()) {
        fontGeneration = FontGeneration();
        renderer->RedrawAll();
    }
    lastFrameDrawn = renderer->Draw(*scene);
    const std::uint64_t presentedBefore = renderer->Counters().framesPresented;
    renderer->Present();
    ++frameLog.framesRun;
    frameLog.framesDrawn = renderer->Counters().framesDrawn;
    frameLog.framesPresented = renderer->Counters().framesPresented;
    // Once the first frame is up, the pictures it did not need decode in the background.
    if (frameLog.framesPresented == 1 && presentedBefore == 0 && !options.scripted)
        renderer->Textures().StartDecoding();
    if (frameLog.framesPresented != presentedBefore) {
        constexpr std::size_t Kept = 256;
        if (frameLog.presentTimes.size() >= Kept) frameLog.presentTimes.erase(frameLog.presentTimes.begin());
        frameLog.presentTimes.push_back(static_cast<double>(SDL_GetPerformanceCounter()) /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    if (options.scripted) scriptInput.EndFrame();
}

double SdlGame::NextFrameDue(std::uint64_t frameStart) const {
    constexpr double Never = std::numeric_limits<double>::infinity();
    const FrameDemand demand = scene->NextFrameDemand();
    double due = Never;
    if (demand.frame || input->HasHeldOver()) due = FrameTarget;
    // What moved in this frame may move in the next: an idle pose, or an animation of an update.
    if (demand.idleFrame || lastFrameDrawn) due = std::min(due, IdleBeat);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double sinceStart = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    if (demand.gameDeadline < Never && realClock.timeScale > 0) {
        const double left = (demand.gameDeadline - realClock.GameTime()) / realClock.timeScale;
        due = std::min(due, std::max(FrameTarget, left));
    }
    if (demand.realDeadline < Never)
        due = std::min(due, std::max(FrameTarget, demand.realDeadline - realClock.RealTime() + sinceStart));
    return due;
}

namespace {

// Any event but the mouse moving, and but the marker SDL leaves in the queue when it polls.
bool FrameWorthyEventPending() {
    const int all = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    const int motion = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    const int marker = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_POLLSENTINEL, SDL_POLLSENTINEL);
    return all > motion + marker;
}

}  // namespace

bool SdlGame::FrameDueSince(std::uint64_t lastFrameStart) const {
    if (!ok) return false;
    if (FrameWorthyEventPending() || fontGeneration != FontGeneration()) return true;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double since = static_cast<double>(SDL_GetPerformanceCounter() - lastFrameStart) / frequency;
    // A little early rather than a whole animation frame late.
    constexpr double Early = 0.004;
    return since + Early >= NextFrameDue(lastFrameStart);
}

// Sleeps in SDL's event wait, until limit seconds after the frame's start at the latest. An input
// brings the next frame at once, though never sooner than the normal rate after this one; the mouse
// merely moving brings none. Reaching the limit ends the run without another frame: a run that ran
// one frame more whenever less than the wait's grain was left spun frames in its last half millisecond.
bool SdlGame::WaitForNextFrame(std::uint64_t frameStart, double limit) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto since = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    };
    double due = NextFrameDue(frameStart);
    if (FrameWorthyEventPending()) due = std::min(due, FrameTarget);
    for (;;) {
        const double wake = std::min(due, limit);
        const double left = wake - since();
        if (app.QuitRequested()) return false;
        if (left < 0.0005) return due < limit;
        const int ms = std::isinf(left) ? -1 : static_cast<int>(std::min(std::ceil(left * 1000.0), 1e6));
        const std::uint64_t before = SDL_GetPerformanceCounter();
        const int got = ms < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, ms);
        rested += static_cast<double>(SDL_GetPerformanceCounter() - before) / frequency;
        if (!got) continue;
        if (FrameWorthyEventPending()) {
            due = std::min(due, FrameTarget);
            continue;
        }
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0)
            input->HandleEvent(event);
    }
}

void SdlGame::Play(double seconds) {
    if (!scene->Started()) scene->Start();
    // For measuring start-up: the run ends once the first frame has been presented.
    const char* exitAfterFirst = std::getenv("CUBICLOVE_EXIT_AFTER_FIRST_FRAME");
    const bool firstFrameOnly = exitAfterFirst && std::string_view(exitAfterFirst) == "1";
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const std::uint64_t begin = SDL_GetPerformanceCounter();
    const auto elapsed = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency; };
    while (!app.QuitRequested() && elapsed() < seconds) {
        const std::uint64_t start = SDL_GetPerformanceCounter();
        const double startedAt = elapsed();
        RunFrame();
        if (firstFrameOnly) {
            // The wall clock at the first present, for a script that noted when it started the game.
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(stderr, "first frame presented at %.6f\n",
                         std::chrono::duration<double>(now).count());
            break;
        }
        if (!options.scripted && !WaitForNextFrame(start, seconds - startedAt)) break;
    }
}

void SdlGame::RunFor(double seconds) {
    if (!ok) return;
    Play(seconds);
}

int SdlGame::Run() {
    if (!ok) return 1;
    Play(std::numeric_limits<double>::infinity());
    return 0;
}

bool SdlGame::SaveScreenshot(const std::filesystem::path& file) {
    if (!ok) return false;
    if (renderer->Draw(*scene)) renderer->Present();
    return renderer->SaveScreenshot(file);
}

}  // namespace Cubiclove
