// What a save with a thumbnail costs the window's frame on the SDL backend (offscreen, software renderer
// unless SDL_RENDER_DRIVER says otherwise), beside the story's own frame: the thumbnail alone (drawn
// into a small target, read back, encoded), and a whole frame in which the player quick-saves or saves
// from the save menu, with the encoding and the store's durable write (file and folder synced) on the
// writer thread or in the frame. The
// preference file lies in CUBICLOVE_BENCH_PREFS_DIR, or the working folder (a real disk: under /tmp a tmpfs
// makes fsync free).
#include <benchmark/benchmark.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenSdlGame.hpp"
#include "ThumbnailCaptureLoop.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "save/SaveManager.hpp"
#include "screens/NoticeBanner.hpp"
#include "screens/QuickBar.hpp"

namespace Cubiclove {
namespace {

std::filesystem::path PrefsFolder() {
    if (const char* folder = std::getenv("CUBICLOVE_BENCH_PREFS_DIR")) return folder;
    return std::filesystem::current_path();
}

// 세라's first line with her picture, typed out.
struct SaveBenchGame : OffscreenSdlGame {
    explicit SaveBenchGame(const benchmark::State& state)
        : OffscreenSdlGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           PrefsFolder() / "cubiclove-save-frame-bench.json") {
        ShowHeroineLine(true);
    }
    bool Ok() const { return OffscreenSdlGame::Ok() && SaveManager::Instance(); }
};

// The window's thumbnail: the pictures drawn into a 180 x 320 target, read back and encoded.
void BM_SdlThumbnailCapture(benchmark::State& state) {
    SaveBenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    TimeThumbnailCapture(state);
}

// The thumbnail's pixels alone: what a save in the background leaves in the frame of the picture.
void BM_SdlThumbnailPixels(benchmark::State& state) {
    SaveBenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    SaveManager* saves = SaveManager::Instance();
    SmallPicture picture;
    for (auto _ : state) {
        saves->capturePicture(picture);
        benchmark::DoNotOptimize(picture.rgba.data());
    }
}

// The story's own frame on a typed-out line, for comparison with the frame below.
void BM_SdlFrameOnALine(benchmark::State& state) {
    SaveBenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    for (auto _ : state) bench.game->RunFrame();
}

// The timed frame in two: the tap or pick that saves, and the frame that follows it (update, draw,
// present), as average milliseconds.
struct Split {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start, mark;
    double action = 0, frame = 0;
    int count = 0;
    void Start() { start = Clock::now(); }
    void Mark() { mark = Clock::now(); }
    void End() {
        const Clock::time_point end = Clock::now();
        action += std::chrono::duration<double, std::milli>(mark - start).count();
        frame += std::chrono::duration<double, std::milli>(end - mark).count();
        ++count;
    }
    void Report(benchmark::State& state) const {
        if (count == 0) return;
        state.counters["action_ms"] = action / count;
        state.counters["frame_ms"] = frame / count;
    }
};

// Until the notice a save tells of has faded, and a frame more, so that the next timed frame shows
// only the story.
void RunPastTheNotice(OffscreenSdlGame& bench) {
    const int frames = static_cast<int>((NoticeBanner::ShowSeconds + NoticeBanner::FadeSeconds) * 60.0f) + 2;
    for (int i = 0; i < frames; ++i) bench.game->RunFrame();
}

// A frame in which the player taps the quick bar's 퀵저장: the record, view and thumbnail's pixels taken
// in the frame, the encoding and the durable write on the store's writer thread. The write, the notice
// it tells of and its fading are waited for outside the timing, as the next save comes seconds later.
void BM_SdlFrameWithAQuickSave(benchmark::State& state) {
    SaveBenchGame bench(state);
    if (!bench.Ok() || !QuickBar::Instance()) return state.SkipWithError("no offscreen game");
    PreferenceStore* prefs = Services().prefs;
    Split split;
    for (auto _ : state) {
        split.Start();
        QuickBar::Instance()->QuickSave();
        split.Mark();
        bench.game->RunFrame();
        split.End();
        state.PauseTiming();
        prefs->WaitForWrites();
        RunPastTheNotice(bench);
        state.ResumeTiming();
    }
    split.Report(state);
    if (!Services().prefs->HasKey(SaveManager::ThumbnailKey(SaveManager::QuickKey)))
        state.SkipWithError("the quick save has no thumbnail");
}

// A frame in which the player picks slot 1 of the open save menu: the menu closes and the slot is saved
// as the quick bar saves; and, for comparison, the frame in which the menu closes on 돌아가기 alone.
void BM_SdlFrameClosingTheSaveMenu(benchmark::State& state) {
    SaveBenchGame bench(state);
    MenuPanel* menu = MenuPanel::Instance();
    if (!bench.Ok() || !menu) return state.SkipWithError("no offscreen game");
    SaveManager* saves = SaveManager::Instance();
    PreferenceStore* prefs = Services().prefs;
    const bool saving = state.range(2) != 0;
    Split split;
    for (auto _ : state) {
        state.PauseTiming();
        prefs->WaitForWrites();
        RunPastTheNotice(bench);
        saves->ShowSaveMenu();
        for (int i = 0; i < 30; ++i) bench.game->RunFrame();
        state.ResumeTiming();
        split.Start();
        menu->PickOption(saving ? 0 : static_cast<std::size_t>(SaveManager::SlotCount));
        split.Mark();
        bench.game->RunFrame();
        split.End();
    }
    split.Report(state);
    prefs->WaitForWrites();
    if (saving && !saves->Exists(1)) state.SkipWithError("the save failed");
}

// The same save written within the frame, as Save does for a caller that needs it durable on return.
void BM_SdlFrameWithAQuickSaveWrittenInIt(benchmark::State& state) {
    SaveBenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    SaveManager* saves = SaveManager::Instance();
    bool ok = true;
    for (auto _ : state) {
        ok = saves->QuickSave() && ok;
        bench.game->RunFrame();
    }
    if (!ok) state.SkipWithError("a save failed");
}

BENCHMARK(BM_SdlThumbnailCapture)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlThumbnailPixels)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameOnALine)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
// Opening the load menu with every slot, the automatic one and the quick one holding a save with its
// thumbnail: decoding the five anew (as after a start), building the rows and drawing the frame that
// shows them.
void BM_SdlOpenLoadMenuWithFiveThumbnails(benchmark::State& state) {
    SaveBenchGame bench(state);
    MenuPanel* menu = MenuPanel::Instance();
    if (!bench.Ok() || !menu) return state.SkipWithError("no offscreen game");
    SaveManager* saves = SaveManager::Instance();
    for (int slot = SaveManager::AutoSlot; slot <= SaveManager::SlotCount; ++slot) saves->Save(slot);
    saves->QuickSave();
    for (auto _ : state) {
        saves->ForgetThumbnails();
        saves->ShowLoadMenu();
        bench.game->RunFrame();
        state.PauseTiming();
        menu->Hide();
        for (int i = 0; i < 5; ++i) bench.game->RunFrame();
        state.ResumeTiming();
    }
}

// Each timed frame waits for a notice to fade: few iterations, repeated.
BENCHMARK(BM_SdlFrameWithAQuickSave)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameClosingTheSaveMenu)
    ->ArgNames({"w", "h", "save"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameWithAQuickSaveWrittenInIt)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SdlOpenLoadMenuWithFiveThumbnails)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
