// Weekend dates: the weekend table, the heroine and location menus, settling a date, the way back, the save
// blob.
#include <gtest/gtest.h>

#include "ActivityScene.hpp"

namespace Cubiclove {
namespace {

using Entries = std::vector<std::pair<std::string, bool>>;

// Saturday of week one: a date hook whose next is "after", the scenes of two dates and resting alone.
constexpr const char* Weekend = R"({"startNode":"sat","nodeList":[
  {"key":"sat","dayLabel":"DAY 6","hook":"date","next":"after"},
  {"key":"date_sera_cafe","text":"카페 데이트","next":"date_sera_cafe_end"},
  {"key":"date_sera_cafe_end","hook":"dateEnd"},
  {"key":"date_choa_park","text":"놀이공원 데이트","next":"date_choa_park_end"},
  {"key":"date_choa_park_end","hook":"dateEnd"},
  {"key":"date_alone","text":"혼자 쉬었다","next":"date_alone_end"},
  {"key":"date_alone_end","hook":"dateEnd"},
  {"key":"after","text":"일요일 아침","next":"sat2"},
  {"key":"sat2","hook":"date","next":"after2"},
  {"key":"after2","text":"월요일"}]})";

// A weekend whose story has none of the date scene nodes.
constexpr const char* BareWeekend = R"({"startNode":"sat","nodeList":[
  {"key":"sat","day":6,"hook":"date","next":"after"},
  {"key":"after","text":"일요일"}]})";

// Plays small JSON stories through the runner and drives DateManager by picking menu labels, then
// checks money, affinity, history, log and the node reached. A date hook stores its node's next as
// the way back and opens the heroine menu; a choice there leads to the places or to resting alone,
// then to a scene, and a dateEnd hook returns to the stored node. The stories share day 6 and a
// starting balance of 300,000, which the expected sums build on. Labels are matched as whole
// strings, so a changed suffix or price breaks a pick.
const Entries HeroineMenu = {{"세라와(과) 만난다", true}, {"초아와(과) 만난다", true}, {"혼자 쉰다", true}};

class DateManagerTest : public ::testing::Test {
protected:
    // Built anew for each test with affinity, inventory and menu but no ending manager.
    ActivityScene t;

    // Works by adding the difference, as the manager is given a change and not a total: going from
    // 300,000 to 70,000 adds -230,000.
    void SetMoney(int money) { t.inventory->AddMoney(money - t.inventory->Money()); }
    void SetAffinity(const std::string& id, int value) {
        t.affinity->AddAffinity(id, value - t.affinity->GetAffinity(id));
    }
    // Advances until the runner leaves the current node.
    void FinishLine() {
        const std::string at = t.runner->CurrentNodeKey();
        // The limit of three keeps a runner that stays put from looping forever; the assertion
        // after the call then shows the wrong node. Nodes with a hook may pass the runner on
        // within the same advance, so one call can go from date_sera_cafe through its end node to
        // "after".
        for (int i = 0; i < 3 && t.runner->CurrentNodeKey() == at; ++i) t.runner->Advance();
    }
};

TEST(DateManagerWeekend, OnlyTheFourSaturdaysAreWeekends) {
    for (int day = -6; day <= 40; ++day) {
        // The range reaches past both ends on purpose: -1 and 34 fit the seven-day step but must
        // not count as weekends.
        const bool expected = day == 6 || day == 13 || day == 20 || day == 27;
        EXPECT_EQ(DateManager::IsWeekend(day), expected) << "day " << day;
    }
}

TEST(DateManagerLocations, TableHoldsTheSixPlacesInMenuOrder) {
    const auto& table = DateManager::Locations();
    // Stops the test on a wrong size, since the indexes up to 5 below would otherwise read outside
    // the table.
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[0].id, "cafe");
    EXPECT_EQ(table[5].id, "travel");
    EXPECT_EQ(table[5].requiredAffinity, 80);
    const auto* park = DateManager::FindLocation("park");
    ASSERT_NE(park, nullptr);
    EXPECT_EQ(park->displayName, "놀이공원");
    EXPECT_EQ(park->cost, 70000);
    EXPECT_EQ(park->seraDelta, 3);
    EXPECT_EQ(park->choaDelta, 9);
    // Ids are matched with case, and an empty id finds nothing.
    EXPECT_EQ(DateManager::FindLocation("Cafe"), nullptr);
    EXPECT_EQ(DateManager::FindLocation(""), nullptr);
}

TEST_F(DateManagerTest, WeekendHookOpensTheHeroineMenu) {
    t.Play(Weekend);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "주말이다. 누구를 만날까?");
    EXPECT_EQ(t.Entries(), HeroineMenu);
    EXPECT_EQ(t.dates->ReturnNode(), "after");
    // The runner waits on the hooked node while the menu is open; the way back is already stored
    // by then.
    EXPECT_EQ(t.runner->CurrentNodeKey(), "sat");
}

TEST_F(DateManagerTest, HostileHeroineCannotBeAskedOut) {
    t.Play(Weekend);
    // One below the starting value of 0, at which she can still be asked out.
    SetAffinity(AffinityManager::SERA, -1);
    // The menu opened by Play was built with the old affinity, so the hook's work is repeated to
    // build it from the new one.
    t.dates->Begin(6, "");
    EXPECT_EQ(t.Entries(), (Entries{{"세라에게 연락한다  [읽고 답이 없다]", false},
                                    {"초아와(과) 만난다", true},
                                    {"혼자 쉰다", true}}));
}

// One row of the table: the affinity and money to set, and the full location menu they must give.
// The name becomes part of the test's name, so it must be unique and hold letters and digits only.
struct LocationCase {
    const char* name;
    int affinity;
    int money;
    Entries expected;
};

class DateLocationMenu : public DateManagerTest, public ::testing::WithParamInterface<LocationCase> {};

TEST_P(DateLocationMenu, SuffixesAndEnabledFlagsFollowMoneyAndAffinity) {
    const LocationCase& c = GetParam();
    t.Play(Weekend);
    // Both values must be set before the pick below, because that pick builds the location menu
    // from them.
    SetAffinity(AffinityManager::SERA, c.affinity);
    SetMoney(c.money);
    t.Pick("세라와(과) 만난다");
    EXPECT_EQ(t.Title(), "세라와(과) 어디로 갈까?");
    EXPECT_EQ(t.Entries(), c.expected);
}

// The rows sit on the limits. Travel needs affinity 80, so 79 is refused and 80 accepted; its
// price of 300,000 is met by exactly that sum and missed by 299,999. When affinity and money both
// fall short, as with 0 and 20,000, the affinity suffix is shown alone; with affinity 100 and no
// money, the money suffix appears. The last entry, which goes back, stays enabled in every row.
INSTANTIATE_TEST_SUITE_P(ByMoneyAndAffinity, DateLocationMenu,
                         ::testing::Values(LocationCase{"StartOfRun",
                                                        0,
                                                        300000,
                                                        {{"카페  (₩20,000)", true},
                                                         {"영화관  (₩30,000)", true},
                                                         {"한강  (₩15,000)", true},
                                                         {"놀이공원  (₩70,000)", true},
                                                         {"야경 전망대  (₩50,000)", true},
                                                         {"여행  (₩300,000)  [호감도 80 필요]", false},
                                                         {"역시 그만둔다", true}}},
                                           LocationCase{"OneShortOfTravel",
                                                        79,
                                                        300000,
                                                        {{"카페  (₩20,000)", true},
                                                         {"영화관  (₩30,000)", true},
                                                         {"한강  (₩15,000)", true},
                                                         {"놀이공원  (₩70,000)", true},
                                                         {"야경 전망대  (₩50,000)", true},
                                                         {"여행  (₩300,000)  [호감도 80 필요]", false},
                                                         {"역시 그만둔다", true}}},
                                           LocationCase{"TravelUnlockedMoneyExact",
                                                        80,
                                                        300000,
                                                        {{"카페  (₩20,000)", true},
                                                         {"영화관  (₩30,000)", true},
                                                         {"한강  (₩15,000)", true},
                                                         {"놀이공원  (₩70,000)", true},
                                                         {"야경 전망대  (₩50,000)", true},
                                                         {"여행  (₩300,000)", true},
                                                         {"역시 그만둔다", true}}},
                                           LocationCase{"TravelUnlockedOneWonShort",
                                                        80,
                                                        299999,
                                                        {{"카페  (₩20,000)", true},
                                                         {"영화관  (₩30,000)", true},
                                                         {"한강  (₩15,000)", true},
                                                         {"놀이공원  (₩70,000)", true},
                                                         {"야경 전망대  (₩50,000)", true},
                                                         {"여행  (₩300,000)  [소지금 부족]", false},
                                                         {"역시 그만둔다", true}}},
                                           LocationCase{"CafeMoneyOnly",
                                                        0,
                                                        20000,
                                                        {{"카페  (₩20,000)", true},
                                                         {"영화관  (₩30,000)  [소지금 부족]", false},
                                                         {"한강  (₩15,000)", true},
                                                         {"놀이공원  (₩70,000)  [소지금 부족]", false},
                                                         {"야경 전망대  (₩50,000)  [소지금 부족]", false},
                                                         {"여행  (₩300,000)  [호감도 80 필요]", false},
                                                         {"역시 그만둔다", true}}},
                                           LocationCase{"Broke",
                                                        100,
                                                        0,
                                                        {{"카페  (₩20,000)  [소지금 부족]", false},
                                                         {"영화관  (₩30,000)  [소지금 부족]", false},
                                                         {"한강  (₩15,000)  [소지금 부족]", false},
                                                         {"놀이공원  (₩70,000)  [소지금 부족]", false},
                                                         {"야경 전망대  (₩50,000)  [소지금 부족]", false},
                                                         {"여행  (₩300,000)  [소지금 부족]", false},
                                                         {"역시 그만둔다", true}}}),
                         [](const ::testing::TestParamInfo<LocationCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(DateManagerTest, WholeDateWithSeraAtTheCafe) {
    t.Play(Weekend);
    // Drops what starting the story logged, so the line looked for below must come from the date.
    t.log.Clear();
    t.Pick("세라와(과) 만난다");
    t.Pick("카페  (₩20,000)");

    EXPECT_FALSE(t.MenuOpen());
    // 300,000 less the cafe's 20,000; the runner's money text below must show the new sum too.
    EXPECT_EQ(t.inventory->Money(), 280000);
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::SERA), 5);
    // The heroine left out reacts: Choa gains jealousy, while Sera, who was chosen, gains no
    // distance.
    EXPECT_EQ(t.affinity->GetJealousy(AffinityManager::CHOA), 15);
    EXPECT_EQ(t.affinity->GetDistance(AffinityManager::SERA), 0);
    ASSERT_EQ(t.dates->History().size(), 1u);
    EXPECT_EQ(t.dates->History()[0].day, 6);
    // The history keeps the heroine's displayed name but the location's id, which is why
    // DateCountWith is asked by displayed name below.
    EXPECT_EQ(t.dates->History()[0].heroine, "세라");
    EXPECT_EQ(t.dates->History()[0].location, "cafe");
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[데이트] DAY 6 세라 / 카페 → 호감도 +5, -20,000원"));
    EXPECT_EQ(t.runner->CurrentNodeKey(), "date_sera_cafe");
    EXPECT_EQ(t.runner->moneyText->GetText(), "₩ 280,000");

    FinishLine();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after");
    // The way back is used up by the return, so a later dateEnd cannot reuse it.
    EXPECT_EQ(t.dates->ReturnNode(), "");
    EXPECT_EQ(t.dates->DateCountWith("세라"), 1);
    EXPECT_EQ(t.dates->DateCountWith("초아"), 0);
}

TEST_F(DateManagerTest, WholeDateWithChoaAtTheParkSpendingTheLastWon) {
    t.Play(Weekend);
    // Exactly the park's price: a balance equal to the cost is enough, and 70,000 - 70,000 leaves
    // 0.
    SetMoney(70000);
    t.Pick("초아와(과) 만난다");
    EXPECT_EQ(t.Title(), "초아와(과) 어디로 갈까?");
    t.Pick("놀이공원  (₩70,000)");

    EXPECT_EQ(t.inventory->Money(), 0);
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::CHOA), 9);
    // The mirror of the cafe date: Sera left out gains distance, not jealousy, and Choa's jealousy
    // stays at 0.
    EXPECT_EQ(t.affinity->GetDistance(AffinityManager::SERA), 1);
    EXPECT_EQ(t.affinity->GetJealousy(AffinityManager::CHOA), 0);
    EXPECT_EQ(t.runner->CurrentNodeKey(), "date_choa_park");
    FinishLine();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after");
}

TEST_F(DateManagerTest, ChangingYourMindReturnsToTheHeroineMenuAndKeepsTheWayBack) {
    t.Play(Weekend);
    t.Pick("세라와(과) 만난다");
    t.Pick("역시 그만둔다");
    EXPECT_EQ(t.Title(), "주말이다. 누구를 만날까?");
    EXPECT_EQ(t.Entries(), HeroineMenu);
    // Going back to the first menu must not lose the stored node. The second half of the test
    // proves it by finishing a date with Choa and landing on "after".
    EXPECT_EQ(t.dates->ReturnNode(), "after");
    EXPECT_EQ(t.inventory->Money(), 300000);

    t.Pick("초아와(과) 만난다");
    t.Pick("놀이공원  (₩70,000)");
    FinishLine();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after");
}

TEST_F(DateManagerTest, RestingAloneRecordsNothingSoTheSameDayCanStillBeADate) {
    t.Play(Weekend);
    t.log.Clear();
    t.Pick("혼자 쉰다");
    // Resting touches both heroines at once: Choa's jealousy rises by 8, less than the 15 of a
    // date with Sera, and Sera's distance by 1.
    EXPECT_EQ(t.affinity->GetJealousy(AffinityManager::CHOA), 8);
    EXPECT_EQ(t.affinity->GetDistance(AffinityManager::SERA), 1);
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[데이트] 혼자 보냄"));
    EXPECT_TRUE(t.dates->History().empty());
    EXPECT_EQ(t.inventory->Money(), 300000);
    EXPECT_EQ(t.runner->CurrentNodeKey(), "date_alone");

    FinishLine();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after");
    // Leaves "after" for sat2, which has no day label of its own, so the day is still 6.
    FinishLine();
    // The second date hook of day 6 offers the menu again.
    EXPECT_EQ(t.runner->CurrentNodeKey(), "sat2");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "주말이다. 누구를 만날까?");
    // The second hook replaces the way back with its own next.
    EXPECT_EQ(t.dates->ReturnNode(), "after2");
}

TEST_F(DateManagerTest, SecondDateOnTheSameDayIsRefusedAndTheStoryPlaysOn) {
    t.Play(Weekend);
    t.Pick("세라와(과) 만난다");
    t.Pick("카페  (₩20,000)");
    FinishLine();
    t.log.Clear();
    // The first call ended the cafe date on "after"; this one enters sat2, whose hook is refused
    // and passes the runner on to after2 in the same step.
    FinishLine();
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[데이트] DAY 6는 이미 다녀왔다"));
    // The key in the message is empty because this story has no date_fallback node to go to, so
    // the next of sat2 is followed.
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[데이트] 노드 없음:  — 현재 노드의 next로 진행"));
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after2");
    EXPECT_EQ(t.dates->History().size(), 1u);
}

TEST_F(DateManagerTest, RefusedDateGoesToTheFallbackSceneWhenTheStoryHasOne) {
    t.Play(R"({"startNode":"sat","nodeList":[
      {"key":"sat","day":6,"hook":"date","next":"after"},
      {"key":"date_fallback","text":"오늘은 이미 만났다"},
      {"key":"after","text":"일요일"}]})");
    // Puts a day 6 date into the history without playing one. It has to come after Play, since
    // starting a story clears the history.
    t.dates->Deserialize(R"({"list":[{"day":6,"heroine":"초아","location":"cinema"}],"returnNode":""})");
    t.log.Clear();
    t.dates->Begin(6, "after");
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[데이트] DAY 6는 이미 다녀왔다"));
    // With date_fallback in the story the refusal finds a scene, so no missing-node warning may
    // appear.
    EXPECT_EQ(t.log.Count("노드 없음"), 0);
    EXPECT_EQ(t.runner->CurrentNodeKey(), "date_fallback");
}

TEST_F(DateManagerTest, MissingSceneWarnsAndFollowsTheHookedNodesNext) {
    t.Play(BareWeekend);
    t.log.Clear();
    t.Pick("세라와(과) 만난다");
    t.Pick("한강  (₩15,000)");
    // The scene key is made of the heroine's and the location's ids: date_sera_hangang. With
    // neither that node nor a fallback, the next of "sat" is taken.
    EXPECT_TRUE(
        t.log.Has(LogLevel::Warning, "[데이트] 노드 없음: date_sera_hangang — 현재 노드의 next로 진행"));
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after");
    // The date itself still happened.
    EXPECT_EQ(t.inventory->Money(), 285000);
    EXPECT_EQ(t.dates->History().size(), 1u);
}

TEST_F(DateManagerTest, MissingAloneSceneUsesTheFallbackToo) {
    t.Play(R"({"startNode":"sat","nodeList":[
      {"key":"sat","day":6,"hook":"date","next":"after"},
      {"key":"date_fallback","text":"대체 장면","next":"fallback_end"},
      {"key":"fallback_end","hook":"dateEnd"},
      {"key":"after","text":"일요일"}]})");
    // The story has no date_alone node, so the choice lands on date_fallback.
    t.Pick("혼자 쉰다");
    EXPECT_EQ(t.runner->CurrentNodeKey(), "date_fallback");
    FinishLine();
    // fallback_end has no next, so "after" can only be reached through the stored way back.
    EXPECT_EQ(t.runner->CurrentNodeKey(), "after");
}

TEST_F(DateManagerTest, EndingADateWithoutAWayBackWarnsAndFollowsNext) {
    t.Play(R"({"startNode":"end","nodeList":[
      {"key":"end","hook":"dateEnd","next":"monday"},
      {"key":"monday","text":"월요일"}]})");
    // No date hook has run, so the stored key is empty and nothing follows the colon.
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[데이트] 복귀 노드가 없다: "));
    EXPECT_EQ(t.runner->CurrentNodeKey(), "monday");
}

TEST_F(DateManagerTest, EndingADateWhoseWayBackIsNotInTheStoryWarnsWithTheKey) {
    t.Play(R"({"startNode":"a","nodeList":[{"key":"a","text":"x"},
      {"key":"end","hook":"dateEnd","next":"monday"},{"key":"monday","text":"월요일"}]})");
    // No node here has a date hook; the blob is the one source of the way back, and its key is not
    // in the story.
    t.dates->Deserialize(R"({"list":[],"returnNode":"gone"})");
    t.runner->GoToNode("end");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[데이트] 복귀 노드가 없다: gone"));
    EXPECT_EQ(t.runner->CurrentNodeKey(), "monday");
    // The unusable key is cleared as well, not kept for the next dateEnd.
    EXPECT_EQ(t.dates->ReturnNode(), "");
}

TEST(DateManagerAlone, WithoutTheStateManagersTheDateStillHappens) {
    ActivityScene t({.affinity = false, .inventory = false});
    t.Play(Weekend);
    ASSERT_TRUE(t.MenuOpen());
    // A missing affinity manager does not count as hostility, so both heroines stay open.
    EXPECT_EQ(t.Entries(), HeroineMenu);
    t.Pick("세라와(과) 만난다");
    // No money counts as none: every place is out of reach.
    for (const auto& [label, enabled] : t.Entries()) {
        // Going back costs nothing and stays enabled, so it is left out of the check.
        if (label != "역시 그만둔다") {
            EXPECT_FALSE(enabled) << label;
        }
    }
    // Both conditions fail here, and the affinity suffix again comes before the money one.
    EXPECT_EQ(t.Labels()[5], "여행  (₩300,000)  [호감도 80 필요]");
}

TEST(DateManagerAlone, WithoutAnAffinityManagerMoneyIsSpentAndTheDateRecorded) {
    ActivityScene t({.affinity = false});
    t.Play(Weekend);
    t.Pick("초아와(과) 만난다");
    // Without the manager, affinity counts as below 80 even though the money would be enough for
    // travel.
    EXPECT_EQ(t.Labels()[5], "여행  (₩300,000)  [호감도 80 필요]");
    t.Pick("놀이공원  (₩70,000)");
    // The price is still taken: 300,000 - 70,000. The record and the scene do not depend on the
    // affinity manager either.
    EXPECT_EQ(t.inventory->Money(), 230000);
    ASSERT_EQ(t.dates->History().size(), 1u);
    EXPECT_EQ(t.runner->CurrentNodeKey(), "date_choa_park");
}

TEST(DateManagerAlone, WithoutAMenuPanelNothingIsShownAndNothingBreaks) {
    ActivityScene t({.menu = false});
    t.Play(Weekend);
    EXPECT_EQ(t.runner->CurrentNodeKey(), "sat");
    // The way back is stored even when no menu can open, and the runner stays on the hooked node.
    EXPECT_EQ(t.dates->ReturnNode(), "after");
}

TEST_F(DateManagerTest, SaveBlobListsTheHistoryAndTheWayBack) {
    t.Play(Weekend);
    t.Pick("세라와(과) 만난다");
    t.Pick("카페  (₩20,000)");
    // Taken in the middle of the cafe scene, so the way back is still set. The text is compared
    // exactly, which fixes the order of the keys as well.
    EXPECT_EQ(t.dates->Serialize(),
              R"({"list":[{"day":6,"heroine":"세라","location":"cafe"}],"returnNode":"after"})");

    const std::string blob = t.dates->Serialize();
    // Emptying the manager first shows that the later match comes from the blob and not from state
    // left over.
    t.dates->ResetAll();
    EXPECT_EQ(t.dates->Serialize(), R"({"list":[],"returnNode":""})");
    t.dates->Deserialize(blob);
    EXPECT_EQ(t.dates->Serialize(), blob);
    // The question is answered from the restored list, so loading a save also restores the
    // one-date-a-day rule.
    EXPECT_TRUE(t.dates->AlreadyDated(6));
    EXPECT_FALSE(t.dates->AlreadyDated(13));
}

TEST_F(DateManagerTest, EmptyOrDamagedBlobLeavesTheHistoryInPlace) {
    t.Start();
    t.dates->Deserialize(R"({"list":[{"day":13,"heroine":"초아","location":"park"}],"returnNode":"x"})");
    // Comparing the whole blob covers the list and the way back together; a partial load would
    // show up in either.
    const std::string before = t.dates->Serialize();
    t.dates->Deserialize("");
    EXPECT_EQ(t.dates->Serialize(), before);
    t.log.Clear();
    // Cut off inside the list, so it is not valid JSON; it is refused as a whole with a warning.
    t.dates->Deserialize("{\"list\":[");
    EXPECT_EQ(t.dates->Serialize(), before);
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[데이트] 세이브 데이터를 읽을 수 없어 무시한다"));
    // A blob without a list clears the history and takes its way back.
    t.dates->Deserialize(R"({"returnNode":"y"})");
    EXPECT_TRUE(t.dates->History().empty());
    EXPECT_EQ(t.dates->ReturnNode(), "y");
}

TEST_F(DateManagerTest, StartingAStoryClearsTheHistory) {
    t.Play(Weekend);
    t.Pick("세라와(과) 만난다");
    t.Pick("카페  (₩20,000)");
    // Both stories use day 6, so the clearing must come before the new story's first hook. Were
    // the cafe date still recorded, that hook would be refused and no menu would be open at the
    // end.
    t.runner->StartStory(t.Story(BareWeekend));
    EXPECT_TRUE(t.dates->History().empty());
    // The new story's own date hook set the way back afresh.
    EXPECT_EQ(t.dates->ReturnNode(), "after");
    EXPECT_TRUE(t.MenuOpen());
}

// The manager made by the scene's constructor stays the instance. The later one takes its whole
// object with it, not just the component, so nothing else should share an object with a
// DateManager that may be a duplicate.
TEST_F(DateManagerTest, SecondManagerRemovesItsWholeObject) {
    GameObject& extra = t.scene->CreateObject("Extra");
    auto& second = extra.AddComponent<DateManager>();
    t.Start();
    EXPECT_EQ(DateManager::Instance(), t.dates);
    EXPECT_TRUE(second.Destroyed());
    EXPECT_TRUE(extra.Destroyed());
}

}  // namespace
}  // namespace Cubiclove
