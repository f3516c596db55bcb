// Affinity, jealousy and distance: reset, clamps, stages, jealousy rules, day end, HUD and the save blob.
#include "state/AffinityManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "state/StateScene.hpp"

namespace Cubiclove {
namespace {

// Exercises the affinity manager by driving one operation at a time and comparing the stored
// numbers, the number of OnChanged raises and the exact log lines. Setup writes raw values into
// the heroine records, so a test can start from a state the normal calls would clamp. Because log
// lines and raises are compared exactly, the log is cleared and the counter created once the setup
// is done. Rules with limits run as tables whose rows sit on both sides of a limit. The later
// tests take the same state through the save blob, and a closing table lists which calls raise
// OnChanged.
const std::string Sera = AffinityManager::SERA;
const std::string Choa = AffinityManager::CHOA;

struct AffinityFixture : ::testing::Test {
    StateScene s{{.affinity = true, .inventory = false, .flags = false, .ending = false}};
    // Both references reach into s, so s must stay declared above them: members are initialised in
    // declaration order.
    AffinityManager& a = *s.affinity;
    CapturedLog& log = s.t.log;

    // Reads through All, which shows what records exist without adding one. GetAffinity and State
    // can't be used for that, because they create the record they are asked for.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const HeroineState* h : a.All()) ids.push_back(h->id);
        return ids;
    }
    // Writes straight into the record, so nothing is clamped, logged or raised. Arguments left out
    // overwrite too: Put(Sera, 33) also sets jealousy and distance to 0 and the cap to 100. The id
    // must not be empty, since State returns null for it and the pointer is used unchecked.
    void Put(const std::string& id, int affinity, int jealousy = 0, int distance = 0, int cap = 100) {
        HeroineState* h = a.State(id);
        h->affinity = affinity;
        h->jealousy = jealousy;
        h->distance = distance;
        h->jealousyCap = cap;
    }
};

TEST_F(AffinityFixture, CreationResetsBothHeroinesInOrder) {
    EXPECT_EQ(AffinityManager::Instance(), &a);
    // Asserted before the loop, because the loop would pass without checking anything if the list
    // were empty.
    ASSERT_EQ(Ids(), (std::vector<std::string>{"세라", "초아"}));
    for (const HeroineState* h : a.All()) {
        EXPECT_EQ(h->affinity, 0);
        EXPECT_EQ(h->jealousy, 0);
        EXPECT_EQ(h->distance, 0);
        EXPECT_EQ(h->jealousyCap, 100);
        EXPECT_EQ(a.GetStage(h->id), Stage::Colleague);
    }
    EXPECT_FALSE(a.JealousyFrozen());
    EXPECT_EQ(a.JealousyMultiplier(), 1.0f);
}

TEST_F(AffinityFixture, ResetUsesStartAffinityOnlyForTheTwoHeroines) {
    // Gives the reset something to undo: a third record, the freeze and a multiplier other than 1.
    a.State("민지")->affinity = 30;
    a.FreezeJealousy();
    a.SetJealousyMultiplier(1.5f);
    a.startAffinity = 10;
    RaiseCounter raised(a.OnChanged);
    a.ResetAll();
    EXPECT_EQ(raised.count, 1);
    // Must come before the lookup of 민지 below, which would add the record again and hide whether
    // the reset had removed it.
    EXPECT_EQ(Ids(), (std::vector<std::string>{"세라", "초아"}));
    EXPECT_EQ(a.GetAffinity(Sera), 10);
    EXPECT_EQ(a.GetAffinity(Choa), 10);
    EXPECT_FALSE(a.JealousyFrozen());
    EXPECT_EQ(a.JealousyMultiplier(), 1.0f);
    // A heroine first met later starts from 0, not from the setting.
    EXPECT_EQ(a.GetAffinity("민지"), 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"세라", "초아", "민지"}));
}

// The value 33 differs from what a reset would leave, so it shows that adding a second manager
// neither replaces the first nor clears its records.
TEST_F(AffinityFixture, SecondInstanceRemovesItsObjectAndResetsNothing) {
    Put(Sera, 33);
    GameObject& other = s.t.scene->CreateObject("Other");
    other.AddComponent<AffinityManager>();
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(AffinityManager::Instance(), &a);
    EXPECT_EQ(a.GetAffinity(Sera), 33);
    // The instance is checked again after a frame, so that a late teardown of the duplicate can't
    // clear the shared pointer unnoticed.
    s.t.Frame();
    EXPECT_EQ(AffinityManager::Instance(), &a);
}

TEST(AffinityCreationTest, ResetsWithTheSceneSetting) {
    TestScene t;
    auto& a = t.scene->CreateObject("GameState").AddComponent<AffinityManager>();
    // Written between AddComponent and Start. The 25 seen below shows that the first reset reads
    // the setting no earlier than this, so a value from the scene is honoured.
    a.startAffinity = 25;
    t.Start();
    EXPECT_EQ(AffinityManager::Instance(), &a);
    EXPECT_EQ(a.GetAffinity(AffinityManager::SERA), 25);
    EXPECT_EQ(a.GetAffinity(AffinityManager::CHOA), 25);
}

TEST_F(AffinityFixture, UnknownIdGetsAFreshRecordAndEmptyIdNone) {
    // Even a plain read adds the record, at the end of the order, as the next check shows.
    EXPECT_EQ(a.GetAffinity("민지"), 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"세라", "초아", "민지"}));
    EXPECT_EQ(a.State("민지")->jealousyCap, 100);

    RaiseCounter raised(a.OnChanged);
    // State is the one call that hands out null for the empty id. The getters below answer with
    // neutral values (0, Colleague, not hostile) and the changing calls return without effect.
    EXPECT_EQ(a.State(""), nullptr);
    EXPECT_EQ(a.GetStage(""), Stage::Colleague);
    EXPECT_EQ(a.GetAffinity(""), 0);
    EXPECT_EQ(a.GetJealousy(""), 0);
    EXPECT_EQ(a.GetDistance(""), 0);
    EXPECT_FALSE(a.IsHostile(""));
    a.AddAffinity("", 5);
    a.AddJealousy("", 5);
    a.AddDistance("", 5);
    a.LowerJealousyCap("", 5);
    EXPECT_EQ(Ids().size(), 3u);
    EXPECT_EQ(raised.count, 0);
    // Nothing clears the log in this test, so this also shows that adding the record for 민지 wrote
    // no line.
    EXPECT_TRUE(log.lines.empty());
}

// Callers may hold on to the pointer State returns. A hundred further records are enough to make a
// plainly growing array move its elements, and the write through the old pointer must still reach
// the live record.
TEST_F(AffinityFixture, RecordPointersStayValidWhileOthersAreAdded) {
    HeroineState* sera = a.State(Sera);
    for (int i = 0; i < 100; ++i) a.State("heroine" + std::to_string(i));
    sera->affinity = 42;
    EXPECT_EQ(a.GetAffinity(Sera), 42);
}

// One affinity value with the stage and the displayed stage name expected for it.
struct StageCase {
    int affinity;
    Stage stage;
    const char* name;
};

class StageTest : public AffinityFixture, public ::testing::WithParamInterface<StageCase> {};

// Hostile starts right below 0: -1 is hostile and 0 is not, so Awkward is the first hostile stage.
TEST_P(StageTest, FollowsTheAffinityTable) {
    Put(Sera, GetParam().affinity);
    EXPECT_EQ(a.GetStage(Sera), GetParam().stage);
    EXPECT_STREQ(StageName(a.GetStage(Sera)), GetParam().name);
    EXPECT_EQ(a.IsHostile(Sera), GetParam().affinity < 0);
    // StageOf works on the bare number, without a record, and must agree with the stage looked up
    // by id.
    EXPECT_EQ(static_cast<int>(GetParam().stage),
              static_cast<int>(AffinityManager::StageOf(GetParam().affinity)));
}

// The rows come in pairs, the top and the bottom of each stage's range. For example 79 is still
// Dating and 80 is Engaged, while -10 is Awkward and -11 is already Discomfort. Moving a limit by
// one breaks a row.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, StageTest,
    ::testing::Values(StageCase{100, Stage::Married, "결혼"}, StageCase{95, Stage::Married, "결혼"},
                      StageCase{94, Stage::Engaged, "약혼"}, StageCase{80, Stage::Engaged, "약혼"},
                      StageCase{79, Stage::Dating, "연애"}, StageCase{60, Stage::Dating, "연애"},
                      StageCase{59, Stage::Some, "썸"}, StageCase{40, Stage::Some, "썸"},
                      StageCase{39, Stage::Fondness, "호감"}, StageCase{20, Stage::Fondness, "호감"},
                      StageCase{19, Stage::Colleague, "동료"}, StageCase{0, Stage::Colleague, "동료"},
                      StageCase{-1, Stage::Awkward, "서먹"}, StageCase{-10, Stage::Awkward, "서먹"},
                      StageCase{-11, Stage::Discomfort, "불편"}, StageCase{-30, Stage::Discomfort, "불편"},
                      StageCase{-31, Stage::Hatred, "혐오"}, StageCase{-50, Stage::Hatred, "혐오"}));

// Pins the numbers at both ends and at zero, so a stage inserted or reordered in the enum shows up
// here.
TEST(StageValueTest, EnumValuesAreTheStageNumbers) {
    EXPECT_EQ(static_cast<int>(Stage::Hatred), -3);
    EXPECT_EQ(static_cast<int>(Stage::Colleague), 0);
    EXPECT_EQ(static_cast<int>(Stage::Engaged), 4);
    EXPECT_EQ(static_cast<int>(Stage::Married), 5);
}

// The expected line carries the change as it was asked for, but the affinity and the stage as they
// are after clamping.
struct AffinityCase {
    int start;
    int delta;
    int result;
    const char* line;
};

class AddAffinityTest : public AffinityFixture, public ::testing::WithParamInterface<AffinityCase> {};

// One raise and one line are expected for each call, even when the change is 0 or the value
// already sits at its limit.
TEST_P(AddAffinityTest, ClampsLogsAndNotifies) {
    Put(Sera, GetParam().start);
    RaiseCounter raised(a.OnChanged);
    a.AddAffinity(Sera, GetParam().delta);
    EXPECT_EQ(a.GetAffinity(Sera), GetParam().result);
    EXPECT_EQ(raised.count, 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Info, GetParam().line)) << log.lines[0].message;
}

// The range is -50 to 100. The last two rows would overflow a plain int sum (50 + 2147483647), so
// the addition has to be bounded before it is narrowed to int. The line still prints the full
// change.
INSTANTIATE_TEST_SUITE_P(Clamps, AddAffinityTest,
                         ::testing::Values(AffinityCase{0, 200, 100, "[호감도] 세라 +200 → 100 (결혼)"},
                                           AffinityCase{0, -200, -50, "[호감도] 세라 -200 → -50 (혐오)"},
                                           AffinityCase{0, 0, 0, "[호감도] 세라 +0 → 0 (동료)"},
                                           AffinityCase{15, 5, 20, "[호감도] 세라 +5 → 20 (호감)"},
                                           AffinityCase{10, -3, 7, "[호감도] 세라 -3 → 7 (동료)"},
                                           AffinityCase{50, std::numeric_limits<int>::max(), 100,
                                                        "[호감도] 세라 +2147483647 → 100 (결혼)"},
                                           AffinityCase{-50, std::numeric_limits<int>::min(), -50,
                                                        "[호감도] 세라 -2147483648 → -50 (혐오)"}));

TEST_F(AffinityFixture, JealousyClampsToZeroAndCap) {
    a.AddJealousy(Choa, 150);
    EXPECT_EQ(a.GetJealousy(Choa), 100);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 초아 +150 → 100/100"));
    // 100 - 130 would be -30 and stops at 0. The log keeps the requested -130 rather than the 100
    // that was really taken off.
    a.AddJealousy(Choa, -130);
    EXPECT_EQ(a.GetJealousy(Choa), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 초아 -130 → 0/100"));
}

// The change passed in, and the change that should reach the record after scaling and rounding.
struct MultiplierCase {
    int delta;
    int applied;
};

class JealousyMultiplierTest : public AffinityFixture,
                               public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(JealousyMultiplierTest, ScalesGainsOnlyRoundingHalvesToEven) {
    // Starting at 50 leaves room both ways, so no row touches 0 or the cap and the difference is
    // the applied change alone.
    Put(Choa, 0, 50);
    a.SetJealousyMultiplier(1.5f);
    log.Clear();
    a.AddJealousy(Choa, GetParam().delta);
    EXPECT_EQ(a.GetJealousy(Choa), 50 + GetParam().applied);
    const bool scaled = GetParam().delta > 0;
    EXPECT_EQ(log.Contains("[질투] 배율 적용"), scaled);
    if (scaled) {
        EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 배율 적용 +" + std::to_string(GetParam().delta) + " → +" +
                                                std::to_string(GetParam().applied)));
    }
}

INSTANTIATE_TEST_SUITE_P(OneAndAHalf, JealousyMultiplierTest,
                         ::testing::Values(MultiplierCase{1, 2}, MultiplierCase{2, 3}, MultiplierCase{3, 4},
                                           MultiplierCase{5, 8}, MultiplierCase{10, 15},
                                           MultiplierCase{-4, -4}));

TEST_F(AffinityFixture, MultiplierLinesAndLimits) {
    a.SetJealousyMultiplier(1.5f);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 획득 배율 → 1.5배"));
    a.SetJealousyMultiplier(2.0f);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 획득 배율 → 2.0배"));

    // A negative multiplier is stored as 0, and every gain then becomes 0, still logged.
    a.SetJealousyMultiplier(-3.0f);
    EXPECT_EQ(a.JealousyMultiplier(), 0.0f);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 획득 배율 → 0.0배"));
    RaiseCounter raised(a.OnChanged);
    a.AddJealousy(Choa, 5);
    EXPECT_EQ(a.GetJealousy(Choa), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 배율 적용 +5 → +0"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 초아 +0 → 0/100"));
    // A gain scaled down to 0 still counts as a change for listeners.
    EXPECT_EQ(raised.count, 1);

    // NaN must not be kept: it compares equal to nothing, itself included, so the next check would
    // fail if it were stored.
    a.SetJealousyMultiplier(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(a.JealousyMultiplier(), 0.0f);
    // A huge multiplier fills jealousy up to the cap instead of overflowing.
    a.SetJealousyMultiplier(1e30f);
    // 5 times 1e30 is far outside the range of int, so the product has to be bounded before it is
    // converted.
    a.AddJealousy(Choa, 5);
    EXPECT_EQ(a.GetJealousy(Choa), 100);
}

TEST_F(AffinityFixture, FreezeIgnoresGainsButNotLosses) {
    Put(Choa, 0, 30);
    RaiseCounter raised(a.OnChanged);
    a.FreezeJealousy();
    EXPECT_TRUE(a.JealousyFrozen());
    EXPECT_TRUE(log.Has(LogLevel::Info, "[질투] 동결 (신뢰 확립)"));
    EXPECT_EQ(raised.count, 0);

    // Set while frozen, so that the ignored gain has a multiplier it could be scaled by. The line
    // below shows the raw +10 and not +15, and no scaling line, so the freeze is checked first.
    a.SetJealousyMultiplier(1.5f);
    log.Clear();
    a.AddJealousy(Choa, 10);
    EXPECT_EQ(a.GetJealousy(Choa), 30);
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[질투] 초아 +10 무시됨 (EV10 이후 동결)"}));

    log.Clear();
    a.AddJealousy(Choa, -10);
    EXPECT_EQ(a.GetJealousy(Choa), 20);
    EXPECT_EQ(raised.count, 1);
    // Losses are never scaled.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[질투] 초아 -10 → 20/100"}));
}

// The amount is taken off the cap, so a negative amount raises it. The last two fields are the cap
// and the jealousy expected afterwards.
struct CapCase {
    int cap;
    int jealousy;
    int amount;
    int newCap;
    int newJealousy;
};

class LowerCapTest : public AffinityFixture, public ::testing::WithParamInterface<CapCase> {};

// Two steps are checked: the cap minus the amount is held between 20 and 100, and jealousy above
// the new cap is then cut down to it. Jealousy below the cap isn't touched.
TEST_P(LowerCapTest, BoundsTheCapAndCutsJealousy) {
    const CapCase& c = GetParam();
    Put(Choa, 0, c.jealousy, 0, c.cap);
    RaiseCounter raised(a.OnChanged);
    a.LowerJealousyCap(Choa, c.amount);
    EXPECT_EQ(a.State(Choa)->jealousyCap, c.newCap);
    EXPECT_EQ(a.GetJealousy(Choa), c.newJealousy);
    EXPECT_EQ(raised.count, 1);
    // The minus sign is fixed text in front of the amount, so lowering by -50 is logged as "--50".
    EXPECT_TRUE(log.Has(LogLevel::Info,
                        "[질투] 초아 상한 -" + std::to_string(c.amount) + " → " + std::to_string(c.newCap)));
}

// 100 - 15 gives a cap of 85, which cuts 90 to 85 but leaves 50 alone. 40 - 100 stops at 20, and
// 85 + 50 stops at 100 while jealousy stays 85. The rows with the int limits would overflow if the
// subtraction were done in plain int.
INSTANTIATE_TEST_SUITE_P(Table, LowerCapTest,
                         ::testing::Values(CapCase{100, 90, 15, 85, 85}, CapCase{100, 50, 15, 85, 50},
                                           CapCase{100, 90, 100, 20, 20}, CapCase{40, 10, 100, 20, 10},
                                           CapCase{85, 85, -50, 100, 85}, CapCase{20, 20, 5, 20, 20},
                                           CapCase{100, 0, std::numeric_limits<int>::max(), 20, 0},
                                           CapCase{100, 0, std::numeric_limits<int>::min(), 100, 0}));

TEST_F(AffinityFixture, DistanceIsFlooredLoggedAndSilent) {
    RaiseCounter raised(a.OnChanged);
    a.AddDistance(Sera, 3);
    EXPECT_EQ(a.GetDistance(Sera), 3);
    a.AddDistance(Sera, -10);
    EXPECT_EQ(a.GetDistance(Sera), 0);
    // Distance has a floor of 0 but no upper limit of its own. One more step from the largest int
    // must stay there instead of wrapping to a negative number.
    a.AddDistance(Sera, std::numeric_limits<int>::max());
    a.AddDistance(Sera, 1);
    EXPECT_EQ(a.GetDistance(Sera), std::numeric_limits<int>::max());
    EXPECT_EQ(raised.count, 0);
    EXPECT_EQ(log.Messages()[0], "[거리감] 세라 → 3");
    EXPECT_EQ(log.Messages()[1], "[거리감] 세라 → 0");
}

// Jealousy and affinity before the day ends, and the affinity expected after it.
struct DayEndCase {
    int jealousy;
    int affinity;
    int result;
};

class DayEndTest : public AffinityFixture, public ::testing::WithParamInterface<DayEndCase> {};

TEST_P(DayEndTest, CostsThreeAffinityFromSeventyJealousy) {
    const DayEndCase& c = GetParam();
    // Distance 4 and cap 90 differ from the defaults, so the checks at the end would notice a day
    // end that reset them. The freeze and the multiplier below serve the same purpose, and also
    // show that neither softens the penalty.
    Put(Choa, c.affinity, c.jealousy, 4, 90);
    a.FreezeJealousy();
    a.SetJealousyMultiplier(1.5f);
    log.Clear();
    RaiseCounter raised(a.OnChanged);
    a.OnDayEnd();
    EXPECT_EQ(a.GetAffinity(Choa), c.result);
    // Raised once per day end, whether or not a penalty was applied.
    EXPECT_EQ(raised.count, 1);
    const bool penalised = c.jealousy >= 70;
    if (penalised) {
        EXPECT_EQ(log.Messages(),
                  (std::vector<std::string>{"[질투 페널티] 초아 호감도 -3 → " + std::to_string(c.result)}));
    } else {
        EXPECT_TRUE(log.lines.empty());
    }
    // Nothing else moves at day end.
    EXPECT_EQ(a.GetJealousy(Choa), c.jealousy);
    EXPECT_EQ(a.GetDistance(Choa), 4);
    EXPECT_EQ(a.State(Choa)->jealousyCap, 90);
    EXPECT_TRUE(a.JealousyFrozen());
    EXPECT_EQ(a.JealousyMultiplier(), 1.5f);
    EXPECT_EQ(a.GetAffinity(Sera), 0);
}

// 70 is the first jealousy that costs affinity, and 69 costs nothing. At -49 the loss of 3 would
// give -52 and stops at -50, and at -50 nothing is left to lose, though the line with -3 is still
// written.
INSTANTIATE_TEST_SUITE_P(Table, DayEndTest,
                         ::testing::Values(DayEndCase{70, 10, 7}, DayEndCase{69, 10, 10},
                                           DayEndCase{90, 100, 97}, DayEndCase{80, -49, -50},
                                           DayEndCase{80, -50, -50}, DayEndCase{0, 0, 0}));

// The penalty isn't tied to the two fixed heroines: 민지, added later, pays as well and comes last
// because records keep the order they were added in.
TEST_F(AffinityFixture, DayEndWalksEveryRecordInOrder) {
    Put(Sera, 50, 75);
    Put(Choa, 20, 70);
    Put("민지", 5, 100);
    a.OnDayEnd();
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[질투 페널티] 세라 호감도 -3 → 47",
                                                        "[질투 페널티] 초아 호감도 -3 → 17",
                                                        "[질투 페널티] 민지 호감도 -3 → 2"}));
}

// Sera's jealousy is part of the input only to show that it never reaches the text.
struct HudCase {
    int sera;
    int choa;
    int choaJealousy;
    int seraJealousy;
    const char* text;
};

class HudTest : public AffinityFixture, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudTest, ShowsHeartsAndChoasJealousy) {
    Put(Sera, GetParam().sera, GetParam().seraJealousy);
    Put(Choa, GetParam().choa, GetParam().choaJealousy);
    EXPECT_EQ(a.HudText(), GetParam().text);
}

// The heart turns hollow below 0. Choa's jealousy appears from 40 on, so 39 is hidden and 40 is
// shown. In the last row Sera's jealousy of 90 leaves no trace.
INSTANTIATE_TEST_SUITE_P(Table, HudTest,
                         ::testing::Values(HudCase{0, 0, 0, 0, "♥ 세라 0   ♥ 초아 0"},
                                           HudCase{-5, 30, 39, 0, "♡ 세라 -5   ♥ 초아 30"},
                                           HudCase{-5, 30, 40, 0, "♡ 세라 -5   ♥ 초아 30 (질투 40)"},
                                           HudCase{80, -1, 100, 0, "♥ 세라 80   ♡ 초아 -1 (질투 100)"},
                                           HudCase{10, 10, 0, 90, "♥ 세라 10   ♥ 초아 10"}));

// Loading replaces the whole list, which leaves only 민지. Building the text then looks up both
// heroines and so adds them behind her, which means this read can change the set of records.
TEST_F(AffinityFixture, HudBringsBackMissingHeroines) {
    a.Deserialize(R"({"list":[{"id":"민지","affinity":3}],"frozen":false,"multiplier":1})");
    EXPECT_EQ(a.HudText(), "♥ 세라 0   ♥ 초아 0");
    EXPECT_EQ(Ids(), (std::vector<std::string>{"민지", "세라", "초아"}));
}

// Compares the text exactly, so field names, field order and record order are all part of the save
// format. A multiplier of 1 is written without decimals.
TEST_F(AffinityFixture, SerializeWritesTheRecordInMapOrder) {
    Put(Sera, 12, 3, 1, 100);
    EXPECT_EQ(a.Serialize(),
              R"({"list":[{"id":"세라","affinity":12,"jealousy":3,"distance":1,"jealousyCap":100},)"
              R"({"id":"초아","affinity":0,"jealousy":0,"distance":0,"jealousyCap":100}],)"
              R"("frozen":false,"multiplier":1})");
}

TEST_F(AffinityFixture, BlobRoundTripRestoresEverything) {
    Put(Sera, -50, 0, 7, 100);
    Put(Choa, 100, 45, 0, 35);
    Put("민지", 3, 1, 2, 20);
    a.FreezeJealousy();
    a.SetJealousyMultiplier(1.5f);
    const std::string blob = a.Serialize();

    a.ResetAll();
    // This record isn't in the blob, so it has to be gone after the load. A load that merged into
    // the existing records would keep it.
    a.State("다른사람");
    RaiseCounter raised(a.OnChanged);
    a.Deserialize(blob);
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"세라", "초아", "민지"}));
    EXPECT_EQ(a.GetAffinity(Sera), -50);
    EXPECT_EQ(a.GetDistance(Sera), 7);
    EXPECT_EQ(a.GetAffinity(Choa), 100);
    EXPECT_EQ(a.GetJealousy(Choa), 45);
    EXPECT_EQ(a.State(Choa)->jealousyCap, 35);
    EXPECT_TRUE(a.JealousyFrozen());
    EXPECT_EQ(a.JealousyMultiplier(), 1.5f);
    EXPECT_EQ(a.Serialize(), blob);
}

// Numbers from a blob aren't clamped, and fields that are left out take their defaults. Of the
// five records, two have no usable id and are counted in the warning. The second 세라 replaces the
// first as a whole, so affinity is 0 and not 500.
TEST_F(AffinityFixture, LoadTakesValuesAsStoredAndSkipsRecordsWithoutId) {
    RaiseCounter raised(a.OnChanged);
    a.Deserialize(
        R"({"list":[{"id":"세라","affinity":500,"jealousy":-4},{"affinity":9},{"id":"","affinity":8},)"
        R"({"id":"세라","distance":2},{"id":"초아"}],"frozen":true})");
    EXPECT_EQ(raised.count, 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"세라", "초아"}));
    // A later record of the same id replaces the earlier one and keeps its place.
    EXPECT_EQ(a.GetAffinity(Sera), 0);
    EXPECT_EQ(a.GetDistance(Sera), 2);
    EXPECT_TRUE(a.JealousyFrozen());
    // A missing multiplier reads as 0 and loads as 1.
    EXPECT_EQ(a.JealousyMultiplier(), 1.0f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[호감도] id가 없는 기록 2개를 건너뛴다"));

    a.Deserialize(R"({"list":[{"id":"세라","affinity":500,"jealousy":-4,"jealousyCap":3}]})");
    EXPECT_EQ(a.GetAffinity(Sera), 500);
    EXPECT_EQ(a.GetJealousy(Sera), -4);
    // A cap of 3 is below the 20 that LowerJealousyCap stops at, yet it is kept as stored.
    EXPECT_EQ(a.State(Sera)->jealousyCap, 3);
}

class MultiplierLoadTest : public AffinityFixture,
                           public ::testing::WithParamInterface<std::pair<const char*, float>> {};

// Loading treats 0 and negative numbers differently from SetJealousyMultiplier, which stores a
// negative as 0: here they fall back to 1. A text in place of the number does the same.
TEST_P(MultiplierLoadTest, OnlyPositiveMultipliersLoad) {
    a.Deserialize(std::string(R"({"list":[],"frozen":false,"multiplier":)") + GetParam().first + "}");
    EXPECT_EQ(a.JealousyMultiplier(), GetParam().second);
    EXPECT_TRUE(a.All().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MultiplierLoadTest,
                         ::testing::Values(std::pair{"0", 1.0f}, std::pair{"-2.5", 1.0f},
                                           std::pair{"0.5", 0.5f}, std::pair{"2", 2.0f},
                                           std::pair{"\"x\"", 1.0f}));

// Each pair holds a blob and the warning it must cause.
class DamagedBlobTest : public AffinityFixture,
                        public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(DamagedBlobTest, LeavesTheStateUntouched) {
    Put(Sera, 33, 5, 2);
    a.SetJealousyMultiplier(1.5f);
    const std::string before = a.Serialize();
    log.Clear();
    RaiseCounter raised(a.OnChanged);
    a.Deserialize(GetParam().first);
    // Comparing whole blobs covers the records, the freeze and the multiplier at once, so a load
    // that stopped halfway would be seen.
    EXPECT_EQ(a.Serialize(), before);
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, GetParam().second)) << ::testing::PrintToString(log.Messages());
}

// The first four blobs can't be read as a JSON object: plain words, an object cut off before its
// closing brackets, an array and a number. The others are objects without a usable list. Some of
// those carry frozen or multiplier, which must not be applied either.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedBlobTest,
    ::testing::Values(
        std::pair{"not json", "[호감도] 세이브 데이터를 읽을 수 없어 무시한다"},
        std::pair{R"({"list":[{"id":"세라","affinity":1})", "[호감도] 세이브 데이터를 읽을 수 없어 무시한다"},
        std::pair{R"([{"id":"세라"}])", "[호감도] 세이브 데이터를 읽을 수 없어 무시한다"},
        std::pair{"42", "[호감도] 세이브 데이터를 읽을 수 없어 무시한다"},
        std::pair{R"({"frozen":true,"multiplier":2})", "[호감도] 세이브 데이터에 목록이 없어 무시한다"},
        std::pair{R"({"list":5,"frozen":true})", "[호감도] 세이브 데이터에 목록이 없어 무시한다"},
        std::pair{"{}", "[호감도] 세이브 데이터에 목록이 없어 무시한다"}));

// An empty blob is accepted without a warning, unlike "{}", which is reported as having no list.
TEST_F(AffinityFixture, EmptyBlobChangesNothingQuietly) {
    Put(Sera, 33);
    RaiseCounter raised(a.OnChanged);
    a.Deserialize("");
    EXPECT_EQ(a.GetAffinity(Sera), 33);
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.lines.empty());
}

// A list that is present but empty is a valid state and removes even the two heroines. Looking up
// Sera brings back only her.
TEST_F(AffinityFixture, AnEmptyListClearsEveryRecord) {
    a.Deserialize(R"({"list":[],"frozen":false,"multiplier":1})");
    EXPECT_TRUE(a.All().empty());
    EXPECT_EQ(a.GetAffinity(Sera), 0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"세라"}));
}

// Which operations raise OnChanged, and how often.
struct RaiseCase {
    const char* name;
    std::function<void(AffinityManager&)> run;
    // How many times OnChanged must be raised by one run.
    int raises;
};

class RaiseTest : public AffinityFixture, public ::testing::WithParamInterface<RaiseCase> {};

// The counter is attached after the scene is built, so raises during creation don't count.
// AddDistance, FreezeJealousy and SetJealousyMultiplier do change state but raise nothing, so a
// listener doesn't hear of them.
TEST_P(RaiseTest, RaisesOnlyAfterValueChanges) {
    RaiseCounter raised(a.OnChanged);
    GetParam().run(a);
    EXPECT_EQ(raised.count, GetParam().raises);
}

// The function at the end turns each name into the test's suffix, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, RaiseTest,
    ::testing::Values(
        RaiseCase{"ResetAll", [](AffinityManager& m) { m.ResetAll(); }, 1},
        RaiseCase{"AddAffinity", [](AffinityManager& m) { m.AddAffinity("세라", 1); }, 1},
        RaiseCase{"AddJealousy", [](AffinityManager& m) { m.AddJealousy("초아", 1); }, 1},
        RaiseCase{"LowerJealousyCap", [](AffinityManager& m) { m.LowerJealousyCap("초아", 1); }, 1},
        RaiseCase{"OnDayEnd", [](AffinityManager& m) { m.OnDayEnd(); }, 1},
        RaiseCase{"State", [](AffinityManager& m) { m.State("민지"); }, 0},
        RaiseCase{"AddDistance", [](AffinityManager& m) { m.AddDistance("세라", 1); }, 0},
        RaiseCase{"SetJealousyMultiplier", [](AffinityManager& m) { m.SetJealousyMultiplier(2); }, 0},
        RaiseCase{"FreezeJealousy", [](AffinityManager& m) { m.FreezeJealousy(); }, 0},
        RaiseCase{"HudText", [](AffinityManager& m) { m.HudText(); }, 0},
        RaiseCase{"Serialize", [](AffinityManager& m) { m.Serialize(); }, 0}),
    [](const ::testing::TestParamInfo<RaiseCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Cubiclove
