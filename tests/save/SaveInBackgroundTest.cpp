// Saves from the quick bar and the save menu on a game that keeps its store in a file: the thumbnail's
// encoding and the durable write are done apart, and the game tells of the save, or of its failure, once
// the write has ended; a failed one leaves the slot as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "save/SaveManager.hpp"
#include "screens/NoticeBanner.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

constexpr const char* ToTheChoice = "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";

FilePreferenceStore& FileStore() {
    auto* store = dynamic_cast<FilePreferenceStore*>(Services().prefs);
    EXPECT_TRUE(store);
    return *store;
}

TEST(SaveInBackground, TheQuickBarAndTheSaveMenuTellOfASaveThatIsOnTheDevice) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    ComfortGame g(file);
    g.Run(ToTheChoice);
    g.Run("press 퀵저장");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장했습니다");
    EXPECT_TRUE(g.log.Has(LogLevel::Info, "[세이브] 퀵슬롯 저장 — DAY 1 / d1_pick"));
    g.Run("key Escape\noption 저장\noption #1");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "슬롯 1에 저장했습니다");
    FilePreferenceStore onDevice(file);
    for (const std::string& key : {std::string(SaveManager::QuickKey), SaveManager::Key(1)}) {
        EXPECT_TRUE(onDevice.HasKey(key)) << key;
        EXPECT_TRUE(onDevice.HasKey(SaveManager::ViewKey(key))) << key;
        EXPECT_FALSE(onDevice.GetString(SaveManager::ThumbnailKey(key)).empty()) << key;
        EXPECT_EQ(onDevice.GetString(SaveManager::ThumbnailKey(key)),
                  Services().prefs->GetString(SaveManager::ThumbnailKey(key)));
    }
}

TEST(SaveInBackground, AWriteThatFailsIsToldAndTheQuickSlotStaysAsItWas) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    ComfortGame g(file);
    g.Run(ToTheChoice);
    g.Run("press 퀵저장");
    const auto before = g.State().Json("/slots/4");
    const std::string thumbnail =
        Services().prefs->GetString(SaveManager::ThumbnailKey(SaveManager::QuickKey));
    g.Run("choose 1\nwait 1");
    FileStore().FailWritesAt(WriteStep::Rename);
    g.Run("press 퀵저장");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장하지 못했습니다 — 기기에 기록할 수 없습니다");
    EXPECT_TRUE(g.log.Has(LogLevel::Error, "[세이브] 퀵슬롯 저장 실패: 기기에 기록하지 못함"));
    EXPECT_EQ(g.State().Json("/slots/4"), before);
    EXPECT_EQ(Services().prefs->GetString(SaveManager::ThumbnailKey(SaveManager::QuickKey)), thumbnail);
    FileStore().FailWritesAt(std::nullopt);
    EXPECT_EQ(FilePreferenceStore(file).GetString(SaveManager::ThumbnailKey(SaveManager::QuickKey)),
              thumbnail);
}

// The thumbnail is encoded on the writer thread; one that cannot be encoded costs the slot its picture
// (an empty frame, not the earlier moment's), never the record or its view.
TEST(SaveInBackground, AThumbnailThatCannotBeEncodedLeavesTheSaveWhole) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    ComfortGame g(file);
    g.Run(ToTheChoice);
    g.Run("press 퀵저장");
    const std::string key = SaveManager::QuickKey;
    const std::string earlier = Services().prefs->GetString(key);
    ASSERT_FALSE(Services().prefs->GetString(SaveManager::ThumbnailKey(key)).empty());
    // Pixels cut short of the size the picture gives.
    SaveManager::Instance()->capturePicture = [](SmallPicture& picture) {
        picture.width = SaveManager::ThumbnailWidth;
        picture.height = SaveManager::ThumbnailHeight;
        picture.rgba.assign(16, 0);
        return true;
    };
    g.Run("choose 1\nwait 1");
    g.Run("press 퀵저장");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장했습니다");
    FilePreferenceStore onDevice(file);
    EXPECT_NE(onDevice.GetString(key), earlier);
    EXPECT_EQ(onDevice.GetString(key), Services().prefs->GetString(key));
    EXPECT_TRUE(onDevice.HasKey(SaveManager::ViewKey(key)));
    EXPECT_FALSE(onDevice.HasKey(SaveManager::ThumbnailKey(key)));
    EXPECT_FALSE(Services().prefs->HasKey(SaveManager::ThumbnailKey(key)));
    g.Run("press 퀵로드");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장을 불러왔습니다");
}

}  // namespace
}  // namespace Cubiclove
