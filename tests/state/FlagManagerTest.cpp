// Story flags: hook arguments, set order, reset and the save blob.
#include "state/FlagManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/StateScene.hpp"

namespace Cubiclove {
namespace {

using Flags = std::vector<std::pair<std::string, int>>;

// Drives FlagManager through Set, SetFromArg, ResetAll and Deserialize, then compares the ordered
// list from All, the captured log and the number of OnChanged raises. The fixture builds a fresh
// scene for every test with no other state manager in it. Both f and log refer into s, so s has to
// stay the first member. StateScene clears the log after starting, so message lists begin empty.
// Where a test needs flags in place first, it sets them before creating its RaiseCounter, because
// Set raises too.
struct FlagFixture : ::testing::Test {
    StateScene s{{.affinity = false, .inventory = false, .flags = true, .ending = false}};
    FlagManager& f = *s.flags;
    CapturedLog& log = s.t.log;
};

TEST_F(FlagFixture, UnsetFlagsReadZeroAndNegativesCountAsSet) {
    EXPECT_EQ(FlagManager::Instance(), &f);
    EXPECT_TRUE(f.All().empty());
    EXPECT_EQ(f.Get("met"), 0);
    EXPECT_FALSE(f.IsSet("met"));
    EXPECT_EQ(f.Get(""), 0);
    f.Set("met", -1);
    EXPECT_EQ(f.Get("met"), -1);
    // Set means non-zero here, not positive: -1 counts just as 1 would.
    EXPECT_TRUE(f.IsSet("met"));
    // Names are case-sensitive.
    EXPECT_EQ(f.Get("Met"), 0);
}

TEST_F(FlagFixture, SetLogsNotifiesAndKeepsFirstPosition) {
    RaiseCounter raised(f.OnChanged);
    f.Set("route", 2);
    f.Set("met", 1);
    f.Set("route", 4);
    // Zero is stored like any other value, so "zero" appears in both the list and the blob instead
    // of being treated as unset.
    f.Set("zero", 0);
    EXPECT_EQ(raised.count, 4);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[플래그] route = 2", "[플래그] met = 1",
                                                        "[플래그] route = 4", "[플래그] zero = 0"}));
    // The second Set of "route" overwrites 2 with 4 in place. It stays ahead of "met", and the
    // blob follows the same order.
    EXPECT_EQ(f.All(), (Flags{{"route", 4}, {"met", 1}, {"zero", 0}}));
    EXPECT_EQ(f.Serialize(),
              R"({"list":[{"key":"route","value":4},{"key":"met","value":1},{"key":"zero","value":0}]})");
}

TEST_F(FlagFixture, EmptyNameDoesNothing) {
    RaiseCounter raised(f.OnChanged);
    f.Set("", 3);
    EXPECT_TRUE(f.All().empty());
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.lines.empty());
}

struct ArgCase {
    const char* arg;
    const char* name;
    int value;
};

// The fixture is rebuilt for each row, so All must hold exactly the one flag that row sets.
class SetFromArgTest : public FlagFixture, public ::testing::WithParamInterface<ArgCase> {};

TEST_P(SetFromArgTest, ParsesNameAndValue) {
    f.SetFromArg(GetParam().arg);
    EXPECT_EQ(f.All(), (Flags{{GetParam().name, GetParam().value}}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[플래그] " + std::string(GetParam().name) + " = " +
                                                        std::to_string(GetParam().value)}));
}

// The name ends at the first colon, and the rest must be one whole int, with blanks around it and
// a single sign allowed. Anything else falls back to 1: "route:1:2" leaves "1:2", which is no
// number. 2147483647 is kept, while 2147483648 overflows and gives 1 instead of being clamped. The
// lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Table, SetFromArgTest,
                         ::testing::Values(ArgCase{"route:4", "route", 4}, ArgCase{"met", "met", 1},
                                           ArgCase{"route:abc", "route", 1}, ArgCase{"route:", "route", 1},
                                           ArgCase{"route:1:2", "route", 1}, ArgCase{"route: 7", "route", 7},
                                           ArgCase{"route:\t7 ", "route", 7}, ArgCase{"route:+7", "route", 7},
                                           ArgCase{"route:-3", "route", -3}, ArgCase{"route:0", "route", 0},
                                           ArgCase{"route:2147483647", "route", 2147483647},
                                           ArgCase{"route:-2147483648", "route", -2147483647 - 1},
                                           ArgCase{"route:2147483648", "route", 1},
                                           ArgCase{"route:+-1", "route", 1}, ArgCase{"route:--1", "route", 1},
                                           ArgCase{"route:+", "route", 1}, ArgCase{"route:1 2", "route", 1},
                                           ArgCase{"route:0x10", "route", 1},
                                           ArgCase{"route:3.5", "route", 1},
                                           ArgCase{"두 사람:2", "두 사람", 2}));

TEST_F(FlagFixture, ArgumentsWithoutNameDoNothing) {
    RaiseCounter raised(f.OnChanged);
    f.SetFromArg("");
    f.SetFromArg(":5");
    f.SetFromArg(":");
    EXPECT_TRUE(f.All().empty());
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FlagFixture, ResetClearsAndNotifiesSilently) {
    f.Set("route", 1);
    log.Clear();
    // Counting starts after Set, so the single raise belongs to ResetAll.
    RaiseCounter raised(f.OnChanged);
    f.ResetAll();
    EXPECT_TRUE(f.All().empty());
    EXPECT_EQ(raised.count, 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FlagFixture, BlobRoundTrip) {
    EXPECT_EQ(f.Serialize(), R"({"list":[]})");
    f.Set("route", 4);
    f.Set("만남", -2);
    f.Set("zero", 0);
    const std::string blob = f.Serialize();
    f.ResetAll();
    // A flag missing from the blob must be gone after loading, which shows that a load replaces
    // the flags and does not merge into them.
    f.Set("other", 9);
    log.Clear();
    RaiseCounter raised(f.OnChanged);
    f.Deserialize(blob);
    // Three flags are loaded but listeners hear of it once, and no per-flag line is logged as Set
    // would do.
    EXPECT_EQ(raised.count, 1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(f.All(), (Flags{{"route", 4}, {"만남", -2}, {"zero", 0}}));
    EXPECT_EQ(f.Serialize(), blob);
}

TEST_F(FlagFixture, LoadSkipsNamelessEntriesAndLetsLaterDuplicatesWin) {
    // The entry without a key and the one with an empty key make the two skipped ones. The second
    // "a" changes the value to 3 but keeps the first position, and "b" without a value reads 0.
    f.Deserialize(
        R"({"list":[{"key":"a","value":1},{"value":5},{"key":"b"},{"key":"a","value":3},{"key":""}]})");
    EXPECT_EQ(f.All(), (Flags{{"a", 3}, {"b", 0}}));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[플래그] 이름이 없는 항목 2개를 건너뛴다"));
}

TEST_F(FlagFixture, BlobWithoutListLeavesNoFlags) {
    f.Set("route", 1);
    RaiseCounter raised(f.OnChanged);
    // A readable object without a list counts as an empty list, so "route" is dropped and
    // listeners are told.
    f.Deserialize(R"({"other":1})");
    EXPECT_TRUE(f.All().empty());
    EXPECT_EQ(raised.count, 1);
}

TEST_F(FlagFixture, EmptyTextKeepsTheFlags) {
    f.Set("route", 1);
    log.Clear();
    RaiseCounter raised(f.OnChanged);
    // Empty text means nothing to load: unlike a damaged blob it gives no warning, and unlike an
    // object without a list it clears nothing.
    f.Deserialize("");
    EXPECT_EQ(f.All(), (Flags{{"route", 1}}));
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.lines.empty());
}

class DamagedFlagBlobTest : public FlagFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedFlagBlobTest, LeavesTheFlagsUntouched) {
    f.Set("route", 2);
    f.Set("met", 1);
    log.Clear();
    RaiseCounter raised(f.OnChanged);
    f.Deserialize(GetParam());
    EXPECT_EQ(f.All(), (Flags{{"route", 2}, {"met", 1}}));
    EXPECT_EQ(raised.count, 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "[플래그] 세이브 데이터를 읽을 수 없어 무시한다"));
}

// The second row breaks off after a complete entry, yet "a" must not appear, so nothing is applied
// before the whole text has parsed. The last three are valid JSON but not objects, and are refused
// the same way.
INSTANTIATE_TEST_SUITE_P(Table, DamagedFlagBlobTest,
                         ::testing::Values("garbage", R"({"list":[{"key":"a","value":1})", "[]", "null",
                                           "\"text\""));

}  // namespace
}  // namespace Cubiclove
