// The saves carried from one device to another through the title's settings: export on one, import
// on a fresh one after seeing what the file holds; a file that cannot be read changes nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/Platform.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "save/SaveBundle.hpp"
#include "screens/NoticeBanner.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// The platform's way out and in, as a test holds it: the last file offered, the file to pick.
class HeldTransfer : public SaveTransfer {
public:
    std::optional<std::string> Offer(const std::string& fileName, const std::string& text,
                                     std::string&) override {
        offered = text;
        name = fileName;
        return "다운로드/" + fileName;
    }
    void Pick(Picked done) override { done(toPick, "picked.json"); }

    std::string offered, name;
    std::optional<std::string> toPick;
};

// From the story to the title's settings, as a player gets there without a save to continue.
constexpr const char* ToTheTitlesSettings =
    "key Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 설정";

SaveBundle::Entries Carried() {
    return SaveBundle::Of(*Services().prefs, {}).entries;
}

TEST(SaveBundleFlow, ExportOnOneDeviceAndImportOnAFreshOneGiveBackTheSameSlotsAndSettings) {
    HeldTransfer transfer;
    SaveBundle::Entries exported;
    std::string settings;
    {
        ComfortGame home;
        Services().transfer = &transfer;
        home.Run(
            "wait 1\npress 설정\nslide 배경음 0.25\npress 닫기\nkey Space\nwait 1\npress 퀵저장\nwait 0.5");
        home.Run("key Escape\noption 저장\noption #2\nwait 0.5");
        home.Run(ToTheTitlesSettings);
        EXPECT_EQ(home.State().Text("/panel"), "settings");
        home.Run("press 저장 내보내기");
        EXPECT_EQ(transfer.name.rfind("cubiclove-saves-", 0), 0u) << transfer.name;
        EXPECT_EQ(NoticeBanner::Instance()->Shown(), "저장을 내보냈습니다: 다운로드/" + transfer.name);
        exported = Carried();
        EXPECT_NE(transfer.offered.find("save_slot_2"), std::string::npos) << transfer.offered.substr(0, 300);
        settings = home.State().Json("/settings");
        EXPECT_TRUE(exported.contains("save_slot_quick"));
        EXPECT_TRUE(exported.contains("save_slot_2"));
        EXPECT_TRUE(exported.contains("player_settings"));
    }

    ComfortGame fresh;
    Services().transfer = &transfer;
    transfer.toPick = transfer.offered;
    fresh.Run("wait 0.5\n" + std::string(ToTheTitlesSettings) + "\npress 저장 가져오기");
    const auto s = fresh.State();
    EXPECT_EQ(s.Text("/menu/title").rfind("이 저장을 가져올까요?\n", 0), 0u) << s.Text("/menu/title");
    EXPECT_NE(s.Text("/menu/title").find("슬롯 2 DAY 1"), std::string::npos) << s.Text("/menu/title");
    fresh.Run("option 가져온다");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "저장을 가져왔습니다");
    EXPECT_EQ(Carried(), exported);
    EXPECT_EQ(fresh.State().Json("/settings"), settings);
}

TEST(SaveBundleFlow, AFileThatCannotBeReadIsRefusedWithItsReasonAndNothingChanges) {
    HeldTransfer transfer;
    ComfortGame g;
    Services().transfer = &transfer;
    g.Run("wait 1\npress 퀵저장\nwait 0.5\n" + std::string(ToTheTitlesSettings));
    const auto before = Carried();
    transfer.toPick = R"({"format":"cubiclove-saves","version":7,"sha256":"0","entries":{}})";
    g.Run("press 저장 가져오기");
    EXPECT_EQ(NoticeBanner::Instance()->Shown().rfind("가져올 수 없는 파일입니다: 더 새로운 버전(7)", 0), 0u)
        << NoticeBanner::Instance()->Shown();
    EXPECT_EQ(g.State().Text("/panel"), "settings");
    EXPECT_EQ(Carried(), before);
    // Asked, then declined: nothing changes either.
    MemoryPreferenceStore empty;
    transfer.toPick = SaveBundle::Of(empty, {}).Text();
    g.Run("press 저장 가져오기\noption 취소");
    EXPECT_EQ(Carried(), before);
}

TEST(SaveBundleFlow, TheButtonsAreTheTitlesOnly) {
    ComfortGame g;
    g.Run("wait 1\npress 설정");
    const std::string buttons = g.State().Json("/buttons");
    EXPECT_EQ(buttons.find("저장 내보내기"), std::string::npos);
    g.Run("press 닫기\n" + std::string(ToTheTitlesSettings));
    EXPECT_NE(g.State().Json("/buttons").find("저장 내보내기"), std::string::npos);
}

}  // namespace
}  // namespace Cubiclove
