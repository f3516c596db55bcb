// An event picture's foot as SDL's software renderer draws it: in play the part under the dialogue box is
// darkened by the game's shade; shown whole (the album's full view, a held look) its bottom rows are the
// picture's own pixels, with no dark band.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/headless/HeadlessInput.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SoftwareWindow.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/PictureShade.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

// The picture of the true ending with 세라: an office floor, light, at its foot.
constexpr const char* Key = "cg_end_true_sera";
// The rows measured, in canvas units from the top: below the quick bar and clear of every button.
constexpr int BandTop = 1845, BandBottom = 1905;

using Mean = std::array<double, 3>;

// The mean colour of a PNG over the band, its rows scaled from the canvas's 1920 to the picture's height.
Mean BandMean(const std::filesystem::path& file) {
    Mean mean{0, 0, 0};
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return mean;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return mean;
    const int top = BandTop * rgba->h / 1920, bottom = BandBottom * rgba->h / 1920;
    long count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < rgba->w; ++x, ++count) {
            const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            for (int c = 0; c < 3; ++c) mean[c] += p[c];
        }
    SDL_FreeSurface(rgba);
    for (double& m : mean) m /= static_cast<double>(count) * 255.0;
    return mean;
}

class SdlEventPictureFoot : public ::testing::Test {
protected:
    void SetUp() override {
        options = SoftwareWindowOptions();
        options.seed = 1;
        options.now = LocalTime{2026, 12, 24, 9, 30};
        options.prefsFile = folder / "prefs.json";
        // The picture seen before, and a game saved at its line of the true ending.
        std::ofstream(options.prefsFile)
            << R"({"cg_unlocked_cg_end_true_sera":1,"save_slot_1":"{\"storyId\":\"story.json\",)"
               R"(\"nodeKey\":\"ending_true_sera_18\",\"dayLabel\":\"DAY 28\",\"day\":28,)"
               R"(\"affinityJson\":\"\",\"inventoryJson\":\"\",\"dateJson\":\"\",\"flagJson\":\"\",)"
               R"(\"nightJson\":\"\",\"savedAt\":\"12/24 09:30\"}"})";
        picture = BandMean(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources/CG" /
                           (std::string(Key) + ".png"));
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    void Play(SdlGame& game, const GameSceneRefs& refs, const char* script) {
        std::istringstream in(script);
        std::ostringstream out, err;
        const auto commands = ReadScript(in, err);
        ASSERT_TRUE(commands) << err.str();
        ScriptPlayer player(game, refs, out);
        for (const ScriptCommand& command : *commands) player.Run(command);
        EXPECT_EQ(out.str().find("! "), std::string::npos) << out.str();
    }
    Mean Shot(SdlGame& game, const char* name) {
        const auto file = folder / name;
        EXPECT_TRUE(game.SaveScreenshot(file));
        return BandMean(file);
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    SdlGameOptions options;
    Mean picture{};
};

TEST_F(SdlEventPictureFoot, InPlayTheGameDarkensUnderTheBoxAndAHeldLookShowsThePicturesOwnFoot) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameSceneRefs refs;
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    Play(game, refs, "wait 1\noption 이어하기\noption #2\nwait 4\n");
    ASSERT_EQ(CGManager::Instance()->VisibleKey(), Key);
    ASSERT_GT(picture[0] + picture[1] + picture[2], 1.5) << "the picture's floor is light";
    const Mean played = Shot(game, "played.png");
    const PictureShade& shade = *refs.pictureShade;
    const double tone[3] = {shade.shade.r, shade.shade.g, shade.shade.b};
    for (int c = 0; c < 3; ++c) {
        const double expected = picture[c] * (1 - shade.shade.a) + tone[c] * shade.shade.a;
        EXPECT_NEAR(played[c], expected, 0.03) << "channel " << c;
    }
    // A finger held on the picture hides the box: the picture is seen whole, down to its foot.
    HeadlessInput& input = game.ScriptInput();
    const Vector2 at{540, 1200};
    input.AddTouch({0, TouchPhase::Began, at});
    game.Frame();
    for (int i = 0; i < 50; ++i) {
        input.AddTouch({0, TouchPhase::Stationary, at});
        game.Frame();
    }
    ASSERT_FALSE(refs.dialogueBox->ActiveSelf());
    const Mean held = Shot(game, "held.png");
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(held[c], picture[c], 0.02) << "channel " << c;
}

TEST_F(SdlEventPictureFoot, TheAlbumsFullViewShowsThePicturesOwnFoot) {
    SdlGame game(options);
    ASSERT_TRUE(game.Ok());
    GameSceneRefs refs;
    game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    // The album from the title; the picture is the story's 16th, its tile the 16th.
    Play(game, refs, "wait 1\npress 앨범\nwait 0.5\npress 16\nwait 0.5\n");
    const Mean whole = Shot(game, "album.png");
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(whole[c], picture[c], 0.02) << "channel " << c;
}

// The pictures' feet are the scene's own ground, none of them a dark fade: their bottom rows are at least
// as bright as a dim street at night (a fade to the floor was a tenth of that or less).
TEST(EventPictureFoot, NoPictureEndsInADarkBand) {
    const auto folder = std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources/CG";
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        ++pictures;
        const Mean m = BandMean(entry.path());
        const double brightness = 0.2126 * m[0] + 0.7152 * m[1] + 0.0722 * m[2];
        EXPECT_GT(brightness, 0.12) << entry.path().filename();
    }
    EXPECT_GE(pictures, 17);
}

}  // namespace
}  // namespace Cubiclove
