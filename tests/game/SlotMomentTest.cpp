// Loads that bring the screen back, saves and loads that say on screen why they failed, the title that
// stays after a failed load, and slots that report the moment they hold.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "menu/MenuPanel.hpp"
#include "platform/PictureCodec.hpp"
#include "platform/Platform.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "save/SaveManager.hpp"
#include "screens/NoticeBanner.hpp"
#include "screens/TitleScreen.hpp"
#include "support/ComfortGame.hpp"
#include "support/WholeState.hpp"

namespace Cubiclove {
namespace {

// To the first choice: 세라's line stands in the box with her name plate and picture.
constexpr const char* ToTheChoice = "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";
// Plays on from the choice within the same day: the box, the heroine and the place all change.
constexpr const char* PlayOn = "choose 2\nwait 1\nkey Space\nwait 1\n";

struct LoadCase {
    const char* name;
    const char* save;
    const char* load;
};

class LoadAtAChoice : public ::testing::TestWithParam<LoadCase> {};

// Every member of the state line is what it was when the save was made.
TEST_P(LoadAtAChoice, BringsBackTheWholeScreen) {
    ComfortGame g;
    g.Run(ToTheChoice);
    g.Run(GetParam().save);
    g.Run("wait 3");
    const auto saved = g.State();
    ASSERT_EQ(saved.Text("/text"), "좋은 아침이에요, 선배.");
    ASSERT_EQ(saved.Text("/character"), "세라");
    g.Run(PlayOn);
    const auto later = g.State();
    ASSERT_NE(later.Text("/text"), saved.Text("/text"));
    ASSERT_NE(later.Text("/background"), saved.Text("/background"));
    g.Run(GetParam().load);
    g.Run("wait 3");
    const auto loaded = g.State();
    EXPECT_TRUE(SameMembers(WholeState(loaded), WholeState(saved)));
}

INSTANTIATE_TEST_SUITE_P(Slots, LoadAtAChoice,
                         ::testing::Values(LoadCase{"slot", "key Escape\noption 저장\noption #1\n",
                                                    "key Escape\noption 불러오기\noption #2\n"},
                                           LoadCase{"quick", "press 퀵저장\n", "press 퀵로드\n"}),
                         [](const auto& param) { return std::string(param.param.name); });

// Away from a choice the node types its own line again, as it always has; the history comes back.
TEST(LoadElsewhere, TheAutomaticSlotTypesItsNodesLineAgainWithTheHistoryItHad) {
    ComfortGame g;
    g.Run(
        "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait "
        "1\n"
        "option 잠든다\nwait 1\n");
    const auto saved = g.State();
    ASSERT_EQ(saved.Text("/node"), "d2_start");
    g.Run("key Space\nwait 1\nkey Space\nwait 1\nkey Escape\noption 불러오기\noption #1\nwait 1");
    const auto loaded = g.State();
    EXPECT_EQ(loaded.Text("/node"), "d2_start");
    EXPECT_EQ(loaded.Text("/text"), "둘째 날 아침.");
    EXPECT_EQ(loaded.Json("/history"), saved.Json("/history"));
    EXPECT_EQ(loaded.Json("/slots/0"), saved.Json("/slots/0"));
}

// Shows the store's writes failing, as a full or read-only device does.
class FailingStore : public MemoryPreferenceStore {
public:
    bool Flush() override { return !failing && MemoryPreferenceStore::Flush(); }
    bool failing = false;
};

TEST(FailedSave, FromTheSlotMenuSaysSoAndLeavesTheSlotAsItWas) {
    ComfortGame g;
    FailingStore store;
    PlatformServices services = Services();
    services.prefs = &store;
    ServicesScope scope(services);
    g.Run(ToTheChoice);
    g.Run("key Escape\noption 저장\noption #1");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "슬롯 1에 저장했습니다");
    const auto first = g.State().Json("/slots/1");
    g.Run("wait 3\nchoose 1\nwait 1");
    store.failing = true;
    g.Run("key Escape\noption 저장\noption #1");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "저장하지 못했습니다 — 기기에 기록할 수 없습니다");
    EXPECT_TRUE(g.log.Has(LogLevel::Error, "[세이브] 슬롯 1 저장 실패: 기기에 기록하지 못함"));
    EXPECT_EQ(g.State().Json("/slots/1"), first) << "the slot reads as it stands on the device";
    g.Run("key Escape\noption 저장\noption #2");
    EXPECT_FALSE(g.State().Bool("/slots/2/exists"));
    EXPECT_FALSE(store.HasKey("save_slot_2_view"));
}

TEST(FailedLoad, AnUnreadableQuickSlotSaysSo) {
    ComfortGame g;
    g.Run("wait 1");
    Services().prefs->SetString(SaveManager::QuickKey, "{\"storyId\":");
    g.Run("press 퀵로드");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(),
              "퀵저장을 불러오지 못했습니다 — 저장이 손상되어 읽을 수 없습니다");
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
}

// A save whose node the story no longer has, found at boot: the title shows, and the load fails.
TEST(FailedLoad, FromTheTitleSaysWhyAndTheTitleStaysWithItsButtons) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        std::ofstream out(prefs);
        out << R"({"save_slot_1":"{\"storyId\":\"story.json\",\"nodeKey\":\"d9_gone\",\"dayLabel\":\"DAY 9\",)"
               R"(\"day\":9,\"savedAt\":\"12/01 10:00\"}"})";
    }
    ComfortGame g(prefs);
    g.Run("wait 0.5");
    ASSERT_EQ(g.State().Text("/menu/title"), "칸막이 사이");
    g.Run("option 이어하기\noption #2\nwait 0.2");
    const auto failed = g.State();
    EXPECT_TRUE(failed.IsNull("/menu"));
    EXPECT_EQ(NoticeBanner::Instance()->Shown(),
              "불러오지 못했습니다 — 저장한 장면이 지금의 이야기에 없습니다");
    EXPECT_TRUE(g.log.Has(LogLevel::Error, "[로드] 노드 복원 실패: d9_gone"));
    EXPECT_TRUE(TitleScreen::StandsWithoutMenu());
    const std::string buttons = failed.Json("/buttons");
    for (const char* label : {"앨범", "설정", "메뉴"})
        EXPECT_NE(buttons.find(std::string("\"") + label + "\""), std::string::npos)
            << label << " in " << buttons;
    g.Run("press 메뉴");
    EXPECT_EQ(g.State().Text("/menu/title"), "메뉴");
    g.Run("option 돌아가기\nkey Escape");
    EXPECT_EQ(g.State().Text("/menu/title"), "메뉴");
    g.Run("option 타이틀로\noption 타이틀로 돌아간다");
    EXPECT_EQ(g.State().Text("/menu/title"), "칸막이 사이");
    g.Run("option 처음부터\nwait 1");
    EXPECT_FALSE(TitleScreen::StandsWithoutMenu());
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
}

TEST(SlotsMember, ReportsEachSlotsPlaceLineAndThumbnail) {
    ComfortGame g;
    g.Run(ToTheChoice);
    g.Run("key Escape\noption 저장\noption #2\nwait 0.1\npress 퀵저장");
    const auto s = g.State();
    EXPECT_EQ(s.Json("/slots/0"),
              R"({"slot":0,"exists":true,"dayLabel":"DAY 1","savedAt":"03/07 14:05","place":"office_day",)"
              R"("line":"첫 출근이다.","thumbnail":true})");
    EXPECT_EQ(s.Json("/slots/1"),
              R"({"slot":1,"exists":false,"dayLabel":null,"savedAt":null,"place":null,"line":null,)"
              R"("thumbnail":null})");
    EXPECT_EQ(s.Json("/slots/2"),
              R"({"slot":2,"exists":true,"dayLabel":"DAY 1","savedAt":"03/07 14:05","place":"office_day",)"
              R"("line":"좋은 아침이에요, 선배.","thumbnail":true})");
    EXPECT_EQ(s.Text("/slots/4/slot"), "quick");
    EXPECT_EQ(s.Text("/slots/4/line"), "좋은 아침이에요, 선배.");
}

// A thumbnail that does not read leaves its frame empty; the save loads as before.
TEST(SlotRows, AThumbnailThatCannotBeReadShowsAnEmptyFrameAndTheSaveStillLoads) {
    ComfortGame g;
    g.Run(ToTheChoice);
    g.Run("key Escape\noption 저장\noption #1\nwait 0.1\nkey Escape\noption 저장\noption #2\nwait 0.1");
    Services().prefs->SetString(SaveManager::ThumbnailKey(SaveManager::Key(2)), "bm90IGEgcGljdHVyZQ==");
    g.Run("key Escape\noption 불러오기");
    const auto& options = MenuPanel::Instance()->Options();
    ASSERT_EQ(options.size(), 5u);
    for (const auto& option : options) EXPECT_EQ(option.framed, option.label != "돌아가기") << option.label;
    EXPECT_TRUE(options[1].picture) << "slot 1's thumbnail";
    EXPECT_EQ(options[1].caption, "사무실 · 좋은 아침이에요, 선배.");
    EXPECT_FALSE(options[2].picture) << "slot 2's thumbnail does not read";
    EXPECT_FALSE(options[3].picture) << "slot 3 is empty";
    EXPECT_TRUE(g.log.Has(LogLevel::Warning, "[세이브] 슬롯 2 썸네일을 읽을 수 없음"));
    g.Run("option #3\nwait 1");
    EXPECT_TRUE(g.log.Has(LogLevel::Info, "[로드] 슬롯 2 — DAY 1 / d1_pick"));
}

// The flat picture of the headless backend: the same for the same moment of two runs, and another once
// the event picture shows.
TEST(SlotThumbnails, AreTheSameForTheSameMomentAndChangeWithThePictures) {
    const std::string key = SaveManager::ThumbnailKey(SaveManager::QuickKey);
    std::string runs[2];
    for (std::string& thumbnail : runs) {
        ComfortGame g;
        g.Run(ToTheChoice);
        g.Run("press 퀵저장");
        thumbnail = Services().prefs->GetString(key);
        g.Run(
            "choose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\noption 잠든다\nwait 1\nkey Space\nwait "
            "1");
        ASSERT_EQ(g.State().Text("/cg"), "cg_rain");
        g.Run("press 퀵저장");
        EXPECT_NE(Services().prefs->GetString(key), thumbnail);
        ASSERT_TRUE(DecodePictureText(thumbnail));
        EXPECT_EQ(DecodePictureText(thumbnail)->width, SaveManager::ThumbnailWidth);
    }
    EXPECT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}

// The save and load menus' rows, and the title's own 메뉴 button, are at least 132 x 132 and 24 apart.
TEST(SlotRows, AreThumbSizedAndApart) {
    ComfortGame g;
    g.Run(ToTheChoice);
    for (const char* menu : {"option 저장", "option 불러오기"}) {
        g.Run(std::string("key Escape\n") + menu);
        const auto s = g.State();
        const auto& options = MenuPanel::Instance()->Options();
        float lastBottom = -1;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const std::string at = "/buttons/" + std::to_string(i);
            ASSERT_EQ(s.Text(at + "/label"), options[i].label);
            const float y = std::stof(s.Json(at + "/y")), w = std::stof(s.Json(at + "/w"));
            const float h = std::stof(s.Json(at + "/h"));
            EXPECT_GE(w, 132.0f) << options[i].label;
            EXPECT_GE(h, 132.0f) << options[i].label;
            if (lastBottom >= 0) {
                EXPECT_GE(y - lastBottom, 24.0f - 0.01f) << options[i].label;
            }
            lastBottom = y + h;
        }
        g.Run("option 돌아가기");
    }
}

}  // namespace
}  // namespace Cubiclove
