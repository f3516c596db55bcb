// The reading comforts' costs: going back one line and a hundred, and a quick save, each with the frame
// that shows it (headless); and a drawn frame with a full history open beside the story's own frame.
#include <benchmark/benchmark.h>

#include "QuietLog.hpp"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/HeadlessGame.hpp"
#include "game/Rollback.hpp"
#include "platform/Log.hpp"
#include "save/SaveManager.hpp"
#include "screens/HistoryPanel.hpp"
#include "story/DialogueManager.hpp"

#ifdef CUBICLOVE_HAVE_SDL
#include "OffscreenSdlGame.hpp"
#endif

namespace Cubiclove {
namespace {

// A story of two lines that lead to each other, in a folder of its own, with a preference file beside it.
struct LoopGame {
    LoopGame() {
        folder = std::filesystem::temp_directory_path() / "cubiclove-comfort-bench";
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder / "Resources/Dialogue", ec);
        std::ofstream(folder / "Resources/Dialogue/story.json")
            << R"({"startNode":"a","nodeList":[)"
            << R"({"key":"a","speaker":"세라","text":"선배, 오늘도 야근이에요?","dayLabel":"DAY 1","next":"b"},)"
            << R"({"key":"b","text":"창밖으로 비가 내린다. 사무실에는 우리 둘뿐이다.","next":"a"}]})";
        HeadlessOptions options;
        options.assets = folder;
        options.prefs = folder / "prefs.json";
        game = std::make_unique<HeadlessGame>(options, quiet);
        for (int i = 0; i < 10; ++i) game->Frame();
    }
    ~LoopGame() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // One line further, typed out.
    void Next() {
        DialogueManager* dm = DialogueManager::Instance();
        dm->Advance();
        dm->Advance();
    }

    QuietLog quiet;
    LogScope scope{quiet};
    std::filesystem::path folder;
    std::unique_ptr<HeadlessGame> game;
};

void BM_RollbackToNextFrame(benchmark::State& state) {
    LoopGame loop;
    const auto lines = static_cast<std::size_t>(state.range(0));
    for (std::size_t i = 0; i < Rollback::MaxSteps + 1; ++i) loop.Next();
    for (auto _ : state) {
        state.PauseTiming();
        while (Rollback::Instance()->StepsKept() < Rollback::MaxSteps + 1) loop.Next();
        state.ResumeTiming();
        if (!Rollback::Instance()->StepBack(lines)) state.SkipWithError("nothing to go back to");
        loop.game->Frame();
    }
}
BENCHMARK(BM_RollbackToNextFrame)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Durable: the preference file is written and synced before the save returns.
void BM_QuickSaveToNextFrame(benchmark::State& state) {
    LoopGame loop;
    for (int i = 0; i < 20; ++i) loop.Next();
    for (auto _ : state) {
        // A line on, so that every save writes a record that differs from the one before.
        state.PauseTiming();
        loop.Next();
        state.ResumeTiming();
        if (!SaveManager::Instance()->QuickSave()) state.SkipWithError("quick save failed");
        loop.game->Frame();
    }
}
BENCHMARK(BM_QuickSaveToNextFrame)->Unit(benchmark::kMicrosecond);

#ifdef CUBICLOVE_HAVE_SDL

// The shipped story on the SDL backend (offscreen, software renderer), 세라's line typed out; with or
// without the history of 200 entries open over it.
void BM_SdlFrameHistoryOpen(benchmark::State& state) {
    OffscreenSdlGame bench(540, 960, std::filesystem::temp_directory_path() / "cubiclove-history-bench.json");
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    for (std::size_t i = 0; i < HistoryPanel::MaxEntries; ++i)
        bench.refs.dialogueManager->GoToNode(i % 2 ? "d1_02" : "d1_03");
    bench.refs.dialogueManager->Advance();
    for (int i = 0; i < 30; ++i) bench.game->RunFrame();
    if (state.range(0)) HistoryPanel::Instance()->Open();
    for (int i = 0; i < 5; ++i) bench.game->RunFrame();
    for (auto _ : state) bench.game->RunFrame();
}
BENCHMARK(BM_SdlFrameHistoryOpen)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#endif  // CUBICLOVE_HAVE_SDL

}  // namespace
}  // namespace Cubiclove
