// The SDL backend end to end on an offscreen window: a scene with pictures and a Korean label is drawn,
// saved as a screenshot and read back pixel by pixel.
#include "platform/sdl/SdlGame.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <memory>

#include "platform/FontArrival.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/TempFolder.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/sdl/SdlTextureCache.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

struct Rgba {
    int r, g, b, a;
};

// Owns one decoded image for reading single pixels. Ok must be asked first: the size and pixel
// methods use the surface without a check, and At does not test its coordinates.
class Screenshot {
public:
    explicit Screenshot(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            // Whatever format the file decodes to, the copy has four bytes a pixel in the order
            // red, green, blue, alpha, which At relies on. If loading or converting fails, the
            // surface stays null and Ok says so.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so a screenshot that failed to load needs no check.
    ~Screenshot() { SDL_FreeSurface(surface); }
    // A copy would free the same surface a second time.
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgba At(int x, int y) const {
        // Rows are stepped by the pitch, which may be wider than the pixels themselves: the pixel
        // at x 10, y 2 starts at twice the pitch plus 40 bytes.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels in the window rectangle whose red, green and blue are all above the threshold.
    int CountBright(int x0, int y0, int x1, int y1, int threshold = 200) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgba c = At(x, y);
                // All three channels must pass, and a value equal to the threshold does not. White
                // glyphs count while the pure blue backdrop never does, its red and green being 0.
                if (c.r > threshold && c.g > threshold && c.b > threshold) ++n;
            }
        return n;
    }

private:
    SDL_Surface* surface = nullptr;
};

// A picture of four pixels: red and green on top, blue and white below.
std::shared_ptr<Picture> FourColours() {
    auto p = std::make_shared<Picture>();
    p->name = "four";
    p->width = 2;
    p->height = 2;
    // Four bytes a pixel, row by row from the top: 2 x 2 x 4 makes the 16 values.
    p->pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    p->readable = true;
    return p;
}

class SdlGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The drivers are chosen through the environment, so they must be set before a test body
        // constructs its SdlGame.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The preferences live in the test's own folder, so runs share no saved state and leave
        // the player's file alone.
        options.prefsFile = folder / "prefs.json";
        // 600 x 960 is wider than 9:16: the canvas is 540 x 960 with 30-pixel bars left and right.
        options.windowWidth = 600;
        options.windowHeight = 960;
        // The default for these tests is scripted frames, with a stepped clock and the script's
        // input; a test that wants real time and window events turns it off before making the
        // game.
        options.scripted = true;
        options.sound = false;
        options.seed = 7;
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    SdlGameOptions options;
};

TEST_F(SdlGameTest, DrawsImagesAndKoreanTextLetterboxedIntoTheWindow) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok()) << (log.lines.empty() ? "" : log.lines.back().message);
    Text* label = nullptr;
    game.BuildScene([&](Scene& scene) {
        GameObject& back = scene.CreateObject("Backdrop");
        back.Rect().Stretch();
        back.AddComponent<Image>().SetColour({0, 0, 1, 1});

        GameObject& picture = scene.CreateObject("Picture");
        // Anchors are fractions of the parent with y growing upwards, so 0 to 0.5 is the
        // lower-left quarter. Zero offsets make the rectangle end exactly at the anchors.
        // Screenshot rows grow downwards, so this quarter is found at y 480 to 960.
        picture.Rect().SetAnchors({0, 0}, {0.5f, 0.5f});
        picture.Rect().SetOffsetMin({0, 0});
        picture.Rect().SetOffsetMax({0, 0});
        picture.AddComponent<Image>().SetSprite(FourColours());

        GameObject& hidden = scene.CreateObject("Hidden");
        // The lower-right quarter, red with alpha 0. The backdrop is sampled inside it at (450,
        // 700), where any red would show that the transparent image was drawn.
        hidden.Rect().SetAnchors({0.5f, 0}, {1, 0.5f});
        hidden.Rect().SetOffsetMin({0, 0});
        hidden.Rect().SetOffsetMax({0, 0});
        hidden.AddComponent<Image>().SetColour({1, 0, 0, 0});

        GameObject& text = scene.CreateObject("Label");
        text.Rect().SetAnchors({0, 0.75f}, {1, 1});
        text.Rect().SetOffsetMin({0, 0});
        text.Rect().SetOffsetMax({0, 0});
        label = &text.AddComponent<Text>();
        label->fontSize = 96;
        label->align = TextAlign::MiddleCenter;
        label->SetText("칸막이 사이");
    });
    game.RunFrame();
    const auto file = folder / "shot.png";
    ASSERT_TRUE(game.SaveScreenshot(file));

    const Screenshot shot(file);
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.Width(), 600);
    ASSERT_EQ(shot.Height(), 960);
    // Black bars beside the canvas.
    for (const int x : {0, 29, 570, 599}) {
        // Columns 29 and 570 are the innermost of each bar: the canvas takes up columns 30 to 569,
        // so a shift of one pixel would be caught.
        const Rgba bar = shot.At(x, 500);
        EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "x " << x;
    }
    // The backdrop fills the canvas; the transparent image draws nothing over it.
    const Rgba backdrop = shot.At(450, 700);
    EXPECT_EQ(backdrop.b, 255);
    EXPECT_EQ(backdrop.r, 0);
    // The picture covers the canvas's lower-left quarter: window x 30..300, y 480..960, its top row on top.
    const Rgba red = shot.At(30 + 67, 480 + 120);
    // The quarter is 270 x 480 window pixels, so each of the four colours fills 135 x 240. The
    // samples are taken at the middle of each, 67 and 135 + 67 = 202 across, 120 and 240 + 120 =
    // 360 down, far from the edges where scaling may blend neighbours.
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g + red.b, 30);
    const Rgba green = shot.At(30 + 202, 480 + 120);
    EXPECT_GT(green.g, 240);
    EXPECT_LT(green.r + green.b, 30);
    const Rgba blue = shot.At(30 + 67, 480 + 360);
    EXPECT_GT(blue.b, 240);
    EXPECT_LT(blue.r + blue.g, 30);
    const Rgba white = shot.At(30 + 202, 480 + 360);
    EXPECT_GT(white.r + white.g + white.b, 720);
    // The label's white glyphs in the top quarter (window y 0..240), none elsewhere on the backdrop.
    EXPECT_GT(shot.CountBright(30, 0, 570, 240), 500);
    // This strip lies below the label's quarter and above the lower half, so only the blue
    // backdrop may be there.
    EXPECT_EQ(shot.CountBright(300, 300, 570, 480), 0);
    EXPECT_FALSE(log.Contains("그림을 그릴 수 없음"));
}

TEST_F(SdlGameTest, TypingALongLabelRendersOnlyTheLineThatChanged) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    Text* label = nullptr;
    game.BuildScene([&](Scene& scene) {
        GameObject& text = scene.CreateObject("Dialogue");
        text.Rect().sizeDelta = {900, 600};
        label = &text.AddComponent<Text>();
        label->fontSize = 48;
    });
    const std::string line =
        "어제 맡긴 보고서 말인데요, 오늘 오후까지 다시 한 번만 봐 주실 수 있을까요? 부탁드려요.";
    label->SetText(line);
    game.RunFrame();
    // The count runs on over the renderer's life, so later checks compare with this value rather
    // than with zero.
    const std::uint64_t first = game.Renderer().Labels().LinesRendered();
    // The text must take two lines or more, or one more rendered line could not be told from
    // rendering the whole label again.
    ASSERT_GE(first, 2u) << "the text should wrap";
    label->SetText(line + "!");
    game.RunFrame();
    // The added mark changes the last line only. Had the whole label been rendered again, the
    // count would have risen by two or more.
    EXPECT_EQ(game.Renderer().Labels().LinesRendered(), first + 1);
    game.RunFrame();
    // A frame in which the text did not change renders no line.
    EXPECT_EQ(game.Renderer().Labels().LinesRendered(), first + 1);
}

// A page opens its window before its data arrives: nothing looks for the fonts or the resources until
// OpenAssets, which then finds the fonts that came meanwhile and draws Korean text with them.
TEST_F(SdlGameTest, AssetsArrivingAfterTheWindowAreOpenedThenAndDrawnWith) {
    options.assetsDir = folder / "assets";
    options.assetsLater = true;
    SdlGame game(options);
    // Until the assets are opened the game does not count as ready, yet the missing fonts are no
    // error either.
    EXPECT_FALSE(game.Ok());
    EXPECT_FALSE(log.Contains("글꼴 파일 없음"));
    // This also creates the assets folder itself, which the copy below needs as the parent of
    // Fonts.
    std::filesystem::create_directories(options.assetsDir / "Resources");
    // Copying a folder without options takes the files directly inside it, but no subfolders.
    std::filesystem::copy(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts", options.assetsDir / "Fonts");
    ASSERT_TRUE(game.OpenAssets()) << (log.lines.empty() ? "" : log.lines.back().message);
    EXPECT_TRUE(game.Ok());
    // Opened once: a second call changes nothing.
    const SdlRenderer* before = &game.Renderer();
    // The second call must succeed and keep the same renderer, since anything holding a reference
    // to it would be left with a dead one.
    EXPECT_TRUE(game.OpenAssets());
    EXPECT_EQ(&game.Renderer(), before);
    game.BuildScene([&](Scene& scene) {
        GameObject& text = scene.CreateObject("Label");
        text.Rect().Stretch();
        Text& label = text.AddComponent<Text>();
        label.fontSize = 96;
        label.align = TextAlign::MiddleCenter;
        label.SetText("칸막이 사이");
    });
    game.RunFrame();
    const auto file = folder / "shot.png";
    ASSERT_TRUE(game.SaveScreenshot(file));
    const Screenshot shot(file);
    ASSERT_TRUE(shot.Ok());
    // The label is centred in the whole canvas, so its glyphs are looked for in the rows around
    // the middle, 300 to 660 of 960.
    EXPECT_GT(shot.CountBright(30, 300, 570, 660), 500);
    EXPECT_FALSE(log.Contains("글꼴 파일 없음"));
}

// A flat picture of one colour written to a file: JPEG when the name says so, else PNG.
void WritePicture(const std::filesystem::path& file, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    // The assertions need a function returning void, and a failure ends only this helper, not the
    // test that called it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    const bool jpeg = file.extension() == ".jpg";
    // The choice of format matters to the caller: a JPEG has no alpha channel, so a picture loaded
    // from one is known to be opaque.
    ASSERT_EQ(jpeg ? IMG_SaveJPG(surface, file.c_str(), 95) : IMG_SavePNG(surface, file.c_str()), 0);
    SDL_FreeSurface(surface);
}

// A JPEG over the whole canvas hides what lies beneath: that is neither drawn nor decoded until the
// picture over it goes, and then it shows.
TEST_F(SdlGameTest, AnOpaquePictureOverTheCanvasLeavesWhatIsBeneathUndecodedUntilItGoes) {
    options.assetsDir = folder / "assets";
    const auto resources = options.assetsDir / "Resources";
    std::filesystem::create_directories(resources);
    std::filesystem::copy(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts", options.assetsDir / "Fonts");
    // The two pictures differ in size as well as colour, so the bytes held tell which was decoded:
    // 64 x 64 x 4 = 16384 for this one, 4096 for the cover.
    WritePicture(resources / "beneath.png", 64, 64, 0, 0, 255);
    WritePicture(resources / "cover.jpg", 32, 32, 255, 0, 0);
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameObject* cover = nullptr;
    game.BuildScene([&](Scene& scene) {
        GameObject& beneath = scene.CreateObject("Beneath");
        beneath.Rect().Stretch();
        // Pictures are asked for by name without an extension; here one is found as a PNG and the
        // other as a JPEG.
        beneath.AddComponent<Image>().SetSprite(Services().resources->LoadPicture("beneath"));
        cover = &scene.CreateObject("Cover");
        cover->Rect().Stretch();
        cover->AddComponent<Image>().SetSprite(Services().resources->LoadPicture("cover"));
    });
    // The cache counts what it holds every 30 frames: only the cover's texture, 32 x 32, four bytes a pixel.
    for (int i = 0; i < 30; ++i) game.RunFrame();
    // Had the hidden picture been decoded too, this would be 4096 + 16384 = 20480.
    EXPECT_EQ(game.Renderer().Textures().BytesHeld(), 0u + 32 * 32 * 4);
    const auto file = folder / "shot.png";
    ASSERT_TRUE(game.SaveScreenshot(file));
    {
        const Screenshot shot(file);
        ASSERT_TRUE(shot.Ok());
        const Rgba c = shot.At(300, 480);
        // The bounds leave room for JPEG's loss, which may move a flat colour a little.
        EXPECT_GT(c.r, 230);
        EXPECT_LT(c.b, 30);
    }
    // With the cover inactive nothing hides the picture beneath, so the very next frame must
    // decode and draw it.
    cover->SetActive(false);
    game.RunFrame();
    ASSERT_TRUE(game.SaveScreenshot(file));
    const Screenshot shot(file);
    ASSERT_TRUE(shot.Ok());
    const Rgba c = shot.At(300, 480);
    EXPECT_GT(c.b, 230);
    EXPECT_LT(c.r, 30);
}

// Records what the scene saw of the frame's input and time.
class InputProbe : public Component {
public:
    int spaces = 0;
    // Starts below any real step, so a probe whose Update never ran fails the checks on the delta.
    float lastDelta = -1;

protected:
    void Update() override {
        // Counts the frames in which the key went down, so a key merely held must not raise it
        // again.
        if (Services().input->GetKeyDown(Key::Space)) ++spaces;
        lastDelta = Services().clock->DeltaTime();
    }
};

// Only a press is sent, with no release, and only the key symbol is filled in. SDL copies the
// event into its queue, so the local one may go out of scope.
void PushSpace() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&e);
}

TEST_F(SdlGameTest, ScriptedFramesStepTheClockAndReadOnlyTheScriptInput) {
    // Each frame is worth 20 seconds of game time however long it takes to run, so the three
    // frames below add up to 60.
    options.scriptDt = 20;
    options.now = LocalTime{2026, 3, 2, 8, 59};
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    InputProbe* probe = nullptr;
    game.BuildScene([&](Scene& scene) { probe = &scene.CreateObject("Probe").AddComponent<InputProbe>(); });
    // A key press in the window's queue, which a scripted game must not see.
    PushSpace();
    game.RunFrame();
    EXPECT_EQ(probe->spaces, 0);
    EXPECT_FLOAT_EQ(probe->lastDelta, 20);
    // The press holds for one frame: two frames follow, and the probe counts it once.
    game.ScriptInput().PressKey(Key::Space);
    game.RunFrame();
    game.RunFrame();
    EXPECT_EQ(probe->spaces, 1);
    EXPECT_DOUBLE_EQ(game.ScriptClock().GameTime(), 60);
    // The wall clock is stepped along with the game's: 08:59 plus 60 seconds is 09:00, which also
    // checks the carry into the hour.
    const LocalTime now = Services().clock->Now();
    EXPECT_EQ(now.hour, 9);
    EXPECT_EQ(now.minute, 0);
}

TEST_F(SdlGameTest, PlayedFramesReadTheWindowAndStopWhenItCloses) {
    options.scripted = false;
    options.vsync = false;
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    InputProbe* probe = nullptr;
    game.BuildScene([&](Scene& scene) { probe = &scene.CreateObject("Probe").AddComponent<InputProbe>(); });
    PushSpace();
    game.RunFrame();
    EXPECT_EQ(probe->spaces, 1);
    // Time is real here, so only a range can be checked: never negative, and at most a tenth of a
    // second.
    EXPECT_GE(probe->lastDelta, 0.0f);
    EXPECT_LE(probe->lastDelta, 0.1f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before Run is called, because Run goes on until the window is closed and would not
    // return otherwise.
    SDL_PushEvent(&quit);
    EXPECT_EQ(game.Run(), 0);
    EXPECT_TRUE(game.QuitRequested());
}

TEST_F(SdlGameTest, WithoutAUsableDisplayItFailsWithOneErrorLine) {
    // Replaces the driver chosen in SetUp, which sets it again for the next test of this fixture.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    SdlGame game(options);
    EXPECT_FALSE(game.Ok());
    int errors = 0;
    // Lines of other levels may appear; only the number of errors is held to one.
    for (const auto& line : log.lines) errors += line.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    // The builder must not be called at all, as there would be no window to show its scene.
    game.BuildScene([](Scene&) { FAIL() << "no scene without a window"; });
    // Run returns 1 at once for a game that did not start, against 0 for one that was closed
    // normally.
    EXPECT_EQ(game.Run(), 1);
    EXPECT_FALSE(game.SaveScreenshot(folder / "none.png"));
}

// A page that starts on the first cut of the fonts: a label the cut cannot draw stays empty, and the
// full set's arrival brings a frame at once that draws it.
TEST_F(SdlGameTest, TheFullFontsArrivingRedrawsALineTheFirstCutHeldBack) {
    const auto fonts = folder / "assets" / "Fonts";
    std::filesystem::create_directories(fonts);
    for (const char* name : {"NanumGothic.ttf", "NanumGothicBold.ttf"})
        std::filesystem::copy_file(
            std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "fonts" / "first-cut" / name, fonts / name);
    options.assetsDir = folder / "assets";
    // Announced before the game is made, so that the first frame already holds back what the cut
    // cannot draw.
    ExpectFullFonts();
    // Put back by a destructor so that it happens even when an assertion leaves the test early.
    // Declared before the game, it runs after the game is gone.
    struct Reset {
        ~Reset() { ResetFontArrival(); }
    } reset;
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    game.BuildScene([&](Scene& scene) {
        GameObject& back = scene.CreateObject("Backdrop");
        back.Rect().Stretch();
        back.AddComponent<Image>().SetColour({0, 0, 0, 1});
        GameObject& text = scene.CreateObject("Label");
        text.Rect().SetAnchors({0, 0.75f}, {1, 1});
        text.Rect().SetOffsetMin({0, 0});
        text.Rect().SetOffsetMax({0, 0});
        Text& label = text.AddComponent<Text>();
        label.fontSize = 96;
        label.align = TextAlign::MiddleCenter;
        label.SetText("선배, 힣!");
    });
    game.RunFrame();
    const auto before = folder / "before.png";
    ASSERT_TRUE(game.SaveScreenshot(before));
    // The label is white on black, so a single drawn glyph, or the box that stands for a missing
    // one, would give bright pixels.
    EXPECT_EQ(Screenshot(before).CountBright(30, 0, 570, 240), 0)
        << "no glyph, and no hole, before the full set";
    // A line being held back must not keep the loop awake: with nothing changed, no frame is due.
    EXPECT_FALSE(game.FrameDueSince(SDL_GetPerformanceCounter()));

    FullFontsArrived(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts");
    // No input or scene change came in between, so the arrival alone must make the frame due.
    EXPECT_TRUE(game.FrameDueSince(SDL_GetPerformanceCounter())) << "the arrival brings a frame at once";
    game.RunFrame();
    const auto after = folder / "after.png";
    ASSERT_TRUE(game.SaveScreenshot(after));
    EXPECT_GT(Screenshot(after).CountBright(30, 0, 570, 240), 500);
}

TEST(SdlGameOptions, ParsesWindowSizes) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // The x may be of either case. Refused are a lone number, a zero, a missing height, a negative
    // number and a space inside a number, and after a refusal both sizes must still be 0.
    for (const Case c : {Case{"720x1280", true, 720, 1280}, Case{"1080X1920", true, 1080, 1920},
                         Case{"720", false, 0, 0}, Case{"0x100", false, 0, 0}, Case{"720x", false, 0, 0},
                         Case{"-5x100", false, 0, 0}, Case{"72 0x100", false, 0, 0}}) {
        int w = 0, h = 0;
        EXPECT_EQ(SdlGameOptions::ParseWindowSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
}

TEST(SdlGame, DefaultPrefsFileFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the text returned by getenv may not survive the setenv calls below.
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/tmp/cubiclove-xdg", 1);
    EXPECT_EQ(SdlGame::DefaultPrefsFile(), std::filesystem::path("/tmp/cubiclove-xdg/cubiclove/prefs.json"));
    // The XDG rules have a relative path ignored, so the default under the home folder must be
    // used.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // Keeps HOME as it is, or gives it a value where there is none, so the getenv below cannot
    // return null.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(SdlGame::DefaultPrefsFile(),
              std::filesystem::path(std::getenv("HOME")) / ".local/share/cubiclove/prefs.json");
    // A variable that was not set before is removed rather than left empty, so that later tests
    // find the environment as it was.
    if (saved)
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace Cubiclove
