// What the screen mirror adds to a frame (headless, the shipped story): a frame of a line that stands, of
// the open system menu and of the open settings with their sliders, with the mirror told and without one.
#include <benchmark/benchmark.h>

#include "QuietLog.hpp"

#include <memory>

#include "game/GameManager.hpp"
#include "game/HeadlessGame.hpp"
#include "platform/Log.hpp"
#include "platform/headless/HeadlessScreenMirror.hpp"
#include "screens/SettingsPanel.hpp"

namespace Cubiclove {
namespace {

// range(0): 1 with the mirror, 0 without; range(1): 1 with the system menu open, 2 with the settings.
void BM_FrameWithMirror(benchmark::State& state) {
    QuietLog quiet;
    LogScope scope{quiet};
    HeadlessOptions options;
    options.assets = CUBICLOVE_ASSETS_DIR;
    options.screenMirror = state.range(0) != 0;
    HeadlessGame game(options, quiet, HeadlessGame::Prefs::InMemory);
    for (int i = 0; i < 180; ++i) game.Frame();
    if (state.range(1) == 1) game.Refs().gameManager->ShowSystemMenu();
    if (SettingsPanel* settings = SettingsPanel::Instance(); settings && state.range(1) == 2)
        settings->Open();
    for (int i = 0; i < 60; ++i) game.Frame();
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
    ->Args({0, 2})
    ->Args({1, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Cubiclove
