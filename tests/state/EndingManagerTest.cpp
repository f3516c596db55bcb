// Endings: the early bad checks at day end, the final evaluation, and going to the ending's node.
#include "state/EndingManager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "state/StateScene.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

// Checks how an ending is chosen and how the story gets there. Both the day-end check and the
// final evaluation walk an ordered list of rules in which the first match wins, so several rows
// satisfy more than one rule on purpose. The fixture sets exact numbers, then compares the
// returned key, the Finished flag and the log line. The key only names the ending; GoTo turns it
// into a node name, "ending_" plus the key, and the last tests play small stories to follow that
// step.
const std::string Sera = AffinityManager::SERA;
const std::string Choa = AffinityManager::CHOA;

struct EndingFixture : ::testing::Test {
    StateScene s;
    // These references are taken from s, so s must stay the first member.
    EndingManager& e = *s.ending;
    AffinityManager& aff = *s.affinity;
    CapturedLog& log = s.t.log;

    // Writes the records directly, which skips clamping, log lines and the jealousy freeze. Sera's
    // jealousy and Choa's distance aren't set here.
    void Values(int sera, int choa, int choaJealousy, int seraDistance = 0) {
        HeroineState* h = aff.State(Sera);
        h->affinity = sera;
        h->distance = seraDistance;
        h = aff.State(Choa);
        h->affinity = choa;
        h->jealousy = choaJealousy;
    }
    // Goes through the save blob, which can also set amounts below zero. The ring is added as the
    // only item, or the list stays empty.
    void Money(int money, bool ring = false) {
        s.inventory->Deserialize("{\"money\":" + std::to_string(money) + ",\"items\":[" +
                                 (ring ? R"({"id":"ring","count":1})" : "") + "]}");
    }
};

// An empty key means that no ending may fire, and the reason is then not looked at.
struct EarlyCase {
    const char* name;
    int sera, choa, jealousy, distance, money, day;
    bool frozen;
    const char* key;
    const char* reason;
};

class EarlyBadTest : public EndingFixture, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyBadTest, FirstRuleThatHoldsFires) {
    const EarlyCase& c = GetParam();
    Values(c.sera, c.choa, c.jealousy, c.distance);
    Money(c.money);
    // Frozen after the values are set, so jealousy can stand at 100 and be frozen at once. Both
    // steps come before the log is cleared, because the log is compared as a whole.
    if (c.frozen) aff.FreezeJealousy();
    log.Clear();
    EXPECT_EQ(e.CheckEarlyBad(c.day), c.key);
    const bool fired = std::string(c.key) != "";
    EXPECT_EQ(e.Finished(), fired);
    if (fired) {
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[엔딩] 조기 배드 확정: " + std::string(c.key) +
                                                            " (" + c.reason + ")"}));
    } else {
        EXPECT_TRUE(log.lines.empty());
    }
}

// ScandalFirst meets all five rules at once, so it fixes which comes first. IsolatedWhenFrozen
// shows that the freeze rules out only the scandal, and that being isolated comes before Choa
// leaving, whose limits (-20 and 70) are met too. The other rows stand on the limits: both at -30,
// distance 5 from day 17, money 0 from day 15.
INSTANTIATE_TEST_SUITE_P(
    Table, EarlyBadTest,
    ::testing::Values(
        EarlyCase{"Scandal", 0, 0, 100, 0, 100, 3, false, "bad_scandal", "초아 질투 100"},
        EarlyCase{"ScandalFirst", -40, -40, 100, 9, 0, 20, false, "bad_scandal", "초아 질투 100"},
        EarlyCase{"NoScandalWhenFrozen", 0, 0, 100, 0, 100, 3, true, "", ""},
        EarlyCase{"Isolated", -30, -30, 0, 0, 100, 3, false, "bad_isolated", "세라 -30 / 초아 -30"},
        EarlyCase{"IsolatedWhenFrozen", -30, -30, 100, 0, 100, 3, true, "bad_isolated",
                  "세라 -30 / 초아 -30"},
        EarlyCase{"SeraNotLowEnough", -29, -30, 0, 0, 100, 3, false, "", ""},
        EarlyCase{"ChoaNotLowEnough", -30, -29, 0, 0, 100, 3, false, "", ""},
        EarlyCase{"ChoaLeft", 0, -20, 70, 0, 100, 3, false, "bad_choa_left", "초아 -20, 질투 70"},
        EarlyCase{"ChoaStays", 0, -19, 70, 0, 100, 3, false, "", ""},
        EarlyCase{"ChoaCalmEnough", 0, -20, 69, 0, 100, 3, false, "", ""},
        EarlyCase{"SeraDistantDay16", 0, 0, 0, 5, 100, 16, false, "", ""},
        EarlyCase{"SeraLeftDay17", 0, 0, 0, 5, 100, 17, false, "bad_sera_left", "세라 거리감 5"},
        EarlyCase{"SeraCloseEnough", 0, 0, 0, 4, 100, 30, false, "", ""},
        EarlyCase{"BrokeDay14", 0, 0, 0, 0, 0, 14, false, "", ""},
        EarlyCase{"BankruptDay15", 0, 0, 0, 0, 0, 15, false, "bad_bankrupt", "소지금 0"},
        EarlyCase{"OneWonLeft", 0, 0, 0, 0, 1, 15, false, "", ""},
        EarlyCase{"SeraLeftBeforeBankrupt", 0, 0, 0, 5, 0, 17, false, "bad_sera_left", "세라 거리감 5"}),
    [](const ::testing::TestParamInfo<EarlyCase>& p) { return std::string(p.param.name); });

// The rule has to ask for 0 or less. A test for exactly 0 would let a loaded -5 slip past on day
// 15.
TEST_F(EndingFixture, NegativeMoneyFromALoadCountsAsBankrupt) {
    Money(-5);
    EXPECT_EQ(e.CheckEarlyBad(15), "bad_bankrupt");
}

TEST_F(EndingFixture, AFiredEndingStopsFurtherChecksUntilReset) {
    Values(-30, -30, 0);
    ASSERT_EQ(e.CheckEarlyBad(1), "bad_isolated");
    log.Clear();
    // The values still meet the rule, so only the finished state holds the check back.
    EXPECT_EQ(e.CheckEarlyBad(2), "");
    EXPECT_TRUE(log.lines.empty());
    // Clears the finished state but leaves affinity at -30, which is why the same ending fires
    // again on day 3.
    e.ResetAll();
    EXPECT_FALSE(e.Finished());
    EXPECT_EQ(e.CheckEarlyBad(3), "bad_isolated");
}

TEST_F(EndingFixture, ALoweredCapRulesOutTheScandal) {
    // With the cap at 99, the gain of 500 stops at 99 and the 100 that the scandal needs is out of
    // reach.
    aff.LowerJealousyCap(Choa, 1);
    aff.AddJealousy(Choa, 500);
    ASSERT_EQ(aff.GetJealousy(Choa), 99);
    EXPECT_EQ(e.CheckEarlyBad(5), "");
}

TEST(EndingWithoutManagersTest, NoAffinityMeansNoEarlyEndingAndANormalFinal) {
    StateScene s{{.affinity = false, .inventory = true, .flags = true, .ending = true}};
    // Tempts the money rule on a late day. Without an affinity manager no early rule is tried, and
    // the final answer is normal without a verdict line.
    s.inventory->AddMoney(-1000000);
    EXPECT_EQ(s.ending->CheckEarlyBad(30), "");
    EXPECT_FALSE(s.ending->Finished());
    EXPECT_EQ(s.ending->EvaluateFinal(), "normal");
    EXPECT_TRUE(s.ending->Finished());
    EXPECT_TRUE(s.t.log.lines.empty());
}

TEST(EndingWithoutManagersTest, NoInventoryMeansNoBankruptcyAndNoRing) {
    StateScene s{{.affinity = true, .inventory = false, .flags = false, .ending = true}};
    // Day 30 is well past day 15, so a missing inventory must not be read as having no money.
    EXPECT_EQ(s.ending->CheckEarlyBad(30), "");
    // 99 would be enough for true_sera with a ring. Without an inventory the ring counts as not
    // owned, which leaves good_sera.
    s.affinity->State(AffinityManager::SERA)->affinity = 99;
    s.t.log.Clear();
    EXPECT_EQ(s.ending->EvaluateFinal(), "good_sera");
    EXPECT_TRUE(s.t.log.Has(LogLevel::Info, "[엔딩] 최종 판정: good_sera (세라 99, 커플링 없음)"));
}

TEST(EndingWithoutManagersTest, NoFlagsMeansNoTwoTimer) {
    StateScene s{{.affinity = true, .inventory = true, .flags = false, .ending = true}};
    // Without flags there is no route to read, and two heroines at 0 meet no other rule.
    EXPECT_EQ(s.ending->EvaluateFinal(), "normal");
}

// A route of 0 means the flag isn't set at all. The reason is the text expected in brackets in the
// verdict line.
struct FinalCase {
    const char* name;
    int sera, choa, jealousy;
    bool ring;
    int route;
    const char* key;
    const char* reason;
};

class FinalTest : public EndingFixture, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalTest, FirstRuleThatHoldsDecides) {
    const FinalCase& c = GetParam();
    Values(c.sera, c.choa, c.jealousy);
    // Money is 0 in each row, which shows that being broke plays no part in the final evaluation.
    Money(0, c.ring);
    if (c.route != 0) s.flags->Set(FlagManager::RouteFlag, c.route);
    log.Clear();
    EXPECT_EQ(e.EvaluateFinal(), c.key);
    EXPECT_TRUE(e.Finished());
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[엔딩] 최종 판정: " + std::string(c.key) + " (" + c.reason + ")"}));
}

// The true endings need 95 and a ring, and Choa's also needs jealousy of at most 40. With 90, 95
// and 41 Choa misses hers, and good_sera follows because Sera is tried first, although Choa's
// number is higher. The good endings start at 80, so 79 passes the choice on to Choa. Being
// isolated needs only both below 0 here, not -30. Of the routes, 4 decides the ending and 1 to 3
// change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, FinalTest,
    ::testing::Values(
        FinalCase{"TwoTimerBeatsEverything", 100, 0, 0, true, 4, "bad_twotimer",
                  "양다리 (세라 100 / 초아 0)"},
        FinalCase{"TrueSera", 95, 0, 0, true, 0, "true_sera", "세라 95, 커플링 보유"},
        FinalCase{"SeraWinsTheTrueTie", 95, 95, 0, true, 0, "true_sera", "세라 95, 커플링 보유"},
        FinalCase{"TrueChoa", 90, 95, 40, true, 0, "true_choa", "초아 95, 질투 40, 커플링 보유"},
        FinalCase{"TooJealousForTrue", 90, 95, 41, true, 0, "good_sera", "세라 90"},
        FinalCase{"GoodSeraWithoutRing", 99, 0, 0, false, 0, "good_sera", "세라 99, 커플링 없음"},
        FinalCase{"SeraWinsTheGoodTie", 80, 80, 0, false, 0, "good_sera", "세라 80, 커플링 없음"},
        FinalCase{"GoodChoaWithoutRing", 79, 85, 0, false, 0, "good_choa", "초아 85, 커플링 없음"},
        FinalCase{"GoodChoaWithRing", 79, 94, 10, true, 0, "good_choa", "초아 94"},
        FinalCase{"Isolated", -1, -1, 0, false, 0, "bad_isolated", "세라 -1 / 초아 -1"},
        FinalCase{"NormalWhenOneIsNotHostile", -1, 0, 0, false, 0, "normal", "세라 -1 / 초아 0"},
        FinalCase{"NormalRing", 50, 50, 0, true, 0, "normal", "세라 50 / 초아 50"},
        FinalCase{"SeraRouteHasNoEffect", 10, 20, 0, false, 1, "normal", "세라 10 / 초아 20"},
        FinalCase{"ChoaRouteHasNoEffect", 10, 20, 0, false, 2, "normal", "세라 10 / 초아 20"},
        FinalCase{"NormalRouteHasNoEffect", 90, 20, 0, false, 3, "good_sera", "세라 90, 커플링 없음"}),
    [](const ::testing::TestParamInfo<FinalCase>& p) { return std::string(p.param.name); });

// The finished state blocks only the early check. The final evaluation judges the values afresh
// and here reaches the same key.
TEST_F(EndingFixture, FinalRunsEvenWhenAlreadyFinished) {
    Values(-30, -30, 0);
    ASSERT_EQ(e.CheckEarlyBad(1), "bad_isolated");
    EXPECT_EQ(e.EvaluateFinal(), "bad_isolated");
    EXPECT_TRUE(e.Finished());
}

TEST_F(EndingFixture, ReadsButChangesNoState) {
    // On day 20 these values meet no early rule, so both calls run through their rules, and the
    // final one reaches an ending with the ring.
    Values(95, 40, 30, 2);
    Money(1000, true);
    s.flags->Set("met", 1);
    const std::string affinity = aff.Serialize();
    const std::string inventory = s.inventory->Serialize();
    const std::string flags = s.flags->Serialize();
    e.CheckEarlyBad(20);
    e.EvaluateFinal();
    EXPECT_EQ(aff.Serialize(), affinity);
    EXPECT_EQ(s.inventory->Serialize(), inventory);
    EXPECT_EQ(s.flags->Serialize(), flags);
}

TEST_F(EndingFixture, SecondInstanceRemovesItsObject) {
    GameObject& other = s.t.scene->CreateObject("Other");
    other.AddComponent<EndingManager>();
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(EndingManager::Instance(), &e);
}

// A runner playing a small story, for the way into the ending's node.
struct GoToFixture : EndingFixture {
    // Null until Play has run, so a test has to call Play before it uses the runner.
    DialogueManager* dialogue = nullptr;

    // Wraps the given nodes in a story that begins at "start", so the nodes must include one with
    // that key. It returns void because the ASSERT macros need that.
    void Play(const std::string& nodes) {
        dialogue = &s.t.scene->CreateObject("Dialogue").AddComponent<DialogueManager>();
        std::shared_ptr<StoryData> story =
            StoryLoader::Parse(R"({"id":"t","startNode":"start","nodeList":[)" + nodes + "]}", "test.json");
        ASSERT_NE(story, nullptr);
        dialogue->StartStory(story);
        ASSERT_EQ(dialogue->CurrentNodeKey(), "start");
        // Drops what loading and starting the story may have logged, so tests can compare only
        // what GoTo writes.
        log.Clear();
    }
};

TEST_F(GoToFixture, EntersTheEndingsNode) {
    // The normal ending is in the story as well, to show that it isn't taken when the wanted node
    // exists.
    Play(
        R"({"key":"start","text":"시작"},{"key":"ending_true_sera","text":"끝"},{"key":"ending_normal","text":"보통"})");
    e.GoTo("true_sera");
    EXPECT_EQ(dialogue->CurrentNodeKey(), "ending_true_sera");
    EXPECT_EQ(dialogue->FullText(), "끝");
}

// With no node for good_sera, the runner goes to ending_normal, and no warning is written because
// the story still ends.
TEST_F(GoToFixture, FallsBackToTheNormalEnding) {
    Play(R"({"key":"start","text":"시작"},{"key":"ending_normal","text":"보통"})");
    e.GoTo("good_sera");
    EXPECT_EQ(dialogue->CurrentNodeKey(), "ending_normal");
    EXPECT_FALSE(log.Contains("[엔딩] 노드 없음"));
}

TEST_F(GoToFixture, WithoutAnyEndingNodeTheStoryStaysPut) {
    Play(R"({"key":"start","text":"시작"})");
    e.GoTo("good_sera");
    EXPECT_EQ(dialogue->CurrentNodeKey(), "start");
    // The warning names the node that was asked for first, not the fallback that was missing too.
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"[엔딩] 노드 없음: ending_good_sera — 진행을 그대로 둔다"}));
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
}

TEST_F(GoToFixture, AnEmptyKeyDoesNothing) {
    // The node "ending_" is there on purpose: joining the prefix with an empty key would find it,
    // so the key has to be checked first.
    Play(
        R"({"key":"start","text":"시작"},{"key":"ending_","text":"?"},{"key":"ending_normal","text":"보통"})");
    e.GoTo("");
    EXPECT_EQ(dialogue->CurrentNodeKey(), "start");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(GoToFixture, DayEndSendsTheRunnerToTheEarlyEnding) {
    Play(
        R"({"key":"start","text":"시작"},{"key":"ending_bad_scandal","text":"스캔들"},{"key":"ending_normal","text":"보통"})");
    // 100 is the scandal's limit. The test never calls CheckEarlyBad or GoTo itself, so the move
    // to the node shows that EndDay does both.
    aff.AddJealousy(Choa, 100);
    EXPECT_TRUE(dialogue->EndDay());
    EXPECT_EQ(dialogue->CurrentNodeKey(), "ending_bad_scandal");
    EXPECT_TRUE(e.Finished());
}

TEST_F(EndingFixture, GoToWithoutRunnerDoesNothing) {
    // Makes sure that no runner is left over from an earlier test, as the call below would then
    // act on it.
    ASSERT_EQ(DialogueManager::Instance(), nullptr);
    e.GoTo("normal");
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace Cubiclove
