// The window's thumbnail of the moment: drawn small from the pictures alone, not from the kept frame.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "game/SceneBuilder.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/PictureCodec.hpp"
#include "platform/TempFolder.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "save/SaveManager.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

TEST(SdlThumbnail, ShowsThePicturesWithoutTheBoxAndLeavesTheFrameAlone) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    SdlGameOptions options;
    options.windowWidth = 540;
    options.windowHeight = 960;
    options.scripted = true;
    options.scriptDt = 1.0 / 60.0;
    options.vsync = false;
    options.sound = false;
    options.now = LocalTime{2026, 12, 24, 9, 30};
    options.prefsFile = folder / "prefs.json";
    {
        SdlGame game(options);
        ASSERT_TRUE(game.Ok());
        GameSceneRefs refs;
        game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
        std::istringstream in("wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 1.5\npress 퀵저장\nwait 0.2\n");
        std::ostringstream out, err;
        const auto commands = ReadScript(in, err);
        ASSERT_TRUE(commands) << err.str();
        ScriptPlayer player(game, refs, out);
        for (const ScriptCommand& command : *commands) player.Run(command);
        const std::string text =
            Services().prefs->GetString(SaveManager::ThumbnailKey(SaveManager::QuickKey));
        const auto picture = DecodePictureText(text);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width, SaveManager::ThumbnailWidth);
        EXPECT_EQ(picture->height, SaveManager::ThumbnailHeight);
        // The dialogue box's dark fill would lie across the lower fifth; the office's floor shows there.
        const auto at = [&](int x, int y) { return picture->pixels.data() + (y * picture->width + x) * 4; };
        long bright = 0;
        for (int y = picture->height * 78 / 100; y < picture->height * 88 / 100; ++y)
            for (int x = 0; x < 20; ++x) bright += at(x, y)[0] + at(x, y)[1] + at(x, y)[2];
        EXPECT_GT(bright / (20 * (picture->height / 10) * 3), 90)
            << "the box's dark fill is not in the thumbnail";
        // The window goes on drawing: the next frame is drawn whole from the kept frame, not from the target.
        EXPECT_TRUE(game.SaveScreenshot(folder / "after.png"));
        for (const auto& line : log.lines) EXPECT_NE(line.level, LogLevel::Error) << line.message;
    }
}

}  // namespace
}  // namespace Cubiclove
