// Night contact: the night menu, one contact a night, the contact scenes, the shop and gift detours, and
// sleep.
#include <gtest/gtest.h>

#include "ActivityScene.hpp"

namespace Cubiclove {
namespace {

using Entries = std::vector<std::pair<std::string, bool>>;

// Evening of day 5: a contact scene for 세라 that ends by reopening the night menu, and the next morning.
constexpr const char* Evening = R"({"startNode":"eve","nodeList":[
  {"key":"eve","day":5,"hook":"night","next":"morning"},
  {"key":"night_sera_d5","text":"세라와 메시지","next":"night_sera_end"},
  {"key":"night_sera_end","hook":"night","next":"elsewhere"},
  {"key":"elsewhere","text":"다른 곳"},
  {"key":"morning","dayLabel":"DAY 6","text":"아침"},
  {"key":"ending_bad_scandal","text":"소문이 퍼졌다"}]})";

// An evening whose story has no contact scenes at all.
constexpr const char* BareEvening = R"({"startNode":"eve","nodeList":[
  {"key":"eve","day":5,"hook":"night","next":"morning"},
  {"key":"morning","day":6,"text":"아침"}]})";

// Rows in menu order, each a label with its enabled flag. Comparisons cover the whole vector, so a
// changed order, space or flag fails them. Some tests also index row 0 as 세라 and row 1 as 초아.
const Entries FreshNight = {{"세라에게 연락한다", true},
                            {"초아에게 연락한다", true},
                            {"주문한다 (상점)", true},
                            {"선물을 건넨다", true},
                            {"잠든다", true}};
// One contact closes both contact rows, whoever was contacted, while shop, gift and sleep stay
// enabled. The note follows the label after two spaces.
const Entries ContactedNight = {{"세라에게 연락한다  [오늘은 이미 했다]", false},
                                {"초아에게 연락한다  [오늘은 이미 했다]", false},
                                {"주문한다 (상점)", true},
                                {"선물을 건넨다", true},
                                {"잠든다", true}};

// GoogleTest builds a new fixture for each test, so no night, affinity or money carries over.
// Tests that need a scene with other options use plain TEST and build their own.
class NightManagerTest : public ::testing::Test {
protected:
    ActivityScene t;

    // One Advance may merely complete a line that is still typing, so this repeats until the node
    // key changes. The limit of three keeps a stuck node from looping forever; the caller's next
    // expectation then fails instead.
    void FinishLine() {
        const std::string at = t.runner->CurrentNodeKey();
        for (int i = 0; i < 3 && t.runner->CurrentNodeKey() == at; ++i) t.runner->Advance();
    }
};

TEST_F(NightManagerTest, NightHookOpensTheMenuAndRemembersTheMorning) {
    t.Play(Evening);
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "집에 돌아왔다. (DAY 5)");
    EXPECT_EQ(t.Entries(), FreshNight);
    // The target is the hook node's "next", held back until sleep instead of being followed at
    // once.
    EXPECT_EQ(t.night->SleepTarget(), "morning");
    EXPECT_EQ(t.night->CurrentNightDay(), 5);
    // -1 stands for no contact yet, so it cannot equal a real day.
    EXPECT_EQ(t.night->ContactedOnDay(), -1);
}

TEST_F(NightManagerTest, WholeNightContactSceneNightAgainSleepAndNextMorning) {
    t.Play(Evening);
    t.Pick("세라에게 연락한다");
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::SERA), 3);
    // Contacting 세라 also costs something with the other heroine: 초아 gains 5 jealousy. The 65 added
    // further down builds on this to reach 70.
    EXPECT_EQ(t.affinity->GetJealousy(AffinityManager::CHOA), 5);
    EXPECT_EQ(t.night->ContactedOnDay(), 5);
    EXPECT_TRUE(t.night->AlreadyContacted(5));
    // The scene key combines the heroine and the current night's day: day 5 gives night_sera_d5.
    EXPECT_EQ(t.runner->CurrentNodeKey(), "night_sera_d5");
    EXPECT_FALSE(t.MenuOpen());

    // The scene ends on a night hook with another next: the same night, the first morning still wins.
    FinishLine();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "night_sera_end");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Title(), "집에 돌아왔다. (DAY 5)");
    EXPECT_EQ(t.Entries(), ContactedNight);
    EXPECT_EQ(t.night->SleepTarget(), "morning");

    // Jealousy at 70 makes the day end cost 초아 three points.
    t.affinity->AddJealousy(AffinityManager::CHOA, 65);
    t.log.Clear();
    t.Pick("잠든다");
    // The first number is the change and the second the resulting affinity. They match here
    // because 초아 started at 0.
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[질투 페널티] 초아 호감도 -3 → -3"));
    EXPECT_EQ(t.runner->CurrentNodeKey(), "morning");
    // The morning node has a dayLabel but no "day" field, so this pins that the day number still
    // moves from 5 to 6.
    EXPECT_EQ(t.runner->CurrentDay(), 6);
    EXPECT_EQ(t.runner->CurrentDayLabel(), "DAY 6");
    EXPECT_EQ(t.night->SleepTarget(), "");
    // Sleeping clears the target but not the contact day. The next night opens up because 5 is
    // compared with the new day 6, not because the field is reset.
    EXPECT_EQ(t.night->ContactedOnDay(), 5);
    EXPECT_FALSE(t.MenuOpen());

    // The next night is a new one: contact is possible again (초아, now hostile, does not answer).
    t.night->Begin(6, "morning");
    EXPECT_EQ(t.Title(), "집에 돌아왔다. (DAY 6)");
    EXPECT_EQ(t.Entries()[0], (std::pair<std::string, bool>{"세라에게 연락한다", true}));
    EXPECT_EQ(t.Entries()[1], (std::pair<std::string, bool>{"초아에게 연락한다  [답이 없다]", false}));
    EXPECT_FALSE(t.night->AlreadyContacted(6));
}

// The night is day 8, so night_choa_d8 is looked for and not found. The fallback is the undated
// night_choa_msg; the scene of an earlier day, night_choa_d7, is not used.
TEST_F(NightManagerTest, ContactWithChoaPlaysHerMessageSceneWhenTheDaysSceneIsMissing) {
    t.Play(R"({"startNode":"eve","nodeList":[
      {"key":"eve","day":8,"hook":"night","next":"morning"},
      {"key":"night_choa_msg","text":"초아의 메시지"},
      {"key":"night_choa_d7","text":"어제 장면"},
      {"key":"morning","text":"아침"}]})");
    t.Pick("초아에게 연락한다");
    EXPECT_EQ(t.runner->CurrentNodeKey(), "night_choa_msg");
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::CHOA), 3);
    // The side effect differs by heroine: contacting 초아 adds 1 distance to 세라, where contacting 세라
    // adds jealousy to 초아.
    EXPECT_EQ(t.affinity->GetDistance(AffinityManager::SERA), 1);
    EXPECT_EQ(t.affinity->GetJealousy(AffinityManager::CHOA), 0);
}

// With neither a dated nor a message scene there is nothing to play, so the runner stays on the
// evening node. The contact still counts and the affinity is still paid, and the stored morning
// remains usable for sleep.
TEST_F(NightManagerTest, ContactWithoutAnySceneReopensTheMenuWithContactSpent) {
    t.Play(BareEvening);
    t.Pick("세라에게 연락한다");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.Entries(), ContactedNight);
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::SERA), 3);
    EXPECT_EQ(t.runner->CurrentNodeKey(), "eve");
    t.Pick("잠든다");
    EXPECT_EQ(t.runner->CurrentNodeKey(), "morning");
}

TEST_F(NightManagerTest, HostileHeroineDoesNotAnswerEvenAfterTheNightsContact) {
    t.Play(BareEvening);
    t.affinity->AddAffinity(AffinityManager::SERA, -1);
    // Rows are computed when the menu opens, so the night is begun again to show the new affinity.
    // The empty next leaves the stored morning alone.
    t.night->Begin(5, "");
    EXPECT_EQ(t.Entries()[0], (std::pair<std::string, bool>{"세라에게 연락한다  [답이 없다]", false}));
    t.Pick("초아에게 연락한다");
    // Both reasons now apply to 세라, and the missing answer wins over the spent contact. 초아 is not
    // hostile, so she shows the contact note.
    EXPECT_EQ(t.Entries()[0], (std::pair<std::string, bool>{"세라에게 연락한다  [답이 없다]", false}));
    EXPECT_EQ(t.Entries()[1], (std::pair<std::string, bool>{"초아에게 연락한다  [오늘은 이미 했다]", false}));
}

TEST_F(NightManagerTest, SleepWithoutAMorningWarnsAndStaysPut) {
    t.Play(R"({"startNode":"eve","nodeList":[{"key":"eve","day":5,"hook":"night"}]})");
    EXPECT_EQ(t.night->SleepTarget(), "");
    t.log.Clear();
    t.Pick("잠든다");
    // The key is appended to the message, so an empty target leaves nothing after the colon.
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[밤] 다음 날 노드가 없다: "));
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.runner->CurrentNodeKey(), "eve");
}

TEST_F(NightManagerTest, SleepTowardsAMorningTheStoryLacksWarnsWithItsKey) {
    t.Play(BareEvening);
    // Loading a save is used to plant a target that no node has. Because the save also says day 5,
    // the following Begin(5, "morning") counts as the same night and does not replace it.
    t.night->Deserialize(R"({"contactedOnDay":-1,"currentNightDay":5,"sleepTarget":"gone"})");
    t.night->Begin(5, "morning");
    EXPECT_EQ(t.night->SleepTarget(), "gone");
    t.Pick("잠든다");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[밤] 다음 날 노드가 없다: gone"));
    // A failed sleep does not clear the target, unlike a successful one.
    EXPECT_EQ(t.night->SleepTarget(), "gone");
}

TEST_F(NightManagerTest, ANewNightWithoutANextKeepsTheOldMorning) {
    t.Play(BareEvening);
    t.night->Begin(9, "");
    EXPECT_EQ(t.night->CurrentNightDay(), 9);
    EXPECT_EQ(t.night->SleepTarget(), "morning");
    // A new day with a non-empty next does replace the target. Together with the empty next above,
    // this shows that both a new day and a next are needed to overwrite a stored morning.
    t.night->Begin(10, "later");
    EXPECT_EQ(t.night->SleepTarget(), "later");
}

TEST(NightManagerEnding, SleepIntoAnEarlyEndingKeepsTheMorning) {
    ActivityScene t({.ending = true});
    t.Play(Evening);
    // Jealousy of 100 makes the day end divert to the scandal ending before the morning is
    // reached, so the target is not used up.
    t.affinity->AddJealousy(AffinityManager::CHOA, 100);
    t.Pick("잠든다");
    EXPECT_EQ(t.runner->CurrentNodeKey(), "ending_bad_scandal");
    EXPECT_EQ(t.night->SleepTarget(), "morning");
}

TEST_F(NightManagerTest, ShopAndGiftMenusComeBackToTheSameNight) {
    t.Play(Evening);
    t.Pick("주문한다 (상점)");
    // The purchase below is checked through the title: 300,000 less 1,500 leaves 298,500.
    EXPECT_EQ(t.Title(), "상점    소지금 ₩300,000");
    t.Pick("캔커피   ₩1,500");
    EXPECT_EQ(t.Title(), "상점    소지금 ₩298,500");
    t.Pick("돌아가기");
    EXPECT_EQ(t.Title(), "집에 돌아왔다. (DAY 5)");
    EXPECT_EQ(t.Entries(), FreshNight);

    t.Pick("선물을 건넨다");
    EXPECT_EQ(t.Title(), "누구에게 무엇을 줄까");
    t.Pick("캔커피  (보유 1)");
    t.Pick("초아");
    // The can of coffee is worth 2 points to 초아, and it had to be bought above before the gift
    // list could offer it.
    EXPECT_EQ(t.affinity->GetAffinity(AffinityManager::CHOA), 2);
    t.Pick("돌아가기");
    EXPECT_EQ(t.Title(), "집에 돌아왔다. (DAY 5)");
    EXPECT_EQ(t.night->SleepTarget(), "morning");
    t.Pick("잠든다");
    EXPECT_EQ(t.runner->CurrentNodeKey(), "morning");
}

// With no affinity to consult, no heroine counts as hostile, so both rows are enabled. The contact
// still marks the day and plays the scene.
TEST(NightManagerAlone, WithoutAnAffinityManagerContactIsOpenAndChangesNothing) {
    ActivityScene t({.affinity = false});
    t.Play(Evening);
    EXPECT_EQ(t.Entries(), FreshNight);
    t.Pick("세라에게 연락한다");
    EXPECT_EQ(t.runner->CurrentNodeKey(), "night_sera_d5");
    EXPECT_EQ(t.night->ContactedOnDay(), 5);
}

TEST_F(NightManagerTest, SaveBlobHoldsTheThreeFields) {
    t.Play(Evening);
    t.Pick("세라에게 연락한다");
    const std::string blob = t.night->Serialize();
    // The text is compared exactly, so key order and spacing are part of what is pinned.
    EXPECT_EQ(blob, R"({"contactedOnDay":5,"currentNightDay":5,"sleepTarget":"morning"})");
    t.night->ResetAll();
    EXPECT_EQ(t.night->Serialize(), R"({"contactedOnDay":-1,"currentNightDay":-1,"sleepTarget":""})");
    t.night->Deserialize(blob);
    EXPECT_EQ(t.night->Serialize(), blob);
    // An empty blob leaves the current fields alone; it does not reset them.
    t.night->Deserialize("");
    EXPECT_EQ(t.night->Serialize(), blob);
    t.log.Clear();
    // This is valid JSON but an array, not an object. It is rejected as a whole with a warning,
    // and the fields keep their values.
    t.night->Deserialize("[1,2]");
    EXPECT_EQ(t.night->Serialize(), blob);
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[밤] 세이브 데이터를 읽을 수 없어 무시한다"));
}

TEST_F(NightManagerTest, StartingAStoryForgetsTheNight) {
    t.Play(Evening);
    t.Pick("세라에게 연락한다");
    // The new story has no night hook, so nothing can refill the fields after the reset.
    t.runner->StartStory(t.Story(R"({"startNode":"a","nodeList":[{"key":"a","text":"처음"}]})"));
    EXPECT_EQ(t.night->ContactedOnDay(), -1);
    EXPECT_EQ(t.night->CurrentNightDay(), -1);
    EXPECT_EQ(t.night->SleepTarget(), "");
}

}  // namespace
}  // namespace Cubiclove
