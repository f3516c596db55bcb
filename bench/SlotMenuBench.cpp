// The save slots' thumbnails: opening the load menu with five of them to decode, and a save that
// draws, encodes and writes one, on the headless backend in the middle of the shipped story.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "ThumbnailCaptureLoop.hpp"
#include "game/HeadlessGame.hpp"
#include "platform/Log.hpp"
#include "platform/PictureCodec.hpp"
#include "save/SaveManager.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

struct ShippedGame {
    ShippedGame() : game(Options(), log, HeadlessGame::Prefs::InMemory), player(game, game.Refs(), out) {
        std::istringstream script(
            "wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 1.5\n");
        std::ostringstream err;
        const auto commands = ReadScript(script, err);
        if (commands)
            for (const auto& command : *commands) player.Run(command);
    }
    static HeadlessOptions Options() {
        HeadlessOptions o;
        o.assets = CUBICLOVE_ASSETS_DIR;
        o.now = LocalTime{2026, 1, 5, 9, 0};
        return o;
    }
    CapturedLog log;
    HeadlessGame game;
    std::ostringstream out;
    ScriptPlayer player;
};

// Every slot and the quick slot hold a save with its thumbnail; each opening decodes all five anew.
void BM_OpenLoadMenuWithFiveThumbnails(benchmark::State& state) {
    ShippedGame g;
    SaveManager* saves = SaveManager::Instance();
    for (int slot = 0; slot <= SaveManager::SlotCount; ++slot) saves->Save(slot);
    saves->QuickSave();
    for (auto _ : state) {
        saves->ForgetThumbnails();
        saves->ShowLoadMenu();
        benchmark::DoNotOptimize(MenuPanel::Instance()->Options().data());
    }
    state.SetLabel("cold decode of every thumbnail");
}
BENCHMARK(BM_OpenLoadMenuWithFiveThumbnails)->Unit(benchmark::kMillisecond);

// The thumbnail's share of a save: drawing the small picture and encoding it.
void BM_CaptureThumbnail(benchmark::State& state) {
    ShippedGame g;
    TimeThumbnailCapture(state);
}
BENCHMARK(BM_CaptureThumbnail)->Unit(benchmark::kMillisecond);

// A whole save to a slot (record, view, thumbnail, the in-memory store's write).
void BM_SaveWithThumbnail(benchmark::State& state) {
    ShippedGame g;
    SaveManager* saves = SaveManager::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(saves->Save(1));
}
BENCHMARK(BM_SaveWithThumbnail)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Cubiclove
