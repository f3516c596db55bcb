// Going back, member by member: over lines with pictures, a choice, a night and a new day; onto a
// picture and off one; a hundred steps deep; and how going back meets typing, skip and auto-forward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/Rollback.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/TempFolder.hpp"
#include "screens/AutoAdvance.hpp"
#include "support/ComfortGame.hpp"
#include "support/WholeState.hpp"

namespace Cubiclove {
namespace {

// Each step ends on a settled line, choice offer or menu; the last ones show and close the picture.
const char* const Steps[] = {
    "wait 1",                            // d1_start
    "key Space\nwait 1",                 // d1_02, 세라 happy
    "key Space\nwait 1",                 // the choice
    "choose 1\nwait 1",                  // d1_after
    "key Space\nwait 1",                 // d1_evening, the street
    "key Space\nwait 1",                 // the night menu of DAY 1
    "option 세라에게 연락한다\nwait 1",  // the call
    "key Space\nwait 1",                 // the night menu again
    "option 잠든다\nwait 1",             // DAY 2 in the pantry
    "key Space\nwait 1",                 // the event picture
    "key Space\nwait 1",                 // still the picture
    "key Space\nwait 1",                 // the picture closes
    "key Space\nwait 1",                 // a line without it
};

void StepBack(ComfortGame& g) {
    const MenuPanel* menu = MenuPanel::Instance();
    if (menu && menu->IsOpen())
        ASSERT_TRUE(Rollback::Instance()->StepBack());
    else
        g.Run("press 뒤로");
    g.Run("wait 1");
}

// Left out are what the device keeps across every run, which going back does not undo: the album's
// unlocked pictures and the save slots; and "read": a line gone back to has been shown before.
const std::set<std::string> DeviceRecords{"read", "album", "slots"};

TEST(RollbackWhole, EveryMemberOfTheStateLineComesBackOnEveryStep) {
    ComfortGame g;
    std::vector<std::string> seen;
    for (const char* step : Steps) {
        g.Run(step);
        seen.push_back(WholeState(g.State(), DeviceRecords));
    }
    ASSERT_EQ(g.State().Text("/node"), "d2_new");
    ASSERT_TRUE(g.State().IsNull("/cg"));
    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        StepBack(g);
        EXPECT_EQ(WholeState(g.State(), DeviceRecords), seen[i]) << "after going back to step " << i;
    }
}

TEST(RollbackWhole, OntoAPictureItShowsWholeAndOffItItIsGone) {
    ComfortGame g;
    for (const char* step : Steps) g.Run(step);
    g.Run("press 뒤로");
    auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d2_cg_end");
    EXPECT_TRUE(s.IsNull("/cg")) << "the line that closed the picture showed none once it had faded";
    g.Run("press 뒤로");
    s = g.State();
    EXPECT_EQ(s.Text("/node"), "d2_cg_2");
    EXPECT_EQ(s.Text("/cg"), "cg_rain");
}

// Going back shows the line whole at once, and stops skip.
TEST(RollbackWhole, ALineGoneBackToShowsWholeAtOnceAndSkipStops) {
    ComfortGame g;
    g.Run("wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 0.05");
    ASSERT_TRUE(g.State().Bool("/typing"));
    g.Run("press 뒤로");
    EXPECT_EQ(g.State().Text("/node"), "d1_pick");
    g.Run("press 뒤로");
    const auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d1_02");
    EXPECT_FALSE(s.Bool("/typing")) << "within the frame of the tap, the line is whole";
    EXPECT_EQ(s.Text("/text"), "좋은 아침이에요, 선배.");
    auto* pace = AutoAdvance::Instance();
    pace->SetSkip(true);
    ASSERT_TRUE(g.State().Bool("/skip"));
    ASSERT_TRUE(Rollback::Instance()->StepBack());
    EXPECT_FALSE(g.State().Bool("/skip"));
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
}

// Skip runs over what was read before and leaves the first unread line typing, not typed out.
TEST(RollbackWhole, SkipLeavesTheFirstUnreadLineTyping) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        for (std::size_t i = 0; i < 11; ++i) first.Run(Steps[i]);
        ASSERT_EQ(first.State().Text("/node"), "d2_cg_2");
    }
    ComfortGame g(prefs);
    g.Run("wait 0.5\noption 이어하기\noption #1\nwait 0.2\npress 스킵\nwait 0.3");
    const auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d2_cg_end");
    EXPECT_TRUE(s.Bool("/typing"));
    EXPECT_FALSE(s.Bool("/skip"));
    EXPECT_FALSE(s.Bool("/read"));
}

// A story of 130 lines in a row, for the depth of the steps kept.
std::filesystem::path LongStory(const TempFolder& folder) {
    const auto assets = folder / "assets";
    std::filesystem::create_directories(assets / "Resources" / "Dialogue");
    std::ofstream out(assets / "Resources" / "Dialogue" / "story.json");
    out << R"({"id":"long","startNode":"n0","nodeList":[)";
    for (int i = 0; i < 130; ++i) {
        if (i) out << ',';
        out << R"({"key":"n)" << i << R"(","text":"줄 )" << i << R"(")";
        if (i == 0) out << R"(,"dayLabel":"DAY 1")";
        if (i + 1 < 130) out << R"(,"next":"n)" << i + 1 << '"';
        out << '}';
    }
    out << "]}";
    return assets;
}

TEST(RollbackDepth, AHundredStepsBackWorkAndTheHundredAndFirstDoesNothing) {
    TempFolder folder;
    HeadlessOptions options = ComfortOptions();
    options.assets = LongStory(folder);
    ComfortGame g(options);
    g.Run("wait 0.5");
    for (int i = 0; i < 120; ++i) g.Run("key Space\nkey Space");
    ASSERT_EQ(g.State().Text("/node"), "n120");
    ASSERT_EQ(Rollback::Instance()->StepsKept(), Rollback::MaxSteps + 1);
    for (int i = 0; i < 100; ++i) g.Run("press 뒤로");
    EXPECT_EQ(g.State().Text("/node"), "n20");
    EXPECT_FALSE(Rollback::Instance()->CanStepBack());
    g.Run("press 뒤로");
    EXPECT_EQ(g.State().Text("/node"), "n20") << "the 101st step back does nothing";
    EXPECT_FALSE(Rollback::Instance()->StepBack());
}

struct AutoCase {
    const char* line;
    int characters;
    // Where the settings panel's slider of the delay is tapped: 0.3 s to 5 s along its track.
    float fraction;
};

class AutoForwardWait : public ::testing::TestWithParam<AutoCase> {};

// Auto-forward goes on once the line has waited the delay and 0.03 s for every character of it.
TEST_P(AutoForwardWait, IsTheDelayAndAMomentForEveryCharacter) {
    TempFolder folder;
    const auto assets = folder / "assets";
    std::filesystem::create_directories(assets / "Resources" / "Dialogue");
    {
        std::ofstream out(assets / "Resources" / "Dialogue" / "story.json");
        out << R"({"id":"auto","startNode":"a","nodeList":[{"key":"a","text":")" << GetParam().line
            << R"(","next":"b"},{"key":"b","text":"끝."}]})";
    }
    HeadlessOptions options = ComfortOptions();
    options.assets = assets;
    ComfortGame g(options);
    g.Run("wait 1.5\npress 설정\nslide 자동 진행 간격 " + std::to_string(GetParam().fraction) +
          "\npress 닫기");
    ASSERT_FALSE(g.State().Bool("/typing"));
    ASSERT_EQ(g.State().Text("/node"), "a");
    g.Run("press 자동");
    const float delay = std::stof(g.State().Json("/settings/autoDelay"));
    const float due = delay + 0.03f * static_cast<float>(GetParam().characters);
    g.Run("wait " + std::to_string(due - 0.05f));
    EXPECT_EQ(g.State().Text("/node"), "a") << "delay " << delay << ", due " << due;
    g.Run("wait 0.1");
    EXPECT_EQ(g.State().Text("/node"), "b") << "delay " << delay << ", due " << due;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AutoForwardWait,
    ::testing::Values(AutoCase{"네.", 2, 0.0f}, AutoCase{"첫 출근이다.", 6, 0.0f},
                      AutoCase{"첫 출근이다.", 6, 0.5f},
                      AutoCase{"가나다라마바사아자차카타파하가나다라마바사아자차카타파하", 28, 0.25f},
                      AutoCase{"가나다라마바사아자차카타파하가나다라마바사아자차카타파하", 28, 1.0f}));

}  // namespace
}  // namespace Cubiclove
