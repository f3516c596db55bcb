// CPU time of real play in the window backend (offscreen driver), per second of play, for the views a
// player sits on: a narration line typed out, the heroine idle on a typed line, the heroine while her
// line types, the system menu open over her line and over a narration line, the title. Each is played for a
// few seconds of real time through the game's own frame loop, at 540 x 960 and 1080 x 1920, with each
// renderer SDL offers.
//
//   SDL_VIDEODRIVER=offscreen build/release/bench/cubiclove_bench --benchmark_filter=Play
//
// CUBICLOVE_PLAY_SECONDS sets the seconds each run plays (3 by default). Counters: cpu_% is process CPU
// time over wall time (100 = one core), drawn/s the frames drawn and presented, frames/s the frames run.
#include <benchmark/benchmark.h>

#include "QuietLog.hpp"

#ifdef CUBICLOVE_HAVE_SDL

#include <SDL2/SDL.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "game/GameManager.hpp"
#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double PlaySeconds() {
    const char* text = std::getenv("CUBICLOVE_PLAY_SECONDS");
    const double s = text ? std::atof(text) : 0.0;
    return s > 0 ? s : 3.0;
}

// A game in its real frame loop: real clock, window input, frames only when something changed.
struct PlayGame {
    PlayGame(const std::string& rendererName, int w, int h, const std::filesystem::path& prefs) {
        // Offscreen unless told otherwise (SDL_VIDEODRIVER=x11 under Xvfb measures a real window).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlGameOptions options;
        options.prefsFile = prefs;
        options.windowWidth = w;
        options.windowHeight = h;
        options.vsync = false;
        options.sound = false;
        options.seed = 1;
        options.renderer = rendererName;
        game = std::make_unique<SdlGame>(options);
        if (!game->Ok()) return;
        game->BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    }
    bool Ok() const { return game && game->Ok() && refs.dialogueManager; }

    QuietLog quiet;
    LogScope logScope{quiet};
    std::unique_ptr<SdlGame> game;
    GameSceneRefs refs;
};

// 세라's first line, and a narration line before it.
constexpr const char* HeroineLine = "d1_02";
constexpr const char* NarrationLine = "d1_01";

enum class View { Narration, HeroineIdle, HeroineTyping, Menu, MenuOverNarration, Title };

void PlayView(benchmark::State& state, const std::string& rendererName, View view) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const auto prefs = std::filesystem::temp_directory_path() / "cubiclove-play-bench.json";
    std::error_code ec;
    std::filesystem::remove(prefs, ec);
    if (view == View::Title) {
        // The first day writes the automatic slot; with a save the next game opens on the title.
        PlayGame first(rendererName, w, h, prefs);
        if (first.Ok()) first.game->RunFor(0.1);
    }
    PlayGame play(rendererName, w, h, prefs);
    if (!play.Ok()) return state.SkipWithError("no offscreen game");
    if (play.game->Renderer().Name() != rendererName)
        return state.SkipWithError(("renderer is " + play.game->Renderer().Name()).c_str());
    SdlGame& game = *play.game;
    DialogueManager& dialogue = *play.refs.dialogueManager;
    // Past the opening fades.
    game.RunFor(1.5);
    switch (view) {
        case View::Narration:
        case View::MenuOverNarration:
            dialogue.GoToNode(NarrationLine);
            dialogue.Advance();
            if (view == View::MenuOverNarration) play.refs.gameManager->ShowSystemMenu();
            break;
        case View::HeroineIdle:
        case View::Menu:
            dialogue.GoToNode(HeroineLine);
            game.RunFor(1.0);
            if (dialogue.IsTyping()) dialogue.Advance();
            if (view == View::Menu) play.refs.gameManager->ShowSystemMenu();
            break;
        case View::HeroineTyping:
        case View::Title:
            break;
    }
    // Her first appearance shows the touch hint for a few seconds; the steady view comes after it.
    const bool heroine = view == View::HeroineIdle || view == View::HeroineTyping || view == View::Menu;
    game.RunFor(heroine ? 4.0 : 1.0);

    const double seconds = PlaySeconds();
    for (auto _ : state) {
        const SdlGame::FrameLog before = game.Frames();
        const double wall0 = WallSeconds(), cpu0 = CpuSeconds();
        if (view == View::HeroineTyping) {
            // Her line again and again: it fades her in and types, as each of her lines does.
            while (WallSeconds() - wall0 < seconds) {
                dialogue.GoToNode(HeroineLine);
                game.RunFor(std::min(1.0, seconds - (WallSeconds() - wall0)));
            }
        } else {
            game.RunFor(seconds);
        }
        const double wall = WallSeconds() - wall0, cpu = CpuSeconds() - cpu0;
        state.SetIterationTime(wall);
        const SdlGame::FrameLog& after = game.Frames();
        state.counters["cpu_%"] = 100.0 * cpu / wall;
        state.counters["drawn/s"] = static_cast<double>(after.framesDrawn - before.framesDrawn) / wall;
        state.counters["frames/s"] = static_cast<double>(after.framesRun - before.framesRun) / wall;
    }
    std::filesystem::remove(prefs, ec);
}

struct Registrar {
    Registrar() {
        const std::pair<const char*, View> views[] = {{"Narration", View::Narration},
                                                      {"HeroineIdle", View::HeroineIdle},
                                                      {"HeroineTyping", View::HeroineTyping},
                                                      {"Menu", View::Menu},
                                                      {"MenuOverNarration", View::MenuOverNarration},
                                                      {"Title", View::Title}};
        for (const char* rendererName : {"software", "opengl", "opengles2"})
            for (const auto& [viewName, view] : views)
                benchmark::RegisterBenchmark(
                    (std::string("BM_Play/") + viewName + "/" + rendererName).c_str(),
                    [name = std::string(rendererName), v = view](benchmark::State& s) {
                        PlayView(s, name, v);
                    })
                    ->Args({540, 960})
                    ->Args({1080, 1920})
                    ->Iterations(1)
                    ->Repetitions(3)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
    }
};
const Registrar registrar;

}  // namespace
}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
