// The real scene in windows of phone, tall-phone and desktop shapes: a finger or mouse press at a button's
// place in the window reaches that button, and the bars around the canvas are black.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "game/SceneBuilder.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/CanvasViewport.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SdlRenderer.hpp"

namespace Cubiclove {
namespace {

// The size is both what the window is asked for and what the viewport must report as its target.
struct WindowShape {
    const char* name;
    int width;
    int height;
};

// 9:16 fills the window; 9:20 has bars above and below; 16:9 has wide bars left and right.
const WindowShape Shapes[] = {{"Phone9x16", 360, 640}, {"Tall9x20", 360, 800}, {"Desktop16x9", 800, 450}};

enum class Pointer { Mouse, Finger };

// GoogleTest finds PrintTo through the parameter's namespace, so it has to stand beside the type;
// without it a failure would show the struct's raw bytes.
void PrintTo(const WindowShape& s, std::ostream* os) {
    *os << s.width << 'x' << s.height;
}
void PrintTo(Pointer p, std::ostream* os) {
    *os << (p == Pointer::Mouse ? "mouse" : "finger");
}

// What both suites share: each test gets its own folder, log and options, and sets the window size
// before it builds the game.
class WindowShapeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads the driver variables when it starts its subsystems, so they are set here,
        // before a test body constructs SdlGame.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The software renderer, shown without a GL texture: no GL driver is loaded, whose own
        // allocations a leak check would report.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // Preferences go into the fixture's own folder, so the game does not pick up a file that
        // another test wrote.
        options.prefsFile = folder / "prefs.json";
        options.vsync = false;
        options.sound = false;
        options.seed = 3;
    }
    // Hints belong to the whole process and outlive the fixture; resetting them keeps them from
    // reaching later tests in the same binary.
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    TempFolder folder;
    CapturedLog log;
    // Declared after log because it is built from it: members are constructed in this order and
    // destroyed in reverse, so the scope ends while log still exists.
    LogScope logScope{log};
    SdlGameOptions options;
};

// Queues one press or release at a window position. SDL gives mouse positions in whole window
// pixels but finger positions as fractions of the window, so the same point is encoded in two
// ways. An ASSERT that fails here leaves this helper, not the calling test.
void PushPress(Pointer pointer, Vector2 at, const CanvasViewport& view, bool down) {
    SDL_Event e{};
    if (pointer == Pointer::Mouse) {
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.type = e.type;
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(std::lround(at.x));
        e.button.y = static_cast<Sint32>(std::lround(at.y));
    } else {
        e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
        e.tfinger.type = e.type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 11;
        // Scaled to 0..1 by the target size: x = 90 in a 360 wide window becomes 0.25. This equals
        // a fraction of the window because the test first asserts that target and window have the
        // same size.
        e.tfinger.x = at.x / static_cast<float>(view.TargetWidth());
        e.tfinger.y = at.y / static_cast<float>(view.TargetHeight());
        e.tfinger.pressure = down ? 1.0f : 0.0f;
    }
    // SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative value for
    // an error, so the check is for exactly 1.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class WindowShapeTest : public WindowShapeFixture,
                        public ::testing::WithParamInterface<std::tuple<WindowShape, Pointer>> {};

TEST_P(WindowShapeTest, APressOnTheMenuButtonOpensTheSystemMenu) {
    const auto [shape, pointer] = GetParam();
    options.windowWidth = shape.width;
    options.windowHeight = shape.height;
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameSceneRefs refs;
    // The lambda fills refs by reference while the scene is being built; the button is used below
    // only after the null check.
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    ASSERT_NE(refs.systemButton, nullptr);
    game.RunFrame();
    game.RunFrame();
    ASSERT_NE(MenuPanel::Instance(), nullptr);
    // The menu has to start closed, or the check after the press would pass without the press
    // doing anything.
    ASSERT_FALSE(MenuPanel::Instance()->IsOpen()) << "a fresh game opens into the story";

    const CanvasViewport& view = game.Renderer().Viewport();
    ASSERT_EQ(view.TargetWidth(), shape.width);
    ASSERT_EQ(view.TargetHeight(), shape.height);
    const Vector2 centre = refs.systemButton->Rect().WorldRect().Center();
    // The button's rectangle is in canvas units. The viewport turns its centre into window pixels,
    // bars included, which is the reverse of what the game must do with the incoming event.
    const Vector2 at = view.CanvasToWindow(centre);
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, shape.width);
    ASSERT_GT(at.y, 0);
    ASSERT_LT(at.y, shape.height);

    // Press and release are handed over in separate frames, so the game sees the button held
    // before it is let go. One more frame runs before the menu is looked at.
    PushPress(pointer, at, view, true);
    game.RunFrame();
    PushPress(pointer, at, view, false);
    game.RunFrame();
    game.RunFrame();
    const MenuPanel* menu = MenuPanel::Instance();
    ASSERT_TRUE(menu->IsOpen()) << "press at window " << at.x << "," << at.y << " (canvas " << centre.x << ","
                                << centre.y << ")";
    EXPECT_EQ(menu->Title(), "메뉴");
}

// Gives names such as Phone9x16Mouse. GoogleTest accepts only letters, digits and underscores
// here, and the names have to be unique.
std::string ShapeAndPointer(const ::testing::TestParamInfo<std::tuple<WindowShape, Pointer>>& param) {
    return std::string(std::get<0>(param.param).name) +
           (std::get<1>(param.param) == Pointer::Mouse ? "Mouse" : "Finger");
}

// Three shapes times two pointers make six tests.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Combine(::testing::ValuesIn(Shapes),
                                            ::testing::Values(Pointer::Mouse, Pointer::Finger)),
                         ShapeAndPointer);

class LetterboxTest : public WindowShapeFixture, public ::testing::WithParamInterface<WindowShape> {};

// Outside the canvas every pixel is black; the canvas's own edge rows and columns are drawn on.
TEST_P(LetterboxTest, BarsAroundTheCanvasAreBlack) {
    const WindowShape shape = GetParam();
    options.windowWidth = shape.width;
    options.windowHeight = shape.height;
    options.scripted = true;
    options.now = LocalTime{2026, 12, 24, 9, 30};
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    game.BuildScene([](Scene& scene) { SceneBuilder::Build(scene); });
    // Past the first screen fade: the background is in full view.
    for (int i = 0; i < 120; ++i) game.RunFrame();
    const auto file = folder / "shot.png";
    ASSERT_TRUE(game.SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means the bytes lie in memory as R, G, B, A on machines of either byte order, which
    // the indexing by p[0] to p[3] below relies on.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // Rows are stepped by pitch, which counts bytes and may include padding, not by width times
    // four.
    auto at = [&](int x, int y) { return static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4; };

    int bx = 0, by = 0, bw = 0, bh = 0;
    // In the 360x800 window a 9:16 canvas is 360x640, which leaves bars 80 high above and below.
    game.Renderer().Viewport().LetterboxPixels(bx, by, bw, bh);
    // The canvas keeps its 9:16 shape, centred.
    EXPECT_NEAR(static_cast<double>(bw) / bh, 1080.0 / 1920.0, 0.01);
    // Opposite bars may differ by one pixel, since an odd remainder cannot be halved in whole
    // pixels.
    EXPECT_LE(std::abs(bx - (shape.width - bx - bw)), 1);
    EXPECT_LE(std::abs(by - (shape.height - by - bh)), 1);
    int barPixels = 0, litBarPixels = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            // The canvas box is half-open: column bx + bw is already part of the bar.
            if (x >= bx && x < bx + bw && y >= by && y < by + bh) continue;
            const Uint8* p = at(x, y);
            ++barPixels;
            // Alpha has to be 255 as well, so a transparent pixel counts as lit even when its
            // colour is black.
            if (p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 255) ++litBarPixels;
        }
    EXPECT_EQ(litBarPixels, 0) << "of " << barPixels << " bar pixels";
    // The canvas's outermost whole pixels show the scene, not a black line. A pixel that the canvas
    // covers only in part may go either way.
    const Rectangle box = game.Renderer().Viewport().Letterbox();
    // Rounded inwards so that only fully covered pixels are tested. At 800x450 a centred canvas is
    // 253.125 wide and runs from 273.4375 to 526.5625, so left is 274 and right is 525.
    const int left = static_cast<int>(std::ceil(box.x)),
              right = static_cast<int>(std::floor(box.x + box.width)) - 1;
    const int top = static_cast<int>(std::ceil(box.y)),
              bottom = static_cast<int>(std::floor(box.y + box.height)) - 1;
    // The three channels together must exceed 30, so a nearly black pixel does not pass for part
    // of the scene.
    auto lit = [&](int x, int y) { return at(x, y)[0] + at(x, y)[1] + at(x, y)[2] > 30 ? 1 : 0; };
    int rowTop = 0, rowBottom = 0, columnLeft = 0, columnRight = 0;
    for (int x = left; x <= right; ++x) rowTop += lit(x, top), rowBottom += lit(x, bottom);
    for (int y = top; y <= bottom; ++y) columnLeft += lit(left, y), columnRight += lit(right, y);
    const int across = right - left + 1, down = bottom - top + 1;
    // More than half of each edge is enough, because the scene may have dark pixels of its own
    // there.
    EXPECT_GT(rowTop, across / 2) << "row " << top;
    EXPECT_GT(rowBottom, across / 2) << "row " << bottom;
    EXPECT_GT(columnLeft, down / 2) << "column " << left;
    EXPECT_GT(columnRight, down / 2) << "column " << right;
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LetterboxTest, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<WindowShape>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace Cubiclove
