// Time of one drawn frame while the screen's furniture moves: a day card fading, toasts and hearts, and the
// shop's options scrolling under the wheel, against the frame of the story's own line. Each reports its
// slowest frame as well, since one slow frame is what a player sees.
#include <benchmark/benchmark.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "OffscreenSdlGame.hpp"
#include "activities/ShopManager.hpp"
#include "screens/DayCard.hpp"
#include "screens/FeedbackToasts.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// 세라's first line of the shipped story, and the first nodes of its first two days.
constexpr const char* HeroineLine = OffscreenSdlGame::HeroineLine;
constexpr const char* FirstDay = "d1_start";
constexpr const char* NextDay = "d2_start";

// What changes each second of the run, and what of the furniture is there to show it.
enum class Furniture { DaysWithout, DaysWithCardAndToasts, ShopStill, ShopScrolling };

struct FurnitureGame : OffscreenSdlGame {
    explicit FurnitureGame(const benchmark::State& state)
        : OffscreenSdlGame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                           std::filesystem::temp_directory_path() / "cubiclove-furniture-bench.json") {
        ShowHeroineLine(false);
    }
};

void BM_SdlFrameWithFurniture(benchmark::State& state) {
    FurnitureGame bench(state);
    if (!bench.Ok()) return state.SkipWithError("no offscreen game");
    const auto furniture = static_cast<Furniture>(state.range(2));
    DialogueManager& dm = *bench.refs.dialogueManager;
    const bool days = furniture == Furniture::DaysWithout || furniture == Furniture::DaysWithCardAndToasts;
    const bool shop = !days;
    // The story's own frames of a new day, with the card and the feedback switched off: the reference.
    if (furniture == Furniture::DaysWithout) {
        bench.refs.dayCard->SetEnabled(false);
        bench.refs.feedback->SetEnabled(false);
    }
    if (shop) {
        if (auto* s = ShopManager::Instance()) s->ShowShop({});
        bench.game->RunFrame();
    }
    double worst = 0;
    std::int64_t frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Every second a new day (the card), money paid in (a toast) and a heart changed (a float).
        if (days && frame % 60 == 0) {
            dm.GoToNode(frame % 120 == 0 ? NextDay : FirstDay);
            if (auto* inventory = InventoryManager::Instance()) inventory->AddMoney(1000);
            if (auto* affinity = AffinityManager::Instance()) affinity->AddAffinity(AffinityManager::SERA, 1);
        } else if (furniture == Furniture::ShopScrolling) {
            // Down to the end and back up, a notch a frame.
            bench.game->ScriptInput().TurnWheel((frame / 6) % 2 == 0 ? -1.0f : 1.0f, {540, 960});
        }
        ++frame;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.game->RunFrame();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
    }
    state.counters["worst_us"] = worst;
}

// Window 540 x 960: new days without and with their card, toasts and hearts; the shop still and scrolling.
BENCHMARK(BM_SdlFrameWithFurniture)
    ->Args({540, 960, static_cast<int>(Furniture::DaysWithout)})
    ->Args({540, 960, static_cast<int>(Furniture::DaysWithCardAndToasts)})
    ->Args({540, 960, static_cast<int>(Furniture::ShopStill)})
    ->Args({540, 960, static_cast<int>(Furniture::ShopScrolling)})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
