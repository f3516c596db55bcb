// Going back line by line over lines, a choice and a night: every value and the screen come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Rollback.hpp"
#include "menu/MenuPanel.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// Each step ends on a line typed out, a choice offer or a menu; the fades have settled.
const char* const Steps[] = {
    "wait 1",                            // d1_start
    "key Space\nwait 1",                 // d1_02, 세라 happy
    "key Space\nwait 1",                 // the choice
    "choose 1\nwait 1",                  // d1_after: affinity +5, money -1500
    "key Space\nwait 1",                 // d1_evening: route 2, the street
    "key Space\nwait 1",                 // the night menu of DAY 1
    "option 세라에게 연락한다\nwait 1",  // the call: affinity, 초아's jealousy, contacted
    "key Space\nwait 1",                 // the night menu again
    "option 잠든다\nwait 1",             // DAY 2 in the pantry
    "key Space\nwait 1",                 // the event picture
};

// The quick bar is hidden while a menu is open; the step back is then taken through the same call.
void StepBack(ComfortGame& g) {
    const MenuPanel* menu = MenuPanel::Instance();
    if (menu && menu->IsOpen())
        ASSERT_TRUE(Rollback::Instance()->StepBack());
    else
        g.Run("press 뒤로");
    g.Run("wait 1");
}

TEST(Rollback, GoingBackOverLinesAChoiceAndANightRestoresEveryValue) {
    ComfortGame g;
    std::vector<std::string> seen;
    for (const char* step : Steps) {
        g.Run(step);
        seen.push_back(GameView(g.State()));
    }
    ASSERT_NE(seen.front(), seen.back());
    EXPECT_EQ(g.State().Text("/cg"), "cg_rain");
    for (std::size_t i = seen.size() - 1; i-- > 0;) {
        StepBack(g);
        EXPECT_EQ(GameView(g.State()), seen[i]) << "after going back to step " << i;
    }
    // Nothing before the first line: the step back does nothing.
    EXPECT_FALSE(Rollback::Instance()->CanStepBack());
    g.Run("press 뒤로\nwait 1");
    EXPECT_EQ(GameView(g.State()), seen[0]);
}

TEST(Rollback, BackAtAChoiceAnotherCanBePicked) {
    ComfortGame g;
    g.Run("wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1");
    EXPECT_EQ(g.State().Int("/heroines/0/affinity"), 5);
    EXPECT_FALSE(g.State().Bool("/read"));
    g.Run("press 뒤로\nwait 1");
    const auto offer = g.State();
    EXPECT_EQ(offer.Json("/choices"), R"(["커피를 건넨다","못 본 척한다"])");
    EXPECT_EQ(offer.Int("/heroines/0/affinity"), 0);
    EXPECT_EQ(offer.Int("/money"), 300000);
    g.Run("press 뒤로\nwait 1");
    EXPECT_TRUE(g.State().Bool("/read")) << "a line gone back to has been read";
    g.Run("key Space\nwait 1\nchoose 2\nwait 1");
    const auto other = g.State();
    EXPECT_EQ(other.Text("/node"), "d1_after");
    EXPECT_EQ(other.Int("/heroines/0/affinity"), 0);
    EXPECT_EQ(other.Int("/heroines/1/jealousy"), 3);
    EXPECT_EQ(other.Int("/money"), 300000);
    // The history lists the pick that stands, not the one taken back.
    EXPECT_EQ(other.Json("/history"),
              R"([{"name":"","text":"첫 출근이다."},{"name":"세라","text":"좋은 아침이에요, 선배."},)"
              R"({"name":"▶","text":"못 본 척한다"},{"name":"세라","text":"세라가 웃었다."}])");
}

// The shop opened from the system menu at a choice is no step of its own: going back after the pick
// returns to the choice, on offer, with no menu open.
TEST(Rollback, TheShopOfTheSystemMenuAtAChoiceIsNoStep) {
    ComfortGame g;
    g.Run("wait 1\nkey Space\nwait 1\nkey Space\nwait 1");
    ASSERT_EQ(g.State().Json("/choices"), R"(["커피를 건넨다","못 본 척한다"])");
    g.Run("key Escape\nwait 1\noption 상점\nwait 1");
    ASSERT_FALSE(g.State().IsNull("/menu"));
    g.Run("option 돌아가기\nwait 1\noption 돌아가기\nwait 1");
    ASSERT_TRUE(g.State().IsNull("/menu"));
    g.Run("choose 2\nwait 1\npress 뒤로\nwait 1");
    const auto back = g.State();
    EXPECT_TRUE(back.IsNull("/menu"));
    EXPECT_EQ(back.Json("/choices"), R"(["커피를 건넨다","못 본 척한다"])");
    g.Run("choose 1\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "d1_after");
}

// A save taken after going back holds what is on screen, not what was there before.
TEST(Rollback, SavingAfterGoingBackSavesWhatIsOnScreen) {
    ComfortGame g;
    g.Run("wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1");
    g.Run("press 뒤로\nwait 1\npress 뒤로\nwait 1\npress 퀵저장\nkey Space\nwait 1\nchoose 2\nwait 1");
    g.Run("press 퀵로드\nwait 1");
    const auto loaded = g.State();
    EXPECT_EQ(loaded.Text("/node"), "d1_pick");
    EXPECT_EQ(loaded.Int("/heroines/0/affinity"), 0);
    EXPECT_EQ(loaded.Json("/flags"), "[]");
}

}  // namespace
}  // namespace Cubiclove
