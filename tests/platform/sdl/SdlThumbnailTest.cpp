// The window's thumbnail of the moment: drawn small from the pictures alone, not from the kept frame,
// the same from the quick bar as from the open save menu.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "game/SceneBuilder.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/PictureCodec.hpp"
#include "platform/TempFolder.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SoftwareWindow.hpp"
#include "save/SaveManager.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

class SdlThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override {
        options = SoftwareWindowOptions();
        options.scriptDt = 1.0 / 60.0;
        options.now = LocalTime{2026, 12, 24, 9, 30};
        options.prefsFile = folder / "prefs.json";
    }
    void TearDown() override {
        for (const auto& line : log.lines) EXPECT_NE(line.level, LogLevel::Error) << line.message;
    }
    // To 세라's first line, typed out, and a quick save from the quick bar.
    void PlayToAQuickSave(SdlGame& game, GameSceneRefs& refs) {
        std::istringstream in("wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 1.5\npress 퀵저장\nwait 0.2\n");
        std::ostringstream out, err;
        const auto commands = ReadScript(in, err);
        ASSERT_TRUE(commands) << err.str();
        ScriptPlayer player(game, refs, out);
        for (const ScriptCommand& command : *commands) player.Run(command);
    }
    static std::shared_ptr<Picture> Thumbnail(const std::string& key) {
        return DecodePictureText(Services().prefs->GetString(SaveManager::ThumbnailKey(key)));
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    SdlGameOptions options;
};

TEST_F(SdlThumbnailTest, ShowsThePicturesWithoutTheBoxAndLeavesTheFrameAlone) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameSceneRefs refs;
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    PlayToAQuickSave(game, refs);
    const auto picture = Thumbnail(SaveManager::QuickKey);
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
    // The sky in the office's windows, left of her, is blue: the channels are in their places.
    long red = 0, blue = 0;
    for (int y = 35; y < 55; ++y)
        for (int x = 10; x < 30; ++x) red += at(x, y)[0], blue += at(x, y)[2];
    EXPECT_GT(blue, red + 30L * 400) << "the sky is not blue";
    // The window goes on drawing: the next frame is drawn whole from the kept frame, not from the target.
    EXPECT_TRUE(game.SaveScreenshot(folder / "after.png"));
}

// The save menu dims the story and lies over it; the slot's thumbnail shows neither, and its heroine
// (laid down from her layer) and background (from the copy kept small) are the quick bar's.
TEST_F(SdlThumbnailTest, ASaveFromTheOpenMenuShowsWhatTheQuickBarsShows) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameSceneRefs refs;
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    PlayToAQuickSave(game, refs);
    SaveManager::Instance()->ShowSaveMenu();
    for (int i = 0; i < 30; ++i) game.RunFrame();
    ASSERT_TRUE(MenuPanel::Instance()->PickOption(0));
    game.RunFrame();
    Services().prefs->WaitForWrites();
    const auto quick = Thumbnail(SaveManager::QuickKey);
    const auto slot = Thumbnail(SaveManager::Key(1));
    ASSERT_TRUE(quick && slot);
    ASSERT_EQ(quick->pixels.size(), slot->pixels.size());
    long difference = 0;
    for (std::size_t i = 0; i < quick->pixels.size(); ++i)
        if (i % 4 != 3) difference += std::abs(int{quick->pixels[i]} - int{slot->pixels[i]});
    const double perChannel =
        static_cast<double>(difference) / (static_cast<double>(quick->pixels.size()) * 0.75);
    // Her breath moves a little between the two saves; the menu's dimming would darken every pixel.
    EXPECT_LT(perChannel, 6.0) << "the slot's thumbnail differs from the quick save's";
}

}  // namespace
}  // namespace Cubiclove
