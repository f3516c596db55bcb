// The title, system and confirmation menus, played through taps on their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordJson.hpp"
#include "support/PlayScene.hpp"

namespace Cubiclove {
namespace {

using Labels = std::vector<std::string>;
using Flags = std::vector<bool>;

// Order matters: the enabled flags are compared by position, so {false, true, true} means that
// 이어하기 alone is grey.
const Labels TitleLabels{"이어하기", "처음부터", "게임 종료"};
const Labels SystemLabels{"상점", "선물하기", "저장", "불러오기", "타이틀로", "게임 종료", "돌아가기"};

// Gives the text of a save record, ready to be put in the preferences under a slot's key. The node
// is not checked here, which lets a test save a place the story does not have.
std::string SavedAt(const std::string& node, const std::string& label, int day) {
    SaveManager::SaveData data;
    data.storyId = "story.json";
    data.nodeKey = node;
    data.dayLabel = label;
    data.day = day;
    data.savedAt = "01/02 03:04";
    return WriteRecord(data);
}

class GameManagerMenusTest : public ::testing::Test {
protected:
    // Boots with no save: the story starts at its prologue, which writes no slot.
    void BootIntoStory() {
        t.Start();
        // A failed ASSERT leaves this helper but not the test that called it, and it needs the
        // helper to return void.
        ASSERT_EQ(t.Node(), "intro");
        ASSERT_FALSE(t.MenuOpen());
    }
    // Call this with no menu open: Escape does nothing to a menu that is already showing.
    void OpenSystemMenu() {
        t.Press(Key::Escape);
        ASSERT_TRUE(t.MenuOpen());
        ASSERT_EQ(t.menu->Title(), "메뉴");
    }

    PlayScene t;
};

TEST_F(GameManagerMenusTest, TitleWithoutAnySaveGreysContinueOnly) {
    BootIntoStory();
    t.game->ShowTitle();
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "칸막이 사이");
    EXPECT_EQ(MenuLabels(*t.menu), TitleLabels);
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{false, true, true}));
    // A tap on the grey option must leave the title as it was.
    t.TapOption("이어하기");
    EXPECT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "칸막이 사이");
}

class TitleWithSaveTest : public GameManagerMenusTest, public ::testing::WithParamInterface<int> {};

TEST_P(TitleWithSaveTest, ASaveInAnySlotShowsTheTitleAtBootWithContinueEnabled) {
    // The save has to be in place before Start, because boot decides then between the title and
    // the story.
    t.prefs.SetString(SaveManager::Key(GetParam()), SavedAt("d1b", "DAY 1", 1));
    t.Start();
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "칸막이 사이");
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{true, true, true}));
    // The story waits for the player's pick.
    EXPECT_EQ(t.runner->CurrentNode(), nullptr);
}

// Slot 0 is the automatic one and 1 to 3 are the player's, so an autosave alone is enough to bring
// up the title.
INSTANTIATE_TEST_SUITE_P(Slots, TitleWithSaveTest, ::testing::Values(0, 1, 2, 3));

TEST_F(GameManagerMenusTest, ContinueThenBackReturnsToTheTitle) {
    t.prefs.SetString(SaveManager::Key(2), SavedAt("d1b", "DAY 1", 1));
    t.Start();
    t.TapOption("이어하기");
    ASSERT_EQ(t.menu->Title(), "불러올 슬롯을 고르세요");
    t.TapOption("돌아가기");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "칸막이 사이");
}

TEST_F(GameManagerMenusTest, ContinueThenASlotResumesTheSavedGame) {
    t.prefs.SetString(SaveManager::Key(2), SavedAt("d2b", "DAY 2", 2));
    t.Start();
    t.TapOption("이어하기");
    // The load list begins with the automatic slot, so here the option's index equals the slot
    // number.
    TapOption(t, *t.menu, 2);  // 자동저장, 슬롯 1, 슬롯 2
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.Node(), "d2b");
    EXPECT_EQ(t.runner->CurrentDayLabel(), "DAY 2");
}

// The record itself reads, but its node is not in the story. The menu has closed by the time the
// load fails, so Escape is checked as the player's way on from an empty screen.
TEST_F(GameManagerMenusTest, AFailedLoadFromTheTitleLeavesNoMenuAndNoStoryButEscapeStillWorks) {
    t.prefs.SetString(SaveManager::Key(1), SavedAt("no_such_node", "DAY 9", 9));
    t.Start();
    t.TapOption("이어하기");
    TapOption(t, *t.menu, 1);
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.runner->CurrentNode(), nullptr);
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[로드] 노드 복원 실패: no_such_node"));
    t.Press(Key::Escape);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "메뉴");
}

TEST_F(GameManagerMenusTest, NewGameResetsTheStateAndStartsAtTheFirstNode) {
    BootIntoStory();
    // The first Advance completes the line being typed and the second moves on, from intro to d1.
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1");
    // Values other than zero are set first, so that the zeros below prove a reset.
    t.affinity->AddAffinity(AffinityManager::SERA, 7);
    t.flags->Set("route", 2);
    t.game->ShowTitle();
    t.TapOption("처음부터");
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.Node(), "intro");
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::SERA), 0);
    EXPECT_EQ(t.flags->Get("route"), 0);
}

// The title quits without asking, whereas the system menu asks for confirmation first.
TEST_F(GameManagerMenusTest, QuitOnTheTitleQuitsAtOnce) {
    BootIntoStory();
    t.game->ShowTitle();
    t.TapOption("게임 종료");
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_TRUE(t.app.QuitRequested());
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[게임] 종료"));
}

TEST_F(GameManagerMenusTest, SystemMenuListsItsSevenOptionsAllEnabled) {
    BootIntoStory();
    OpenSystemMenu();
    EXPECT_EQ(MenuLabels(*t.menu), SystemLabels);
    // The parentheses build seven copies of true; braces would be read as a list of two flags.
    EXPECT_EQ(MenuEnabled(*t.menu), Flags(7, true));
}

TEST_F(GameManagerMenusTest, BackClosesTheSystemMenuWithAClickAndTheStoryGoesOn) {
    BootIntoStory();
    OpenSystemMenu();
    // Counted after the menu has opened, so the one sound added below belongs to the tap on 돌아가기.
    const std::size_t playedBefore = t.audio.history->size();
    t.TapOption("돌아가기");
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.audio.history->size(), playedBefore + 1);
    EXPECT_EQ(t.Node(), "intro");
    t.Press(Key::Space);  // completes the prologue's line
    t.Press(Key::Space);
    EXPECT_EQ(t.Node(), "d1");
}

// The slot list is the one the title opens, but its way back depends on the caller: from the title
// it returns there, from the system menu straight to the story.
TEST_F(GameManagerMenusTest, LoadFromTheSystemMenuThenBackReturnsToTheStory) {
    BootIntoStory();
    OpenSystemMenu();
    t.TapOption("불러오기");
    ASSERT_EQ(t.menu->Title(), "불러올 슬롯을 고르세요");
    t.TapOption("돌아가기");
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.Node(), "intro");
}

TEST_F(GameManagerMenusTest, SaveFromTheSystemMenuWritesThePickedSlotAndReturnsToTheStory) {
    BootIntoStory();
    OpenSystemMenu();
    t.TapOption("저장");
    ASSERT_EQ(t.menu->Title(), "저장할 슬롯을 고르세요");
    // The save list leaves out the automatic slot, so index 0 is slot 1, unlike in the load list.
    TapOption(t, *t.menu, 0);
    EXPECT_FALSE(t.MenuOpen());
    // An ASSERT, so that Peek below is not dereferenced when the slot is empty.
    ASSERT_TRUE(SaveManager::Exists(1));
    EXPECT_EQ(SaveManager::Peek(1)->nodeKey, "intro");

    OpenSystemMenu();
    t.TapOption("저장");
    t.TapOption("돌아가기");
    EXPECT_FALSE(t.MenuOpen());
}

struct ActivityCase {
    const char* option;
    // Compared with the start of the title alone, so whatever follows it may vary.
    const char* menuTitlePrefix;
};

class SystemActivityTest : public GameManagerMenusTest, public ::testing::WithParamInterface<ActivityCase> {};

// Shop and gift menus lead back to the system menu, not to the story as the slot lists do. The way
// back is tapped by index as the last option, size minus one, after its label has been checked.
TEST_P(SystemActivityTest, TheActivitysWayBackReturnsToTheSystemMenu) {
    BootIntoStory();
    OpenSystemMenu();
    t.TapOption(GetParam().option);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title().rfind(GetParam().menuTitlePrefix, 0), 0u) << t.menu->Title();
    ASSERT_EQ(MenuLabels(*t.menu).back(), "돌아가기");
    TapOption(t, *t.menu, t.menu->Options().size() - 1);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "메뉴");
}

INSTANTIATE_TEST_SUITE_P(Shop, SystemActivityTest,
                         ::testing::Values(ActivityCase{"상점", "상점"},
                                           ActivityCase{"선물하기", "누구에게 무엇을 줄까"}));

struct ConfirmCase {
    const char* option;
    const char* title;
    const char* yes;
};

class ConfirmTest : public GameManagerMenusTest, public ::testing::WithParamInterface<ConfirmCase> {};

// Cancel must return to the system menu with nothing done. The title is compared whole, including
// its second line, which warns about unsaved progress.
TEST_P(ConfirmTest, AsksWithItsTitleAndCancelReturnsToTheSystemMenu) {
    BootIntoStory();
    OpenSystemMenu();
    t.TapOption(GetParam().option);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), GetParam().title);
    EXPECT_EQ(MenuLabels(*t.menu), (Labels{GetParam().yes, "취소"}));
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{true, true}));
    t.TapOption("취소");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "메뉴");
    EXPECT_FALSE(t.app.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(
    Both, ConfirmTest,
    ::testing::Values(
        ConfirmCase{"타이틀로", "타이틀로 돌아갈까요?\n저장하지 않은 진행은 사라집니다", "타이틀로 돌아간다"},
        ConfirmCase{"게임 종료", "게임을 종료할까요?\n저장하지 않은 진행은 사라집니다", "종료한다"}));

// Going to the title resets nothing: node d1 and the affinity of 4 remain, and a reset comes with
// 처음부터. Continue is enabled because reaching DAY 1 wrote a save.
TEST_F(GameManagerMenusTest, BackToTheTitleKeepsTheStoryAndCountsTheAutosave) {
    BootIntoStory();
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1");  // DAY 1 began: the automatic slot was written
    t.affinity->AddAffinity(AffinityManager::CHOA, 4);
    OpenSystemMenu();
    t.TapOption("타이틀로");
    t.TapOption("타이틀로 돌아간다");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "칸막이 사이");
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{true, true, true}));
    EXPECT_EQ(t.Node(), "d1");
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::CHOA), 4);
}

TEST_F(GameManagerMenusTest, QuitConfirmedQuits) {
    BootIntoStory();
    OpenSystemMenu();
    t.TapOption("게임 종료");
    // Choosing the option must only ask; the quit comes with the confirming tap.
    EXPECT_FALSE(t.app.QuitRequested());
    t.TapOption("종료한다");
    EXPECT_TRUE(t.app.QuitRequested());
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[게임] 종료"));
}

// Space and Return would otherwise move the story on, and Escape must neither close the menu nor
// open another.
TEST_F(GameManagerMenusTest, WhileAMenuIsOpenKeysNeverReachTheStory) {
    BootIntoStory();
    OpenSystemMenu();
    t.Press(Key::Space);
    t.Press(Key::Return);
    t.Press(Key::Escape);
    EXPECT_EQ(t.menu->Title(), "메뉴");
    EXPECT_EQ(t.runner->FullText(), "프롤로그");
    EXPECT_TRUE(t.runner->IsTyping() || t.Node() == "intro");
    EXPECT_EQ(t.Node(), "intro");
}

TEST(GameManagerMenusWithoutPanelTest, MenusDoNothingWithoutAMenuPanel) {
    // Only the named member changes; the other parts keep their defaults.
    PlayScene t(PlayScene::With{.menu = false});
    t.Start();
    ASSERT_EQ(t.Node(), "intro");
    t.game->ShowSystemMenu();
    t.game->ShowTitle();
    t.Press(Key::Escape);
    EXPECT_EQ(t.Node(), "intro");
    // Nothing may be logged under the panel's tag either, so a missing panel is passed over
    // quietly.
    EXPECT_FALSE(t.log.Contains("[MenuPanel]"));
}

TEST(GameManagerMenusWithoutManagersTest, OptionsOfMissingManagersOnlyCloseTheMenu) {
    PlayScene t(PlayScene::With{.shop = false, .saves = false});
    t.Start();
    for (const char* option : {"상점", "선물하기", "저장", "불러오기"}) {
        SCOPED_TRACE(option);
        // Each option closes the menu, so every turn has to open it again.
        t.Press(Key::Escape);
        ASSERT_TRUE(t.MenuOpen());
        t.TapOption(option);
        EXPECT_FALSE(t.MenuOpen());
    }
    t.game->ShowTitle();
    // With no save manager there is nothing to continue, yet a new game still starts.
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{false, true, true}));
    t.TapOption("처음부터");
    EXPECT_EQ(t.Node(), "intro");
}

}  // namespace
}  // namespace Cubiclove
