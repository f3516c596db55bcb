// The game on SDL: window, drawing, input, sound, assets and preferences around one scene, and the
// frame loop that drives it; or, scripted, frames stepped one by one for screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Application.hpp"
#include "platform/Clock.hpp"
#include "platform/FontArrival.hpp"
#include "platform/Platform.hpp"
#include "platform/Random.hpp"
#include "platform/ScriptHost.hpp"
#include "platform/headless/HeadlessInput.hpp"
#include "platform/sdl/SdlClock.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTextLayout.hpp"

struct SDL_Renderer;

namespace Cubiclove {

class FilePreferenceStore;
class FileResourceStore;
class Scene;
class SdlAssetDecoder;
class SdlAudio;
class SdlInput;
class SdlWindow;

struct SdlGameOptions {
    // The assets folder: Resources/ (the resource store), Fonts/, Data/ (the data folder).
    std::filesystem::path assetsDir = CUBICLOVE_ASSETS_DIR;
    // The preference store's file; empty for DefaultPrefsFile().
    std::filesystem::path prefsFile;
    // Opens the preference store on that file; unset for a plain FilePreferenceStore. A platform
    // whose files do not outlive the process gives a store that also keeps them elsewhere.
    std::function<std::unique_ptr<FilePreferenceStore>(const std::filesystem::path&)> openPrefs;
    // The way saves leave and enter the device; unset for files beside the store.
    std::function<std::unique_ptr<SaveTransfer>(const std::filesystem::path&)> openTransfer;
    // The platform's speech service; unset for none (the voice setting then says it cannot be used).
    std::function<std::unique_ptr<Speech>()> openSpeech;
    // The screen's copy for a screen reader (the page's mirror); none on a desktop window. Not owned.
    ScreenMirror* mirror = nullptr;
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool vsync = true;
    // The renderer: "auto", "software" or an SDL render driver; empty for CUBICLOVE_RENDERER, then
    // SDL_RENDER_DRIVER, then auto.
    std::string renderer;
    // Off: no sound device is opened; clips still load and channels keep their state, silently.
    bool sound = true;
    // The assets arrive after the start (a browser page still fetching its data): the constructor
    // opens only the window, the drawing device and the sound, and OpenAssets() the rest.
    bool assetsLater = false;
    // Scripted: every RunFrame advances game and real time by scriptDt, input comes only from
    // ScriptInput(), and the window's own input is dropped.
    bool scripted = false;
    // The system asks for less motion (--reduced-motion; in a browser, prefers-reduced-motion).
    bool reducedMotion = false;
    double scriptDt = 1.0 / 60.0;
    // The random seed; a fresh one per run when unset.
    std::optional<std::uint32_t> seed;
    // Scripted runs only: the local clock starts here and runs on with game time.
    std::optional<LocalTime> now;

    // Reads "WxH" (as in --window 720x1280); false for anything else or a side below 1.
    static bool ParseWindowSize(std::string_view text, int& width, int& height);
};

class SdlGame : public ScriptHost {
public:
    // The normal frame rate, and the slower beat of frames while only idle motion moves.
    static constexpr double FrameTarget = 1.0 / 60.0;
    // The ambient beat: her breath, sway, hair and blinks are sampled this often; each frame of it
    // draws only what moved (SdlRenderer).
    static constexpr double IdleBeat = 1.0 / 20.0;

    struct FrameLog {
        std::uint64_t framesRun = 0;
        std::uint64_t framesDrawn = 0;
        std::uint64_t framesPresented = 0;
        // Seconds of SDL's performance counter at the latest presents, oldest first.
        std::vector<double> presentTimes;
    };

    // Opens everything (with assetsLater, all but what needs the assets). On failure Ok() is false and
    // the log has one error line saying why.
    explicit SdlGame(SdlGameOptions options);
    ~SdlGame() override;
    SdlGame(const SdlGame&) = delete;
    SdlGame& operator=(const SdlGame&) = delete;

    bool Ok() const { return ok; }
    // With assetsLater, once the assets are in place: opens the fonts, the resource store, the
    // preferences and the scene's services; Ok() says how it went. False, and nothing done, when the
    // window or its drawing device did not open.
    bool OpenAssets();

    // Builds the scene with the given builder (the services are installed), then starts it.
    void BuildScene(const std::function<void(Scene&)>& build);
    // Frames until the game or the window asks to quit. 0 then; 1 when the game could not open.
    // Between frames the loop sleeps in SDL's event wait until the next input or until the scene
    // needs its next frame: at once for input, at the normal rate while anything but idle motion
    // moves, at the idle beat while only idle motion does, at a timed wait's end, or never.
    int Run();
    // Plays as Run does for this many seconds of real time, then returns.
    void RunFor(double seconds);
    // One frame: events and input, the scene's frame, drawing and presenting what changed.
    void RunFrame();
    const FrameLog& Frames() const { return frameLog; }
    // For a loop that the platform paces (the browser's animation frames): whether a frame is due
    // now, lastFrameStart being SDL's performance counter at the start of the last RunFrame.
    bool FrameDueSince(std::uint64_t lastFrameStart) const;
    // Draws the scene as it stands and writes the picture to a PNG file.
    bool SaveScreenshot(const std::filesystem::path& file);
    bool QuitRequested() const override { return app.QuitRequested(); }

    // Scripted runs: the input the next RunFrame sees (cleared after it) and the stepped clock.
    HeadlessInput& ScriptInput() override { return scriptInput; }
    double GameTime() const override { return steppedClock.GameTime(); }
    // A scripted play waits at each frame's end for a save handed to the store's writer thread, so it
    // sees the save done, or failed, in the frame that made it.
    void Frame() override;
    SteppedClock& ScriptClock() { return steppedClock; }

    // The parts of an open game; only while Ok().
    Scene& GetScene() { return *scene; }
    const PlatformServices& InstalledServices() const { return services; }
    SdlRenderer& Renderer() { return *renderer; }
    SdlAudio& Sound() { return *audio; }
    FilePreferenceStore& Prefs() { return *prefs; }
    Random& GetRandom() { return random; }

    // $XDG_DATA_HOME/cubiclove/prefs.json, else ~/.local/share/cubiclove/prefs.json, else SDL's
    // preference folder for the game.
    static std::filesystem::path DefaultPrefsFile();

private:
    void PollEvents();
    // Seconds after the frame's start at which the next frame is due; infinity for none.
    double NextFrameDue(std::uint64_t frameStart) const;
    // Sleeps until the next frame is due; false when limit (seconds after the frame's start) comes first,
    // and the run is over.
    bool WaitForNextFrame(std::uint64_t frameStart, double limit);
    void Play(double seconds);
    SdlRenderer::Settings RenderSettings() const;

    SdlGameOptions options;
    bool ok = false;
    bool sdlVideo = false;
    std::unique_ptr<SdlWindow> window;
    // The drawing device until OpenAssets puts the renderer over it.
    SDL_Renderer* device = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlInput> input;
    HeadlessInput scriptInput;
    std::unique_ptr<SdlAudio> audio;
    std::unique_ptr<SdlAssetDecoder> decoder;
    std::unique_ptr<FileResourceStore> resources;
    std::unique_ptr<FilePreferenceStore> prefs;
    std::unique_ptr<SdlTextLayout> textLayout;
    std::unique_ptr<SaveTransfer> transfer;
    std::unique_ptr<Speech> speech;
    SdlClock realClock;
    SteppedClock steppedClock;
    Random random;
    FlagApplication app;
    PlatformServices services;
    std::optional<ServicesScope> scope;
    std::unique_ptr<Scene> scene;
    FrameLog frameLog;
    bool lastFrameDrawn = false;
    // The fonts' generation the last frame was drawn under.
    std::uint64_t fontGeneration = FontGeneration();
    // Seconds slept on purpose since the last frame.
    double rested = 0;
};

}  // namespace Cubiclove
