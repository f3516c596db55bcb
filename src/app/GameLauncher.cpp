// Starting the game on the SDL backend: free play, or a script with a screenshot of the last frame.
#include "app/GameLauncher.hpp"

#include <iostream>

#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "tools/PrintingLog.hpp"
#include "tools/ScriptPlayer.hpp"
#ifdef CUBICLOVE_HAVE_SPEECHD
#include "platform/speechd/SpeechDispatcher.hpp"
#endif

namespace Cubiclove {
namespace {

// Maps the options that play and scripted runs share. Empty paths are not copied, so the defaults
// of SdlGameOptions stay in force; the script, seed, clock, vsync and sound fields are left for
// RunScriptInWindow to set.
SdlGameOptions ToSdl(const LaunchOptions& o) {
    SdlGameOptions s;
    if (!o.assets.empty()) s.assetsDir = o.assets;
    if (!o.prefs.empty()) s.prefsFile = o.prefs;
    s.windowWidth = o.windowWidth;
    s.windowHeight = o.windowHeight;
    s.fullscreen = o.fullscreen;
    s.renderer = o.renderer;
    s.reducedMotion = o.reducedMotion;
#ifdef CUBICLOVE_HAVE_SPEECHD
    // Only a factory is stored; the SpeechDispatcher is made when the factory is called.
    s.openSpeech = [] { return std::unique_ptr<Speech>(std::make_unique<SpeechDispatcher>()); };
#else
    // A build without speech-dispatcher still gets a callable factory, whose NoSpeech carries the
    // reason as text.
    s.openSpeech = [] {
        return std::unique_ptr<Speech>(
            std::make_unique<NoSpeech>("speech-dispatcher 없이 빌드되어 읽어 줄 수 없음"));
    };
#endif
    return s;
}

}  // namespace

int LaunchGame(const LaunchOptions& options) {
    SdlGame game(ToSdl(options));
    // Tested before BuildScene, so no scene is built on a game that failed to start.
    if (!game.Ok()) return 1;
    SceneSettings settings;
    settings.startStoryFile = options.story;
    game.BuildScene([&](Scene& scene) { SceneBuilder::Build(scene, settings); });
    return game.Run();
}

int RunScriptInWindow(const LaunchOptions& options, const HeadlessOptions& script, std::istream& in,
                      const std::string& screenshot, std::ostream& out, std::ostream& err) {
    // The whole script is read before the window opens, so a script that cannot be read returns 2
    // without one appearing.
    const auto commands = ReadScript(in, err);
    if (!commands) return 2;
    PrintingLog printing(out);
    // Set up before SdlGame is constructed so that its start-up lines are printed too, and, being
    // declared first, torn down after the game.
    LogScope logScope(printing);
    SdlGameOptions sdl = ToSdl(options);
    sdl.scripted = true;
    // The frame step, seed and clock come from the script's options, replacing whatever defaults
    // ToSdl left in place.
    sdl.scriptDt = script.dt;
    sdl.seed = script.seed;
    sdl.now = script.now;
    sdl.vsync = false;
    // A scripted run never needs a sound device, and one that is missing would only add noise.
    sdl.sound = false;
    SdlGame game(sdl);
    if (!game.Ok()) return 1;
    SceneSettings settings;
    settings.startStoryFile = options.story;
    GameSceneRefs refs;
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene, settings); });
    // Must follow BuildScene, which fills refs.
    ScriptPlayer player(game, refs, out);
    // Stops at the first command for which Run returns false; the screenshot below is still taken,
    // of the last frame reached.
    for (const auto& c : *commands)
        if (!player.Run(c)) break;
    if (!screenshot.empty() && !game.SaveScreenshot(screenshot)) {
        err << "could not write the screenshot: " << screenshot << '\n';
        return 1;
    }
    return 0;
}

}  // namespace Cubiclove
