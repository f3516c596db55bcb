// The settings' rows at the largest text size, more than the view holds: marks of rows above and below,
// the keys scrolling them, and the screen mirror telling every row, those scrolled out of view too, a
// press or a move of one scrolling it into view first and doing what a tap there does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "platform/headless/HeadlessScreenMirror.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/ScreenButtons.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// Every control of the settings, in the screen's order, as the rows stand at any text size.
const std::vector<std::string> SettingsRows = {
    "글자 속도",     "자동 진행 간격", "대화창 투명도", "배경음", "효과음",    "읽지 않은 대사도 스킵",
    "움직임 줄이기", "대사 읽어 주기", "보통",          "크게",   "아주 크게", "닫기"};

std::vector<std::string> LabelsOf(const std::vector<ScreenMirror::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e.label);
    return out;
}
std::vector<std::string> LabelsOf(const std::vector<ScreenButton>& controls) {
    std::vector<std::string> out;
    for (const auto& c : controls) out.push_back(c.label);
    return out;
}

class MirrorScroll : public ::testing::Test {
protected:
    // A player who has set the text size to 아주 크게, the settings opened through the mirror alone.
    void SetUp() override {
        HeadlessOptions options =
            ComfortOptions(folder.Write("prefs.json", R"({"player_settings":"{\"textSize\":2}"})"));
        options.screenMirror = true;
        game = std::make_unique<ComfortGame>(options);
        game->Run("wait 1");
        ASSERT_EQ(game->State().Int("/settings/textSize"), 2);
        ASSERT_TRUE(Told().PressLabel("설정"));
        game->Run("wait 1");
        ASSERT_EQ(game->State().Text("/panel"), "settings");
    }
    HeadlessScreenMirror& Told() { return game->game.Mirror(); }
    Scene& GetScene() { return game->game.GetGame().GetScene(); }
    // What a finger reaches now.
    std::vector<std::string> Reachable() { return LabelsOf(ReachableControls(GetScene())); }
    // Whether the settings' mark of that name shows.
    bool MarkShown(const std::string& name) {
        bool shown = false;
        GetScene().VisitDrawOrder([&](GameObject& o) {
            if (o.Name() == name && o.Parent() && o.Parent()->Name() == "Body") shown = true;
        });
        return shown;
    }
    TempFolder folder;
    std::unique_ptr<ComfortGame> game;
};

TEST_F(MirrorScroll, TheMarksShowRowsAboveAndBelowAndTheKeysScrollThemBackAndForth) {
    const std::vector<std::string> top = Reachable();
    ASSERT_EQ(top.front(), "글자 속도");
    ASSERT_LT(top.size(), SettingsRows.size()) << "the rows do not all fit at this size";
    EXPECT_FALSE(MarkShown("MoreAbove"));
    EXPECT_TRUE(MarkShown("MoreBelow"));

    game->Run("key Down");
    const std::vector<std::string> down = Reachable();
    EXPECT_EQ(down.front(), "자동 진행 간격") << "a key scrolls one row";
    EXPECT_TRUE(MarkShown("MoreAbove"));
    EXPECT_TRUE(MarkShown("MoreBelow"));

    // To the end: the last rows in view, no mark below; and back up, the first rows again.
    game->Run("key PageDown\nkey PageDown\nkey PageDown");
    const std::vector<std::string> end = Reachable();
    EXPECT_EQ(end.back(), "닫기");
    EXPECT_NE(std::find(end.begin(), end.end(), "아주 크게"), end.end());
    EXPECT_TRUE(MarkShown("MoreAbove"));
    EXPECT_FALSE(MarkShown("MoreBelow"));
    game->Run("key PageUp\nkey PageUp\nkey PageUp\nkey Up");
    EXPECT_EQ(Reachable(), top);
    EXPECT_FALSE(MarkShown("MoreAbove"));
    EXPECT_TRUE(MarkShown("MoreBelow"));
}

TEST_F(MirrorScroll, TheMirrorTellsEveryRowAndScrollingTellsItNothingNew) {
    EXPECT_EQ(LabelsOf(Told().entries), SettingsRows);
    // The state line keeps to what a tap reaches: the text size's steps lie below the fold.
    EXPECT_EQ(game->State().Json("/buttons").find("보통"), std::string::npos);
    const auto lists = Told().entryLists;
    game->Run("key Down\nwait 0.5\nkey PageDown\nwait 0.5\nkey Up\nwait 1");
    EXPECT_EQ(Told().entryLists, lists) << "scrolling changes no entry";
    EXPECT_EQ(LabelsOf(Told().entries), SettingsRows);
}

TEST_F(MirrorScroll, ThroughTheMirrorAlonePressingTheFirstSizeBelowTheFoldTakesItAsATapThere) {
    const std::uint32_t atLargest = Told().generation;
    std::size_t normal = 0, large = 0;
    for (std::size_t i = 0; i < Told().entries.size(); ++i) {
        if (Told().entries[i].label == "보통") normal = i;
        if (Told().entries[i].label == "크게") large = i;
    }
    ASSERT_EQ(Told().entries[normal].pressed, false);
    ASSERT_EQ(Told().entries[large + 1].pressed, true) << "아주 크게 is in force";

    // 크게, scrolled out of view, is scrolled in and pressed: a new list, 크게 in force.
    Told().Press(large, atLargest);
    game->Run("wait 1");
    ASSERT_EQ(game->State().Int("/settings/textSize"), 1);
    EXPECT_NE(Told().generation, atLargest);
    EXPECT_EQ(Told().Find("크게")->pressed, true);
    const std::vector<std::string> reached = Reachable();
    EXPECT_NE(std::find(reached.begin(), reached.end(), "크게"), reached.end()) << "scrolled into view";

    // A press of 보통 made on the old list is not taken.
    Told().Press(normal, atLargest);
    game->Run("wait 1");
    EXPECT_EQ(game->State().Int("/settings/textSize"), 1);

    // Pressed on the list now, from wherever the rows stand, it is.
    game->Run("key PageUp\nkey PageUp\nkey PageUp");
    ASSERT_TRUE(Told().PressLabel("보통"));
    game->Run("wait 1");
    EXPECT_EQ(game->State().Int("/settings/textSize"), 0);
    EXPECT_EQ(Told().Find("보통")->pressed, true);
    EXPECT_EQ(LabelsOf(Told().entries), SettingsRows);
}

TEST_F(MirrorScroll, ASliderScrolledOutIsScrolledIntoViewAndMovedAsATapOnItsTrack) {
    game->Run("key PageDown\nkey PageDown\nkey PageDown");
    std::vector<std::string> reached = Reachable();
    ASSERT_EQ(std::find(reached.begin(), reached.end(), "글자 속도"), reached.end());
    ASSERT_TRUE(Told().SlideLabel("글자 속도", 1.0f));
    game->Run("wait 1");
    EXPECT_NEAR(game->State().Number("/settings/textSpeed"), PlayerSettings::MaxTextSpeed, 1e-4);
    reached = Reachable();
    EXPECT_NE(std::find(reached.begin(), reached.end(), "글자 속도"), reached.end());
    // A switch scrolled out, pressed, switches.
    game->Run("key PageUp\nkey PageUp\nkey PageUp");
    ASSERT_TRUE(Told().PressLabel("움직임 줄이기"));
    game->Run("wait 1");
    EXPECT_TRUE(game->State().Bool("/settings/reducedMotion"));
    EXPECT_EQ(Told().Find("움직임 줄이기")->detail, "켬");
}

// The shop's catalogue scrolls too: every item is told, and the last one, below the fold, is bought
// through the mirror as the script's option (a tap once scrolled into view) buys it.
TEST(MirrorShop, EveryItemIsToldAndOneBelowTheFoldIsBoughtAsATapThere) {
    HeadlessOptions options = ComfortOptions();
    options.screenMirror = true;
    std::string tapped;
    std::vector<std::string> items;
    {
        ComfortGame twin(options);
        twin.Run("wait 1\npress 메뉴\nwait 1\noption 상점\nwait 1");
        ASSERT_TRUE(twin.State().Text("/menu/title").starts_with("상점"));
        items = LabelsOf(twin.game.Mirror().entries);
        // The catalogue's last item, above the way back.
        ASSERT_GE(items.size(), 2u);
        ASSERT_EQ(items.back(), "돌아가기");
        twin.Run("option " + items[items.size() - 2] + "\nwait 1");
        tapped = GameView(twin.State());
    }
    ComfortGame game(options);
    game.Run("wait 1\npress 메뉴\nwait 1\noption 상점\nwait 1");
    const std::vector<std::string> reached = LabelsOf(ReachableControls(game.game.GetGame().GetScene()));
    ASSERT_LT(reached.size(), items.size()) << "the catalogue is longer than the card";
    EXPECT_EQ(std::vector<std::string>(items.begin(), items.begin() + reached.size()), reached);
    const std::string last = items[items.size() - 2];
    ASSERT_EQ(std::find(reached.begin(), reached.end(), last), reached.end())
        << last << " lies below the fold";
    ASSERT_TRUE(game.game.Mirror().PressLabel(last));
    game.Run("wait 1");
    EXPECT_EQ(GameView(game.State()), tapped);
    EXPECT_NE(game.State().Json("/items"), "[]") << "bought";
}

}  // namespace
}  // namespace Cubiclove
