// What the screen mirror adds to a frame (headless, the shipped story): a frame of a line that stands and
// of the open system menu, with the mirror told and without one.
#include <benchmark/benchmark.h>

#include "QuietLog.hpp"

#include <memory>

#include "game/GameManager.hpp"
#include "game/HeadlessGame.hpp"
#include "platform/Log.hpp"
#include "platform/headless/HeadlessScreenMirror.hpp"

namespace Cubiclove {
namespace {

// range(0): 1 with the mirror, 0 without; range(1): 1 with the system menu open.
void BM_FrameWithMirror(benchmark::State& state) {
    QuietLog quiet;
    LogScope scope{quiet};
    HeadlessOptions options;
    options.assets = CUBICLOVE_ASSETS_DIR;
    options.screenMirror = state.range(0) != 0;
    HeadlessGame game(options, quiet, HeadlessGame::Prefs::InMemory);
    for (int i = 0; i < 180; ++i) game.Frame();
    if (state.range(1) != 0) {
        game.Refs().gameManager->ShowSystemMenu();
        for (int i = 0; i < 60; ++i) game.Frame();
    }
    const auto lists = game.Mirror().entryLists;
    for (auto _ : state) game.Frame();
    // Told only when something changed: a screen that stands tells nothing.
    state.counters["lists"] = static_cast<double>(game.Mirror().entryLists - lists);
}
BENCHMARK(BM_FrameWithMirror)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Cubiclove
