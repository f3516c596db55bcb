// Time of one drawn frame of the real scene on the SDL backend (offscreen, software renderer unless
// SDL_RENDER_DRIVER says otherwise): while 세라's line types, and once it stands typed with only her
// breath and blinks moving.
#include <benchmark/benchmark.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

class QuietLog : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

// 세라's first line of the shipped story.
constexpr const char* HeroineLine = "d1_02";

struct BenchGame {
    explicit BenchGame(const benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL's rasteriser, shown without a GL texture; the environment's SDL_RENDER_DRIVER wins over it.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        prefsFile = std::filesystem::temp_directory_path() / "cubiclove-sdl-frame-bench.json";
        std::error_code ec;
        std::filesystem::remove(prefsFile, ec);
        SdlGameOptions options;
        options.prefsFile = prefsFile;
        options.windowWidth = static_cast<int>(state.range(0));
        options.windowHeight = static_cast<int>(state.range(1));
        options.scripted = true;
        options.vsync = false;
        options.sound = false;
        options.seed = 1;
        options.now = LocalTime{2026, 12, 24, 9, 30};
        game = std::make_unique<SdlGame>(options);
        if (!game->Ok()) return;
        game->BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
        // Past the opening fade, then to her line with her picture faded in.
        for (int i = 0; i < 60; ++i) game->RunFrame();
        refs.dialogueManager->GoToNode(HeroineLine);
        for (int i = 0; i < 30; ++i) game->RunFrame();
    }
    ~BenchGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove(prefsFile, ec);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
    bool Ok() const { return game && game->Ok() && refs.dialogueManager; }

    QuietLog quiet;
    LogScope logScope{quiet};
    std::filesystem::path prefsFile;
    std::unique_ptr<SdlGame> game;
    GameSceneRefs refs;
};

void BM_SdlFrameWhileTyping(benchmark::State& state) {
    BenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    for (auto _ : state) {
        if (!bench.refs.dialogueManager->IsTyping()) {
            state.PauseTiming();
            bench.refs.dialogueManager->GoToNode(HeroineLine);
            state.ResumeTiming();
        }
        bench.game->RunFrame();
    }
}

void BM_SdlFrameIdle(benchmark::State& state) {
    BenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    bench.refs.dialogueManager->Advance();  // completes the line
    for (int i = 0; i < 30; ++i) bench.game->RunFrame();
    for (auto _ : state) bench.game->RunFrame();
}

// Window sizes: the tests' small phone window, the default window, and the canvas at full size.
BENCHMARK(BM_SdlFrameWhileTyping)
    ->Args({360, 640})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlFrameIdle)
    ->Args({360, 640})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
