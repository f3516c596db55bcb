// Time of one drawn frame of the real scene on the SDL backend (offscreen, software renderer unless
// SDL_RENDER_DRIVER says otherwise): while 세라's line types, and once it stands typed with only her
// breath and blinks moving.
#include <benchmark/benchmark.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <filesystem>

#include "OffscreenSdlGame.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

constexpr const char* HeroineLine = OffscreenSdlGame::HeroineLine;

// 세라's line, her picture faded in, typing.
struct BenchGame : OffscreenSdlGame {
    explicit BenchGame(const benchmark::State& state)
        : OffscreenSdlGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           std::filesystem::temp_directory_path() / "cubiclove-sdl-frame-bench.json") {
        ShowHeroineLine(false);
    }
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
