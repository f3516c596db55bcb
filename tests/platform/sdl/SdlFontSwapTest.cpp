// The move from the first cut of the fonts to the full set: held-back lines, laying out again.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/FontArrival.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/CanvasViewport.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlTextRenderer.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {
namespace {

const std::filesystem::path FirstCut = std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "fonts" / "first-cut";
const std::filesystem::path FullSet = std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts";

// Labels drawn into a surface by SDL's software renderer, as the window would draw them.
class SdlFontSwapTest : public testing::Test {
protected:
    // The scope is built from the log, so the log must stay declared before it: members are built
    // in the order of their declaration.
    SdlFontSwapTest() : scope(log) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
    }
    // The order matters: the labels use both the fonts and the renderer, and the software renderer
    // draws into the surface, so each goes before what it rests on. The arrival state belongs to
    // no object here and would otherwise carry over into the next test.
    ~SdlFontSwapTest() override {
        labels.reset();
        fonts.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        ResetFontArrival();
    }

    void Open(const std::filesystem::path& folder) {
        fonts = std::make_unique<SdlFonts>(folder);
        labels = std::make_unique<SdlTextRenderer>(renderer, *fonts);
    }
    // The box hangs from the canvas's lower-left corner, 1000 wide and 120 high. The view shows
    // the canvas at half size, so a font size of 56 is opened at 28, the size the tests ask the
    // fonts for.
    Text& Label(const std::string& text, float y) {
        GameObject& object = scene.CreateObject("Label");
        object.Rect().SetAnchors({0, 0}, {0, 0});
        object.Rect().SetOffsetMin({40, y});
        object.Rect().SetOffsetMax({1040, y + 120});
        Text& label = object.AddComponent<Text>();
        label.fontSize = 56;
        label.SetText(text);
        return label;
    }
    std::vector<SdlTextRenderer::PlacedLine> Placed(const Text& label) { return labels->Placed(label, view); }

    CapturedLog log;
    LogScope scope;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Scene scene;
    CanvasViewport view{540, 960};
    std::unique_ptr<SdlFonts> fonts;
    std::unique_ptr<SdlTextRenderer> labels;
};

TEST_F(SdlFontSwapTest, LinesOfTheFirstCutAreLaidOutAgainWithTheFullSetInTheSamePlace) {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // Holding a line back depends on this call: without it, the same text is drawn at once, as the
    // test without a full set shows.
    ExpectFullFonts();
    Open(FirstCut);
    ASSERT_TRUE(fonts->Available());
    // The fixture is a cut: it lacks most of Hangul.
    ASSERT_FALSE(TTF_GlyphIsProvided32(fonts->Get(28, false), U'힣'));

    Text& title = Label("칸막이 사이", 1600);
    Text& later = Label("선배, 힣!", 1200);
    const auto titleBefore = Placed(title);
    ASSERT_EQ(titleBefore.size(), 1u);
    EXPECT_EQ(titleBefore[0].text, "칸막이 사이");
    // A line with a character the cut lacks is held back, not drawn with a hole.
    EXPECT_TRUE(Placed(later).empty());
    // U+D7A3 is 힣, the last of the Hangul syllables and the character the cut lacks.
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[글꼴] 전체 글꼴을 기다리는 줄 (U+D7A3 없음): 선배, 힣!"))
        << testing::PrintToString(log.Messages());
    // Taken after both labels were placed once, so that the next two calls show whether a kept or
    // a held-back label costs any rendering.
    const std::uint64_t rendered = labels->LinesRendered();
    EXPECT_TRUE(Placed(later).empty());
    Placed(title);
    EXPECT_EQ(labels->LinesRendered(), rendered) << "an unchanged label is kept between frames";

    // Nothing is told to the fonts or the labels directly; they must notice the arrival by
    // themselves when next asked.
    FullFontsArrived(FullSet);
    const auto titleAfter = Placed(title);
    const auto laterAfter = Placed(later);
    EXPECT_EQ(labels->LinesRendered(), rendered + 2) << "both labels are rendered again with the full set";
    // The cut has the full set's metrics: the line the player was reading does not move.
    EXPECT_EQ(titleAfter, titleBefore);
    // Checked with an assertion that ends the test, because the next line reads the first element.
    ASSERT_EQ(laterAfter.size(), 1u);
    EXPECT_EQ(laterAfter[0].text, "선배, 힣!");
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts->Get(28, false), U'힣'));
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts->Get(28, true), U'힣'));
    EXPECT_FALSE(log.Contains("E "));
}

// The arrival comes before the fonts exist, so the folder given to them must yield to the full
// set's.
TEST_F(SdlFontSwapTest, FontsMadeAfterTheArrivalOpenTheFullSet) {
    FullFontsArrived(FullSet);
    Open(FirstCut);
    EXPECT_TRUE(TTF_GlyphIsProvided32(fonts->Get(28, false), U'힣'));
}

// With no call to ExpectFullFonts there is nothing to wait for: a line with a missing glyph is
// better than no line, and no waiting message is logged.
TEST_F(SdlFontSwapTest, WithNoFullSetOnItsWayEveryLineIsDrawn) {
    Open(FirstCut);
    Text& later = Label("선배, 힣!", 1200);
    ASSERT_EQ(Placed(later).size(), 1u);
    EXPECT_FALSE(log.Contains("[글꼴]"));
}

// The arrival names a folder without font files. The open fonts must stay in use, so the title is
// still placed and 힣 is still missing, and the error names the regular face's path.
TEST_F(SdlFontSwapTest, AFullSetThatIsNotThereKeepsTheFirstCutAndSaysSo) {
    ExpectFullFonts();
    Open(FirstCut);
    Text& title = Label("칸막이 사이", 1600);
    ASSERT_EQ(Placed(title).size(), 1u);
    TempFolder empty;
    FullFontsArrived(empty.path);
    EXPECT_EQ(Placed(title).size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "[SDL] 전체 글꼴 파일 없음: " + (empty.path / SdlFonts::RegularFile).string()))
        << testing::PrintToString(log.Messages());
    EXPECT_FALSE(TTF_GlyphIsProvided32(fonts->Get(28, false), U'힣'));
}

}  // namespace
}  // namespace Cubiclove
