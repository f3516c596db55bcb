// The window's frame loop in real time: a still scene draws and presents nothing and the loop sleeps;
// a tap brings the next frame at once; what is drawn place by place is what a whole redraw draws.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "game/GameManager.hpp"
#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void PushClick(int x, int y) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

class SdlFrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        options.prefsFile = folder / "prefs.json";
        options.windowWidth = 360;
        options.windowHeight = 640;
        options.vsync = false;
        options.sound = false;
        options.seed = 5;
        options.renderer = "software";
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    SdlGameOptions options;
};

TEST_F(SdlFrameLoopTest, AStillSceneSleepsAndATapBringsTheNextFrameAtOnce) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    Image* button = nullptr;
    int clicks = 0;
    game.BuildScene([&](Scene& scene) {
        GameObject& back = scene.CreateObject("Backdrop");
        back.Rect().Stretch();
        back.AddComponent<Image>().SetColour({0.1f, 0.1f, 0.3f, 1});
        GameObject& label = scene.CreateObject("Label");
        label.Rect().sizeDelta = {900, 200};
        label.Rect().anchoredPosition = {0, 600};
        label.AddComponent<Text>().SetText("칸막이 사이");
        GameObject& b = scene.CreateObject("Button");
        b.Rect().sizeDelta = {400, 200};
        button = &b.AddComponent<Image>();
        b.AddComponent<Button>().AddListener([&] {
            ++clicks;
            button->SetColour({1, 0.5f, 0, 1});
        });
    });
    // The tap comes while the second run sleeps: after the first run has ended, whatever the machine's
    // load made of its length.
    std::atomic<bool> stillOver{false};
    std::atomic<double> pushedAt{0};
    std::thread tapper([&] {
        while (!stillOver) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        pushedAt = Now();
        // The canvas centre, where the button is, is the window's centre.
        PushClick(180, 320);
    });
    const double cpuBefore = CpuSeconds();
    game.RunFor(1.25);
    const double cpuStill = CpuSeconds() - cpuBefore;
    const SdlGame::FrameLog still = game.Frames();
    stillOver = true;
    game.RunFor(1.5);
    tapper.join();

    // The first frame was shown, and then nothing was drawn or presented. The frames are counted, not
    // timed: a few at the start settle the scene; a loop that kept its beat would have run some 75, one
    // that spun at the end of its run (as it once did, in its last half millisecond) many more.
    EXPECT_EQ(still.framesPresented, 1u) << "a still scene presented a frame";
    EXPECT_LE(still.framesRun, 4u) << "the loop ran frames with nothing to show";
    EXPECT_LT(cpuStill, 0.15) << "the loop did not sleep";
    // The tap: pressed, released, the button changes colour, and that frame comes at once: the loop
    // asleep with nothing due wakes for it, where it would otherwise have slept to the run's end.
    EXPECT_EQ(clicks, 1);
    const SdlGame::FrameLog& after = game.Frames();
    ASSERT_GT(after.framesPresented, still.framesPresented);
    double firstAfterTap = 0;
    for (const double at : after.presentTimes)
        if (at > pushedAt) {
            firstAfterTap = at;
            break;
        }
    ASSERT_GT(firstAfterTap, 0.0);
    // A press, a release and the frame that draws it: three frames at the normal rate once awake.
    EXPECT_LE(after.framesRun - still.framesRun, 8u);
}

// A line that types one character more is drawn again on its own: the paragraph's other lines, and
// the rest of the screen, stay as they were.
TEST_F(SdlFrameLoopTest, ACharacterMoreDrawsOnlyItsLineAgain) {
    constexpr const char* Lines =
        "첫째 줄은 이렇게 깁니다만\n둘째 줄도 이렇게 깁니다만\n셋째 줄도 이렇게 깁니다만\n";
    options.scripted = true;
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    Text* label = nullptr;
    game.BuildScene([&](Scene& scene) {
        GameObject& back = scene.CreateObject("Backdrop");
        back.Rect().Stretch();
        back.AddComponent<Image>().SetColour({0.1f, 0.1f, 0.3f, 1});
        GameObject& box = scene.CreateObject("Box");
        box.Rect().sizeDelta = {900, 400};
        label = &box.AddComponent<Text>();
        label->fontSize = 40;
        label->align = TextAlign::UpperLeft;
        label->SetText(std::string(Lines) + "넷째 줄은 아직 타이핑");
    });
    game.Frame();
    const std::uint64_t before = game.Renderer().Counters().pixelsDrawn;
    label->SetText(std::string(Lines) + "넷째 줄은 아직 타이핑 중");
    game.Frame();
    const std::uint64_t drawn = game.Renderer().Counters().pixelsDrawn - before;
    // 360 x 640 shows the canvas at a third: a line is some 16 pixels high and 170 wide, the whole
    // paragraph four times that.
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn, 200u * 22u) << "more than the typed line was drawn again";
}

// A game played by script through the views that matter; at each, the frame drawn place by place
// since the last whole redraw must be the frame a whole redraw makes.
TEST_F(SdlFrameLoopTest, DrawingTheChangedPlacesGivesTheWholeRedrawsPicture) {
    options.scripted = true;
    options.now = LocalTime{2026, 12, 24, 9, 30};
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameSceneRefs refs;
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    std::ostringstream out;
    ScriptPlayer player(game, refs, out);
    const char* steps[] = {"wait 0.4", "wait 1.5\nkey Space\nwait 0.3", "wait 1.2\nkey Space\nwait 0.5",
                           "wait 2.5", "key Escape\nwait 0.2",          "wait 0.6\nkey Escape\nwait 0.5"};
    int checked = 0;
    for (const char* step : steps) {
        std::istringstream in(step);
        std::ostringstream err;
        const auto commands = ReadScript(in, err);
        ASSERT_TRUE(commands) << err.str();
        for (const ScriptCommand& c : *commands) player.Run(c);
        const auto placed = folder / ("placed" + std::to_string(checked) + ".png");
        const auto whole = folder / ("whole" + std::to_string(checked) + ".png");
        ASSERT_TRUE(game.SaveScreenshot(placed));
        game.Renderer().RedrawAll();
        ASSERT_TRUE(game.SaveScreenshot(whole));
        SDL_Surface* a = IMG_Load(placed.c_str());
        SDL_Surface* b = IMG_Load(whole.c_str());
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        int differing = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * a->format->BytesPerPixel; ++x) differing += pa[x] != pb[x] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "step " << checked << ": " << step;
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        ++checked;
    }
    EXPECT_GT(game.Renderer().Counters().framesDrawn, 0u);
}

}  // namespace
}  // namespace Cubiclove
