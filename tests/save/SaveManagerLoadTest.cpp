// Loading a slot: what it restores and in which order, and every way a load is refused untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

// Fills slots by a real save, a hand-built record or raw text, loads them and checks what became
// of the scene. The first tests follow loads that succeed and pin down the order in which the
// managers are restored. From RefusedLoadTest on, the fixtures share one prepared state, and a
// refused load must leave the snapshot of that state unchanged. SetState and the four JSON texts
// supply two differing states, so a blob that was skipped, or applied when it should not be, shows
// up in the comparison.
constexpr const char* DatesA =
    R"({"list":[{"day":6,"heroine":"세라","location":"cafe"}],"returnNode":"d1b"})";
constexpr const char* DatesB = R"({"list":[{"day":7,"heroine":"초아","location":"park"}],"returnNode":"d2"})";
constexpr const char* NightA = R"({"contactedOnDay":1,"currentNightDay":1,"sleepTarget":"d2"})";
constexpr const char* NightB = R"({"contactedOnDay":2,"currentNightDay":2,"sleepTarget":"d2b"})";

// Puts every manager into a state of its own; variant tells two such states apart.
void SetState(SaveScene& t, int variant) {
    // The Add calls pile up while flags, dates and night are replaced: variant 1 and then 2 asks
    // for 1000 and then 2000 more money, but leaves route at 2.
    t.affinity->AddAffinity(AffinityManager::SERA, 3 * variant);
    t.affinity->AddJealousy(AffinityManager::CHOA, variant);
    t.inventory->AddMoney(1000 * variant);
    t.flags->Set("route", variant);
    t.dates->Deserialize(variant == 1 ? DatesA : DatesB);
    t.night->Deserialize(variant == 1 ? NightA : NightB);
}

TEST(SaveManagerLoadTest, RestoresEveryManagerClearsTheEndingAndResumesAtTheSavedNode) {
    SaveScene t;
    t.Play();
    // A node with text takes two Advance calls here, so four lead from intro through d1 to d1b.
    for (int i = 0; i < 4; ++i) t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1b");
    SetState(t, 1);
    ASSERT_TRUE(t.saves->Save(2));
    const std::string saved = t.Snapshot();
    const auto storyBefore = t.runner->CurrentStory();

    SetState(t, 2);
    // Finishes the ending so that the load has something to clear. The snapshot was saved as
    // "playing", so an ending left finished would also break the comparison below.
    t.ending->EvaluateFinal();
    t.At("d2b", "DAY 2", 2);
    // Without this guard, two equal states would let the comparison after the load pass even if
    // nothing had been restored.
    ASSERT_NE(t.Snapshot(), saved);

    ASSERT_TRUE(t.saves->Load(2));
    EXPECT_EQ(t.Snapshot(), saved);
    EXPECT_FALSE(t.ending->Finished());
    EXPECT_NE(t.runner->CurrentStory(), storyBefore);  // the story file is read anew
    EXPECT_EQ(t.runner->FullText(), "첫날 저녁");
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[로드] 슬롯 2 — DAY 1 / d1b"));
}

// Subscribers to OnChanged photograph the whole scene in the middle of the load. Each picture
// shows which managers already hold the saved values and which still hold those of variant 2, and
// the order follows from that.
TEST(SaveManagerLoadTest, RestoresAffinityInventoryDatesFlagsNightInThatOrderBeforeTheRunnerMoves) {
    SaveScene t;
    t.Start();
    t.At("d1b", "DAY 1", 1);
    SetState(t, 1);
    ASSERT_TRUE(t.saves->Save(1));
    SetState(t, 2);
    t.ending->EvaluateFinal();
    t.At("d2b", "DAY 2", 2);
    // These are the values in force just before the load. A manager that still serializes to its B
    // text has not been restored yet.
    const std::string inventoryB = t.inventory->Serialize();
    const std::string flagsB = t.flags->Serialize();
    const std::string datesB = t.dates->Serialize();
    const std::string nightB = t.night->Serialize();

    struct Seen {
        std::string who, node, inventory, dates, flags, night;
        bool finished;
    };
    std::vector<Seen> seen;
    auto watch = [&](const char* who) {
        // The inner lambda outlives this call of watch, so it copies who, while the scene and the
        // list are reached by reference.
        return [&, who] {
            seen.push_back({who, t.Node(), t.inventory->Serialize(), t.dates->Serialize(),
                            t.flags->Serialize(), t.night->Serialize(), t.ending->Finished()});
        };
    };
    const auto a = t.affinity->OnChanged.Subscribe(watch("affinity"));
    const auto i = t.inventory->OnChanged.Subscribe(watch("inventory"));
    const auto f = t.flags->OnChanged.Subscribe(watch("flags"));
    ASSERT_TRUE(t.saves->Load(1));
    // The callbacks refer to seen, which is declared after the scene and therefore destroyed
    // before it. Unsubscribing keeps a late notification from writing to a list that is gone.
    t.affinity->OnChanged.Unsubscribe(a);
    t.inventory->OnChanged.Unsubscribe(i);
    t.flags->OnChanged.Unsubscribe(f);

    // Exactly three entries means that each watched manager notified once. It must be an ASSERT,
    // because the lines below index the list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].who, "affinity");
    EXPECT_EQ(seen[0].inventory, inventoryB);
    EXPECT_EQ(seen[1].who, "inventory");
    // Dates and night are not subscribed to, so their places are read from the neighbours: dates
    // are still old when inventory reports and new when flags report, while night is still old at
    // that point.
    EXPECT_EQ(seen[1].dates, datesB);
    EXPECT_NE(seen[1].inventory, inventoryB);
    EXPECT_EQ(seen[2].who, "flags");
    EXPECT_NE(seen[2].dates, datesB);
    EXPECT_NE(seen[2].flags, flagsB);
    EXPECT_EQ(seen[2].night, nightB);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.who);
        // In all three pictures the runner is still on d2b and the ending still finished, so both
        // change only after the flags have been restored.
        EXPECT_EQ(s.node, "d2b");
        EXPECT_TRUE(s.finished);
    }
    EXPECT_NE(t.night->Serialize(), nightB);
    EXPECT_FALSE(t.ending->Finished());
    EXPECT_EQ(t.Node(), "d1b");
}

TEST(SaveManagerLoadTest, TheEndingIsClearedBeforeTheResumedNodesHookRuns) {
    SaveScene t;
    t.Start();
    t.affinity->AddAffinity(AffinityManager::SERA, -40);
    t.affinity->AddAffinity(AffinityManager::CHOA, -40);
    SaveManager::SaveData data = SaveScene::Record("dusk", "DAY 16", 16);
    // The load takes affinity from the record, so the low values must be stored in it and not just
    // be present in the scene.
    data.affinityJson = t.affinity->Serialize();
    t.Put(1, data);
    t.ending->EvaluateFinal();
    ASSERT_TRUE(t.ending->Finished());

    ASSERT_TRUE(t.saves->Load(1));
    // The restored node ends the day; with the ending cleared the early bad ending can take over.
    EXPECT_EQ(t.Node(), "ending_bad_isolated");
}

// The record carries blobs for four managers that the scene lacks, so it is the absent manager,
// not an absent blob, that makes the load pass over them.
TEST(SaveManagerLoadTest, ManagersMissingFromTheSceneAreSkippedWithoutALogLine) {
    SaveScene::With with = SaveScene::NoGameManager();
    with.inventory = false;
    with.dates = false;
    with.flags = false;
    with.night = false;
    with.ending = false;
    SaveScene t(with);
    t.Start();
    SaveManager::SaveData data = SaveScene::Record("d2", "DAY 2", 2);
    data.inventoryJson = R"({"money":5,"items":[]})";
    data.dateJson = DatesA;
    data.flagJson = R"({"list":[]})";
    data.nightJson = NightA;
    t.Put(3, data);
    // Drops what was logged during the start, so that the loop below judges only the lines of the
    // load itself.
    t.log.Clear();
    ASSERT_TRUE(t.saves->Load(3));
    EXPECT_EQ(t.Node(), "d2");
    for (const auto& line : t.log.lines) EXPECT_EQ(line.level, LogLevel::Info) << line.message;
}

TEST(SaveManagerLoadTest, ARecordWithoutAStoryNameLoadsStoryJsonAndOneWithAnotherNameLoadsThatFile) {
    SaveScene t;
    t.Start();
    t.Put(1, SaveScene::Record("d2", "DAY 2", 2, ""));
    ASSERT_TRUE(t.saves->Load(1));
    EXPECT_EQ(t.runner->CurrentStoryId(), "story.json");
    EXPECT_EQ(t.Node(), "d2");

    t.SetStory("other.json", R"({"startNode":"o","nodeList":[{"key":"o","text":"다른 이야기"}]})");
    t.Put(2, SaveScene::Record("o", "DAY 9", 9, "other.json"));
    ASSERT_TRUE(t.saves->Load(2));
    EXPECT_EQ(t.runner->CurrentStoryId(), "other.json");
    // Node o has no day label in its story, so the 9 can only come from the record.
    EXPECT_EQ(t.runner->CurrentDay(), 9);
}

// Refusals: each leaves the game exactly as it was.
class RefusedLoadTest : public ::testing::Test {
protected:
    // The order matters: the ending is finished before the snapshot, so a refusal that cleared it
    // would be noticed, and the log is emptied last because some tests count lines from zero.
    void SetUp() override {
        t.Start();
        t.At("d1b", "DAY 1", 1);
        SetState(t, 1);
        t.ending->EvaluateFinal();
        before = t.Snapshot();
        t.log.Clear();
    }
    // The dash in the searched text belongs to the success line. Refusal lines such as "[로드] 슬롯 2
    // 비어 있음" share the beginning but not the dash, so they do not trip this check.
    void ExpectRefused(int slot) {
        EXPECT_FALSE(t.saves->Load(slot));
        EXPECT_EQ(t.Snapshot(), before);
        EXPECT_FALSE(t.log.Contains("[로드] 슬롯 " + std::to_string(slot) + " — "));
    }

    SaveScene t;
    std::string before;
};

TEST_F(RefusedLoadTest, AnEmptySlot) {
    ExpectRefused(2);
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[로드] 슬롯 2 비어 있음"));
}

struct StoryCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of characters that
    // GoogleTest accepts there.
    const char* name;
    const char* storyId;
    const char* nodeKey;
};

class UnrestorableNodeTest : public RefusedLoadTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(UnrestorableNodeTest, LogsTheNodeRestoreError) {
    // Stored for every case, though only StoryUnreadable names it; the text stops after the first
    // key and is not valid JSON.
    t.SetStory("broken.json", R"({"startNode":)");
    t.Put(1, SaveScene::Record(GetParam().nodeKey, "DAY 2", 2, GetParam().storyId));
    ExpectRefused(1);
    EXPECT_TRUE(t.log.Has(LogLevel::Error, std::string("[로드] 노드 복원 실패: ") + GetParam().nodeKey));
}

INSTANTIATE_TEST_SUITE_P(Stories, UnrestorableNodeTest,
                         ::testing::Values(StoryCase{"NodeGone", "story.json", "gone"},
                                           StoryCase{"NoNodeKey", "story.json", ""},
                                           StoryCase{"StoryMissing", "missing.json", "d1"},
                                           StoryCase{"StoryUnreadable", "broken.json", "d1"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A TEST_F on a parameterised fixture runs once without a parameter, so GetParam must not be
// called here.
TEST_F(UnrestorableNodeTest, AStoryWithoutNodes) {
    t.SetStory("empty.json", R"({"startNode":"d1","nodeList":[]})");
    t.Put(1, SaveScene::Record("d1", "DAY 1", 1, "empty.json"));
    ExpectRefused(1);
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[로드] 노드 복원 실패: d1"));
}

class EscapingStoryPathTest : public RefusedLoadTest, public ::testing::WithParamInterface<const char*> {};

// Two lines are expected: a warning that names the path, then the same node error that a missing
// story gives.
TEST_P(EscapingStoryPathTest, IsRefusedLikeAStoryThatCannotBeLoaded) {
    t.Put(1, SaveScene::Record("d2", "DAY 2", 2, GetParam()));
    ExpectRefused(1);
    EXPECT_TRUE(
        t.log.Has(LogLevel::Warning, std::string("[로드] 슬롯 1: 허용되지 않는 스토리 경로 ") + GetParam()));
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[로드] 노드 복원 실패: d2"));
}

// Depth is what counts, not the mere presence of "..": a/b/../../../story.json goes down two
// folders and up three, ending one above the start. Without a name generator the cases are
// numbered, which suits paths that could not serve as test names.
INSTANTIATE_TEST_SUITE_P(Paths, EscapingStoryPathTest,
                         ::testing::Values("../story.json", "/story.json", "Dialogue/../../story.json",
                                           "..\\story.json", "\\story.json", "C:story.json",
                                           "a/b/../../../story.json"));

struct DamageCase {
    const char* name;
    // Goes into the preferences as it stands, without WriteRecord, which would only produce
    // well-formed records.
    const char* stored;
    const char* reason;  // null: whatever the reader says
};

class DamagedSlotTest : public RefusedLoadTest, public ::testing::WithParamInterface<DamageCase> {};

// A damaged slot has two faces: Peek returns nothing, as for an empty one, yet Exists, the label
// and the menu still treat it as occupied, so the player can pick it and is then refused.
TEST_P(DamagedSlotTest, ReadsAsEmptyStaysPickableAndIsRefusedWithBothWarnings) {
    const DamageCase& c = GetParam();
    t.prefs.SetString(SaveManager::Key(1), c.stored);

    EXPECT_FALSE(SaveManager::Peek(1));
    ASSERT_EQ(t.log.lines.size(), 1u);
    // A copy, because the log is cleared further down and this line is compared again after the
    // tap.
    const CapturedLog::Line damage = t.log.lines[0];
    EXPECT_EQ(damage.level, LogLevel::Warning);
    const std::string prefix = "[세이브] 슬롯 1 파손: ";
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    ASSERT_EQ(damage.message.rfind(prefix, 0), 0u) << damage.message;
    EXPECT_GT(damage.message.size(), prefix.size());
    if (c.reason) {
        EXPECT_EQ(damage.message, prefix + c.reason);
    }

    EXPECT_EQ(SaveManager::SlotLabel(1), "슬롯 1 — 손상됨");
    EXPECT_TRUE(SaveManager::Exists(1));
    EXPECT_TRUE(SaveManager::AnySaveExists());
    t.saves->ShowLoadMenu();
    // The automatic slot takes row 0 of the load menu, so a row's index equals its slot number.
    EXPECT_TRUE(t.menu->Options()[1].enabled);
    EXPECT_EQ(t.menu->Options()[1].label, "슬롯 1 — 손상됨");

    t.log.Clear();
    TapOption(t, *t.menu, 1);
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.Snapshot(), before);
    const std::vector<std::string> lines = t.log.Messages();
    ASSERT_GE(lines.size(), 2u);
    // Only the last two lines are fixed, reason first and refusal second; anything logged before
    // them is left open.
    EXPECT_EQ(lines[lines.size() - 2], damage.message);
    EXPECT_EQ(lines.back(), "[로드] 슬롯 1 비어 있음");
}

// Array and String are valid JSON with the wrong top-level type, so their reason is a fixed text.
// The others leave the wording to the reader.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedSlotTest,
    ::testing::Values(DamageCase{"Truncated", R"({"storyId":"story.json","nodeKey":"d)", nullptr},
                      DamageCase{"NotJson", "save me", nullptr}, DamageCase{"Empty", "", nullptr},
                      DamageCase{"Array", "[1,2]", "최상위 값이 객체가 아님"},
                      DamageCase{"String", R"("DAY 1")", "최상위 값이 객체가 아님"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct BadBlobCase {
    const char* field;
    // A pointer to member, so that one test body can spoil whichever blob the case picks.
    std::string SaveManager::SaveData::*blob;
    const char* text;
};

class BadBlobTest : public RefusedLoadTest, public ::testing::WithParamInterface<BadBlobCase> {};

// Night is restored last, which makes its cases the telling ones: if blobs were checked only as
// they were applied, affinity would already hold multiplier 2 when the bad night text was met, and
// the snapshot would differ.
TEST_P(BadBlobTest, RefusesTheWholeLoadBeforeAnythingIsRestored) {
    // A record that reads, with every other blob good and different from the state in force.
    SaveManager::SaveData data = SaveScene::Record("d2", "DAY 2", 2);
    data.affinityJson = R"({"list":[],"frozen":true,"multiplier":2})";
    data.inventoryJson = R"({"money":77,"items":[]})";
    data.dateJson = DatesB;
    data.flagJson = R"({"list":[{"key":"route","value":9}]})";
    data.nightJson = NightB;
    // Runs after all five blobs are filled, so exactly one of them is bad.
    data.*(GetParam().blob) = GetParam().text;
    t.Put(1, data);
    ExpectRefused(1);
    bool named = false;
    for (const auto& line : t.log.lines) {
        // The slot prefix and the field name must stand in the same line; a match spread over two
        // lines would not show which blob was blamed.
        if (line.message.rfind("[로드] 슬롯 1 파손: ", 0) == 0 &&
            line.message.find(GetParam().field) != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named) << ::testing::PrintToString(t.log.Messages());
}

using Data = SaveManager::SaveData;
// The last two cases parse as JSON but are not objects, and are refused just like text that does
// not parse.
INSTANTIATE_TEST_SUITE_P(Blobs, BadBlobTest,
                         ::testing::Values(BadBlobCase{"affinityJson", &Data::affinityJson, "{oops"},
                                           BadBlobCase{"inventoryJson", &Data::inventoryJson, "{oops"},
                                           BadBlobCase{"dateJson", &Data::dateJson, "{oops"},
                                           BadBlobCase{"flagJson", &Data::flagJson, "{oops"},
                                           BadBlobCase{"nightJson", &Data::nightJson, "{oops"},
                                           BadBlobCase{"nightJson", &Data::nightJson, "[]"},
                                           BadBlobCase{"affinityJson", &Data::affinityJson, "12"}));

}  // namespace
}  // namespace Cubiclove
