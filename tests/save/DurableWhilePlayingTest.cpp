// What the player sets and sees reaches the device while the game runs, not only when it closes: the
// file is read beside the running game, as it would be found after the phone killed the app.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// A second store on a copy of the running game's file: what a killed game would leave.
std::string OnDevice(const TempFolder& folder, const std::string& key) {
    const std::filesystem::path copy = folder / "copy.json";
    std::filesystem::copy_file(folder / "prefs.json", copy,
                               std::filesystem::copy_options::overwrite_existing);
    CapturedLog quiet;
    LogScope scope(quiet);
    FilePreferenceStore store(copy);
    if (!store.HasKey(key)) return "<none>";
    return store.GetString(key, std::to_string(store.GetInt(key)));
}

TEST(DurableWhilePlaying, SettingsReadLinesAndUnlocksReachTheFileSoonAfterTheyChange) {
    TempFolder folder;
    ComfortGame g(folder / "prefs.json");
    g.Run("wait 1\npress 설정\nslide 배경음 0.25\npress 닫기\nframes 1");
    EXPECT_NE(OnDevice(folder, "player_settings").find("\"bgmVolume\":0.25"), std::string::npos)
        << OnDevice(folder, "player_settings");

    g.Run("key Space\nframes 1");
    const std::string node = g.State().Text("/node");
    // The read lines wait a little, so that a run of taps costs one write.
    EXPECT_EQ(OnDevice(folder, "read_lines_story.json").find("\"" + node + "\""), std::string::npos);
    g.Run("wait 2.1");
    EXPECT_NE(OnDevice(folder, "read_lines_story.json").find("\"" + node + "\""), std::string::npos);

    g.Run(
        "wait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\noption "
        "잠든다\nwait 1\nkey Space\nwait "
        "1\nkey Space\nwait 1\nkey Space\nframes 1");
    const std::string cg = g.State().Text("/cg");
    ASSERT_FALSE(cg.empty());
    EXPECT_EQ(OnDevice(folder, "cg_unlocked_" + cg), "1");
}

}  // namespace
}  // namespace Cubiclove
