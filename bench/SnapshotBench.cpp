// The game snapshot: capture and restore of a game in the middle of the shipped story, and the
// explorer's playthroughs on one core.
#include <benchmark/benchmark.h>

#include "tools/ExploreGame.hpp"
#include "tools/Explorer.hpp"

namespace Cubiclove {
namespace {

HeadlessOptions ShippedStory() {
    HeadlessOptions o;
    o.assets = CUBICLOVE_ASSETS_DIR;
    o.now = LocalTime{2026, 1, 5, 9, 0};
    return o;
}

// Plays the first choice of every offer and the last option of every menu (the way on: sleep, back,
// rest alone) for a number of steps, or to the end.
void PlayInto(ExploreGame& game, int steps) {
    for (int i = 0; i < steps; ++i) {
        const auto actions = game.Actions();
        if (actions.empty()) return;
        game.Apply(actions.front().kind == ExploreAction::Kind::Option ? actions.back() : actions.front());
    }
}

// Mid-story on a line that has typed out, or (menu) with the night menu open.
void MidStory(ExploreGame& game, bool menu) {
    PlayInto(game, 600);
    for (int i = 0; i < 2000; ++i) {
        const auto actions = game.Actions();
        if (actions.empty()) return;
        const bool atMenu = actions.front().kind == ExploreAction::Kind::Option;
        if (menu ? atMenu
                 : (!atMenu && actions.front().kind == ExploreAction::Kind::Tap && !game.Runner().IsTyping()))
            return;
        game.Apply(atMenu ? actions.back() : actions.front());
    }
}

void BM_SnapshotCaptureAndRestore(benchmark::State& state) {
    ExploreGame game(ShippedStory());
    MidStory(game, state.range(0) == 1);
    const GameSnapshot mid = game.Capture();
    state.SetLabel(mid.dayLabel + " / " + mid.nodeKey);
    for (auto _ : state) {
        GameSnapshot s = game.Capture();
        benchmark::DoNotOptimize(s);
        game.Restore(s);
    }
}
// 0: on a line; 1: the night menu open, which is built again on every restore.
BENCHMARK(BM_SnapshotCaptureAndRestore)->Arg(0)->Arg(1);

void BM_SnapshotHash(benchmark::State& state) {
    ExploreGame game(ShippedStory());
    PlayInto(game, 400);
    const GameSnapshot mid = game.Capture();
    for (auto _ : state) benchmark::DoNotOptimize(HashOf(mid));
}
BENCHMARK(BM_SnapshotHash);

// Whole playthroughs from the start with the first action every time, on this one core.
void BM_PlaythroughOneCore(benchmark::State& state) {
    ExploreGame game(ShippedStory());
    const GameSnapshot start = game.Capture();
    for (auto _ : state) {
        game.Restore(start);
        PlayInto(game, 100000);
    }
    state.SetLabel(game.Capture().nodeKey);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlaythroughOneCore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Cubiclove
