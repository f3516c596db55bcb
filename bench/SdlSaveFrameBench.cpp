// What a save with a thumbnail costs the window's frame on the SDL backend (offscreen, software renderer
// unless SDL_RENDER_DRIVER says otherwise), beside the story's own frame: the thumbnail alone (drawn
// into a small target, read back, encoded), and a whole frame in which the player quick-saves, with the
// encoding and the store's durable write (file and folder synced) on the writer thread or in the frame. The
// preference file lies in CUBICLOVE_BENCH_PREFS_DIR, or the working folder (a real disk: under /tmp a tmpfs
// makes fsync free).
#include <benchmark/benchmark.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenSdlGame.hpp"
#include "platform/Platform.hpp"
#include "save/SaveManager.hpp"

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
    SaveManager* saves = SaveManager::Instance();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = saves->captureThumbnail();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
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

// A frame in which the player quick-saves as the quick bar does: the record, view and thumbnail's pixels
// taken in the frame, the encoding and the durable write on the store's writer thread. The write is
// waited for outside the timing, as the next save comes seconds later in play.
void BM_SdlFrameWithAQuickSave(benchmark::State& state) {
    SaveBenchGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    SaveManager* saves = SaveManager::Instance();
    PreferenceStore* prefs = Services().prefs;
    bool ok = true;
    for (auto _ : state) {
        saves->QuickSaveInBackground([&ok](bool done) { ok = done && ok; });
        bench.game->RunFrame();
        state.PauseTiming();
        prefs->WaitForWrites();
        state.ResumeTiming();
    }
    if (!ok) state.SkipWithError("a save failed");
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
BENCHMARK(BM_SdlFrameWithAQuickSave)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlFrameWithAQuickSaveWrittenInIt)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
