// Time of one drawn frame while a line types over an event picture on the SDL backend (offscreen, software
// renderer unless SDL_RENDER_DRIVER says otherwise), with the game's shade under the box and without it:
// the shade must add no frame longer than the story's own.
#include <benchmark/benchmark.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <filesystem>

#include "OffscreenSdlGame.hpp"
#include "presentation/PictureShade.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// The true ending's picture with 세라: the office floor, light, runs on under the box.
constexpr const char* PictureLine = "ending_true_sera_18";

void BM_SdlFrameTypingOverPicture(benchmark::State& state) {
    OffscreenSdlGame bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           std::filesystem::temp_directory_path() / "cubiclove-sdl-shade-bench.json");
    if (!bench.Ok() || !bench.refs.pictureShade) return state.SkipWithError("no offscreen game");
    bench.refs.pictureShade->SetEnabled(state.range(2) != 0);
    // The picture faded in, untimed, each time its line starts typing again.
    const auto toLine = [&] {
        bench.refs.dialogueManager->GoToNode(PictureLine);
        for (int i = 0; i < 45; ++i) bench.game->RunFrame();
    };
    toLine();
    for (auto _ : state) {
        if (!bench.refs.dialogueManager->IsTyping()) {
            state.PauseTiming();
            toLine();
            state.ResumeTiming();
        }
        bench.game->RunFrame();
    }
}

// Window sizes: the default window and the canvas at full size; the shade off, then on.
BENCHMARK(BM_SdlFrameTypingOverPicture)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
