// One game frame per browser animation frame, the page-hidden write, and the frame timings.
#include "platform/web/WebLoop.hpp"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "platform/UpdateNotice.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/web/WebPreferenceStore.hpp"
#include "platform/web/WebSaveTransfer.hpp"

// JavaScript inside: clang-format would break its operators.
// clang-format off
EM_JS(void, cubiclove_first_frame_drawn, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, cubiclove_restart_page, (), {
    location.reload();
});

EM_JS(void, cubiclove_show_start_failure, (), {
    const text = "게임을 시작할 수 없습니다. 브라우저의 그래픽 가속이 켜져 있는지 확인해 주세요.";
    if (window.cubicloveShowTrouble) window.cubicloveShowTrouble(text);
});

EM_JS(int, cubiclove_assets_in, (), {
    return Module.cubicloveAssetsIn ? 1 : 0;
});

EM_JS(int, cubiclove_page_seed, (), {
    const seed = new URLSearchParams(location.search).get("seed");
    if (seed === null || seed.length < 1 || seed.length > 9) return -1;
    for (const c of seed)
        if (c < "0" || c > "9") return -1;
    return parseInt(seed, 10);
});
// clang-format on

namespace Cubiclove {
namespace {

SdlGame* running = nullptr;
WebPreferenceStore* store = nullptr;

// Milliseconds in each of the last frame callbacks (the wasm and the WebGL calls it makes), for the
// page's own measurements.
std::array<double, 120> recent{};
std::size_t frames = 0;

std::uint64_t lastFrameStart = 0;

std::function<bool()> backHandler;
std::vector<std::function<void()>> afterFirstFrame;

// The browser calls at every animation frame; the game runs one only when it is due, as the desktop
// loop wakes only then: a line being read costs a few frames a second, a still screen none.
// Something the page told the game, which a sleeping loop must show.
bool pageNews = false;

// What runs once the page's data is in, while the loop waits for it.
std::function<void()> startWhenAssetsIn;
bool loopSet = false;

void Frame() {
    if (!running) {
        // The start, in a callback of its own: the first frame follows at the next animation frame.
        if (startWhenAssetsIn && cubiclove_assets_in()) std::exchange(startWhenAssetsIn, {})();
        // A start that failed has said so; nothing is left to run.
        if (!running && !startWhenAssetsIn) emscripten_cancel_main_loop();
        return;
    }
    if (frames > 0 && !pageNews && !running->FrameDueSince(lastFrameStart)) return;
    pageNews = false;
    lastFrameStart = SDL_GetPerformanceCounter();
    const double start = emscripten_get_now();
    WebSaveTransfer::Poll();
    running->RunFrame();
    recent[frames % recent.size()] = emscripten_get_now() - start;
    if (++frames == 1) {
        cubiclove_first_frame_drawn();
        for (auto& then : std::exchange(afterFirstFrame, {})) then();
    }
    if (running->QuitRequested()) {
        // A page cannot close itself: the game is written away and starts again from its title.
        store->Flush();
        emscripten_cancel_main_loop();
        cubiclove_restart_page();
    }
}

void SetLoop() {
    if (loopSet) return;
    loopSet = true;
    // 0: the browser's animation frame paces the loop; the call returns, main ends, the page goes on.
    emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

std::filesystem::path WebAssetsDir() {
    return "/assets";
}

std::optional<std::uint32_t> PageSeed() {
    const int seed = cubiclove_page_seed();
    if (seed < 0) return std::nullopt;
    return static_cast<std::uint32_t>(seed);
}

void ShowStartFailure() {
    cubiclove_show_start_failure();
}

void RunInBrowser(SdlGame& game, WebPreferenceStore& prefs) {
    running = &game;
    store = &prefs;
    SetLoop();
}

void WhenAssetsIn(std::function<void()> start) {
    if (cubiclove_assets_in()) {
        start();
        return;
    }
    startWhenAssetsIn = std::move(start);
    SetLoop();
}

void WakeForPageNews() {
    pageNews = true;
}

void AfterFirstFrame(std::function<void()> then) {
    if (frames > 0)
        then();
    else
        afterFirstFrame.push_back(std::move(then));
}

void SetBackHandler(std::function<bool()> back) {
    backHandler = std::move(back);
}

void RunNextFrame() {
    pageNews = true;
}

}  // namespace Cubiclove

extern "C" {

// The browser's back button went back over the page's own history entry: 1 when the game kept it (the
// page then puts its entry back), 0 when the page may leave.
EMSCRIPTEN_KEEPALIVE int cubiclove_back() {
    if (!Cubiclove::backHandler) return 0;
    Cubiclove::pageNews = true;
    return Cubiclove::backHandler() ? 1 : 0;
}

// The page is being hidden (another tab, the home screen, closing): nothing may wait now.
EMSCRIPTEN_KEEPALIVE void cubiclove_page_hidden() {
    if (Cubiclove::store) Cubiclove::store->FlushWithoutWaiting();
}

// The service worker holds a newer build whole; the page takes it at its next start.
EMSCRIPTEN_KEEPALIVE void cubiclove_new_version_waiting() {
    Cubiclove::SetNewVersionWaiting(true);
    Cubiclove::pageNews = true;
}

// "frames mean max": the frames run so far, and the mean and longest callback of the last ones in ms.
EMSCRIPTEN_KEEPALIVE const char* cubiclove_frame_times() {
    static char text[96];
    const std::size_t n = std::min(Cubiclove::frames, Cubiclove::recent.size());
    double sum = 0, most = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += Cubiclove::recent[i];
        most = std::max(most, Cubiclove::recent[i]);
    }
    std::snprintf(text, sizeof text, "%zu %.4f %.4f", Cubiclove::frames,
                  n ? sum / static_cast<double>(n) : 0.0, most);
    return text;
}
}
