// The heroine on SDL's software renderer: her picture, faded at its foot, draws at the canvas's full
// size, and once her line stands only her breath and blinks are drawn again, not her whole picture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SoftwareWindow.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

struct Size {
    int width, height;
};

class SdlHeroineFrameTest : public ::testing::TestWithParam<Size> {};

TEST_P(SdlHeroineFrameTest, HerPictureDrawsAndAStandingLineRedrawsLittle) {
    SdlGameOptions options = SoftwareWindowOptions(GetParam().width, GetParam().height);
    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    options.seed = 1;
    options.now = LocalTime{2026, 12, 24, 9, 30};
    options.prefsFile = folder / "prefs.json";
    {
        SdlGame game(options);
        ASSERT_TRUE(game.Ok());
        GameSceneRefs refs;
        game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
        for (int i = 0; i < 60; ++i) game.RunFrame();
        // 세라's first line, her picture faded in, the line typed out.
        refs.dialogueManager->GoToNode("d1_02");
        for (int i = 0; i < 30; ++i) game.RunFrame();
        refs.dialogueManager->Advance();
        for (int i = 0; i < 60; ++i) game.RunFrame();
        const std::uint64_t before = game.Renderer().Counters().pixelsDrawn;
        constexpr int Frames = 30;
        for (int i = 0; i < Frames; ++i) game.RunFrame();
        const double perFrame = static_cast<double>(game.Renderer().Counters().pixelsDrawn - before) / Frames;
        // Her picture covers more than half the window; her breath's and blinks' tiles some 5 % of it.
        const double window = static_cast<double>(GetParam().width) * GetParam().height;
        EXPECT_LT(perFrame, 0.15 * window) << "her whole picture is drawn again every frame";
        EXPECT_TRUE(game.SaveScreenshot(folder / "frame.png"));
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    for (const auto& line : log.lines) EXPECT_NE(line.level, LogLevel::Error) << line.message;
}

INSTANTIATE_TEST_SUITE_P(Sizes, SdlHeroineFrameTest, ::testing::Values(Size{540, 960}, Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<Size>& param) {
                             return std::to_string(param.param.width) + "x" +
                                    std::to_string(param.param.height);
                         });

}  // namespace
}  // namespace Cubiclove
