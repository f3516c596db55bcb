// Save slots: keys, labels, the record a save writes, the slot menus, deleting and the automatic slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

using Labels = std::vector<std::string>;
using Flags = std::vector<bool>;

// SlotCount covers the manual slots 1 to 3 only; the automatic slot 0 comes on top, which makes
// four keys. Saves are found by these exact strings, so a changed prefix would leave existing ones
// unreachable.
TEST(SaveManagerKeysTest, FourKeysFromThePrefix) {
    EXPECT_EQ(SaveManager::SlotCount, 3);
    EXPECT_EQ(SaveManager::AutoSlot, 0);
    EXPECT_STREQ(SaveManager::KeyPrefix, "save_slot_");
    EXPECT_EQ(SaveManager::Key(0), "save_slot_0");
    EXPECT_EQ(SaveManager::Key(1), "save_slot_1");
    EXPECT_EQ(SaveManager::Key(3), "save_slot_3");
}

struct LabelCase {
    const char* name;
    int slot;
    const char* dayLabel;  // null: the slot stays empty
    // Not used when dayLabel is null, since nothing is saved then.
    LocalTime now;
    const char* expected;
};

class SlotLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SlotLabelTest, NamesTheSlotAndShowsItsDayAndTime) {
    const LabelCase& c = GetParam();
    SaveScene t;
    t.Start();
    if (c.dayLabel) {
        t.At("d2b", c.dayLabel, 2);
        // Set before the save, because the label shows the time stored in the record and not the
        // time at which the label is asked for.
        t.clock.SetNow(c.now);
        ASSERT_TRUE(t.saves->Save(c.slot));
    }
    EXPECT_EQ(SaveManager::SlotLabel(c.slot), c.expected);
}

// Month, day, hour and minute are padded to two digits and the year is left out: {2027, 1, 5, 7,
// 8} reads 01/05 07:08. Two spaces separate the day label from the bracket.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotLabelTest,
    ::testing::Values(
        LabelCase{"EmptyAuto", 0, nullptr, {}, "자동저장 — 비어 있음"},
        LabelCase{"EmptyManual", 3, nullptr, {}, "슬롯 3 — 비어 있음"},
        LabelCase{"Manual", 2, "DAY 3", {2026, 3, 3, 14, 5}, "슬롯 2 — DAY 3  (03/03 14:05)"},
        LabelCase{"Auto", 0, "DAY 12", {2026, 12, 24, 9, 30}, "자동저장 — DAY 12  (12/24 09:30)"},
        LabelCase{"Padded", 1, "3월 5일", {2027, 1, 5, 7, 8}, "슬롯 1 — 3월 5일  (01/05 07:08)"},
        LabelCase{"EmptyDayLabel", 1, "", {2026, 11, 30, 23, 59}, "슬롯 1 —   (11/30 23:59)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Gives every manager some content first, then compares the stored text with a record built by
// hand from the same managers.
TEST(SaveManagerSaveTest, WritesTheRunnersPlaceAndEveryBlobAsOneRecordAndFlushes) {
    SaveScene t;
    t.Play();
    t.runner->Advance();
    t.runner->Advance();
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1b");
    t.affinity->AddAffinity(AffinityManager::SERA, 6);
    t.inventory->AddMoney(1234);
    t.flags->Set("route", 2);
    t.night->Deserialize(R"({"contactedOnDay":1,"currentNightDay":1,"sleepTarget":"d2"})");
    t.dates->Deserialize(R"({"list":[{"day":1,"heroine":"세라","location":"cafe"}],"returnNode":"d1b"})");
    t.clock.SetNow({2026, 4, 9, 18, 2});
    // A baseline, since only the flush made by Save is of interest. Entering d1 has already left
    // an automatic save waiting, and the single flush below carries that one too.
    const int flushesBefore = t.prefs.FlushCount();

    ASSERT_TRUE(t.saves->Save(2));

    SaveManager::SaveData expected;
    expected.storyId = "story.json";
    expected.nodeKey = "d1b";
    expected.dayLabel = "DAY 1";
    expected.day = 1;
    expected.affinityJson = t.affinity->Serialize();
    expected.inventoryJson = t.inventory->Serialize();
    expected.dateJson = t.dates->Serialize();
    expected.flagJson = t.flags->Serialize();
    expected.nightJson = t.night->Serialize();
    expected.savedAt = "04/09 18:02";
    const std::string stored = t.prefs.GetString("save_slot_2");
    // Comparing whole texts covers all the fields at once, including those that the checks below
    // do not mention.
    EXPECT_EQ(stored, WriteRecord(expected));
    // The blobs travel as strings inside the record, in the record's field order.
    EXPECT_EQ(
        stored.rfind(
            R"({"storyId":"story.json","nodeKey":"d1b","dayLabel":"DAY 1","day":1,"affinityJson":"{\")", 0),
        0u)
        << stored;
    // The closing brace is part of the search, so savedAt has to be the last field.
    EXPECT_NE(stored.find(R"(,"savedAt":"04/09 18:02"})"), std::string::npos);
    EXPECT_EQ(t.prefs.FlushCount(), flushesBefore + 1);
    EXPECT_FALSE(t.prefs.HasUnflushedChanges());
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[세이브] 슬롯 2 저장 — DAY 1 / d1b"));

    const auto peeked = SaveManager::Peek(2);
    ASSERT_TRUE(peeked);
    // Reading the record and writing it again must give the same text, so nothing is lost on the
    // way through Peek.
    EXPECT_EQ(WriteRecord(*peeked), stored);
}

TEST(SaveManagerSaveTest, OverwritesAFilledSlot) {
    SaveScene t;
    t.Start();
    t.At("d1", "DAY 1", 1);
    ASSERT_TRUE(t.saves->Save(1));
    t.At("d2b", "DAY 2", 2);
    ASSERT_TRUE(t.saves->Save(1));
    EXPECT_EQ(SaveManager::Peek(1)->nodeKey, "d2b");
}

TEST(SaveManagerSaveTest, WithoutARunnerNothingIsWritten) {
    SaveScene t;
    t.Start();
    t.scene->Destroy(*t.runner);
    // The frame after Destroy lets the removal take effect before the ASSERT relies on Instance
    // being null.
    t.Frame();
    ASSERT_EQ(DialogueManager::Instance(), nullptr);
    EXPECT_FALSE(t.saves->Save(1));
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[세이브] DialogueManager 없음"));
    EXPECT_FALSE(SaveManager::Exists(1));
    // No story was started, so there is no automatic save that could have caused a flush, and the
    // count can be compared with zero.
    EXPECT_EQ(t.prefs.FlushCount(), 0);
}

// A save does not need every manager. Affinity and flags are still in this scene, and their filled
// blobs show that only the absent ones are left out.
TEST(SaveManagerSaveTest, AManagerMissingFromTheSceneLeavesItsBlobEmpty) {
    SaveScene::With with = SaveScene::NoGameManager();
    with.inventory = false;
    with.dates = false;
    with.night = false;
    SaveScene t(with);
    t.Start();
    t.At("d1", "DAY 1", 1);
    ASSERT_TRUE(t.saves->Save(3));
    const auto data = SaveManager::Peek(3);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->affinityJson.empty());
    EXPECT_FALSE(data->flagJson.empty());
    EXPECT_EQ(data->inventoryJson, "");
    EXPECT_EQ(data->dateJson, "");
    EXPECT_EQ(data->nightJson, "");
}

// Saving needs a runner but not a running story: the save succeeds, and the log line has nothing
// on either side of its slash.
TEST(SaveManagerSaveTest, WithoutAStoryTheRecordHasNoPlace) {
    SaveScene t;
    t.Start();
    ASSERT_TRUE(t.saves->Save(1));
    const auto data = SaveManager::Peek(1);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->storyId, "");
    EXPECT_EQ(data->nodeKey, "");
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[세이브] 슬롯 1 저장 —  / "));
}

TEST(SaveManagerMenuTest, WithNoSaveTheLoadMenuShowsFourDisabledEmptyRows) {
    SaveScene t;
    t.Start();
    EXPECT_FALSE(SaveManager::AnySaveExists());
    t.saves->ShowLoadMenu();
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "불러올 슬롯을 고르세요");
    EXPECT_EQ(MenuLabels(*t.menu), (Labels{"자동저장 — 비어 있음", "슬롯 1 — 비어 있음", "슬롯 2 — 비어 있음",
                                           "슬롯 3 — 비어 있음", "돌아가기"}));
    // The way back stays enabled even when no slot can be picked, so the player is not stuck in
    // the menu.
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{false, false, false, false, true}));
    // A disabled row cannot be picked.
    TapOption(t, *t.menu, 0);
    EXPECT_TRUE(t.MenuOpen());
}

// Entering d1 fills slot 0, and the save can be read at once, without waiting for the frame's
// flush. The save menu leaves that slot out, so its row 0 is slot 1.
TEST(SaveManagerMenuTest, OnlyTheAutomaticSlotFilledCountsAsASaveButIsNeverOfferedForSaving) {
    SaveScene t;
    t.Play();
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1");
    ASSERT_TRUE(SaveManager::Exists(0));
    EXPECT_TRUE(SaveManager::AnySaveExists());
    t.saves->ShowSaveMenu();
    EXPECT_EQ(t.menu->Title(), "저장할 슬롯을 고르세요");
    EXPECT_EQ(MenuLabels(*t.menu),
              (Labels{"슬롯 1 — 비어 있음", "슬롯 2 — 비어 있음", "슬롯 3 — 비어 있음", "돌아가기"}));
    // Empty slots can be picked here, unlike in the load menu, because saving is what fills them.
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{true, true, true, true}));
}

TEST(SaveManagerMenuTest, PickingASlotInTheSaveMenuWritesItAndTheLoadMenuThenOffersIt) {
    SaveScene t;
    t.Start();
    t.At("d2", "DAY 2", 2);
    t.clock.SetNow({2026, 7, 1, 8, 0});
    t.saves->ShowSaveMenu();
    // Row 2 of the save menu is slot 3, whereas the load menu below reaches the same slot through
    // row 3, as its first row is the automatic slot.
    TapOption(t, *t.menu, 2);
    EXPECT_FALSE(t.MenuOpen());
    ASSERT_TRUE(SaveManager::Exists(3));
    EXPECT_FALSE(SaveManager::Exists(1));

    t.saves->ShowLoadMenu();
    EXPECT_EQ(MenuLabels(*t.menu)[3], "슬롯 3 — DAY 2  (07/01 08:00)");
    // The first false shows that placing the runner with At takes no automatic save, although d2
    // carries a day label.
    EXPECT_EQ(MenuEnabled(*t.menu), (Flags{false, false, false, true, true}));
    // Moves the runner away from the saved node, so that finding it on d2 after the tap proves
    // that the load ran.
    t.At("d1", "DAY 1", 1);
    TapOption(t, *t.menu, 3);
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.Node(), "d2");
}

// The count staying at 1 after the second menu shows two things: a missing callback is accepted,
// and the one given earlier is not kept for later menus.
TEST(SaveManagerMenuTest, TheLoadMenusWayBackRunsTheCallbackOnlyWhenGiven) {
    SaveScene t;
    t.Start();
    int cancelled = 0;
    t.saves->ShowLoadMenu([&] { ++cancelled; });
    t.TapOption("돌아가기");
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(t.MenuOpen());
    t.saves->ShowLoadMenu();
    t.TapOption("돌아가기");
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(t.MenuOpen());
}

TEST(SaveManagerMenuTest, WithoutAMenuPanelTheMenusShowNothing) {
    SaveScene::With with = SaveScene::NoGameManager();
    with.menu = false;
    SaveScene t(with);
    t.Start();
    t.saves->ShowSaveMenu();
    // The callback must not run either: a menu that cannot be shown does not count as one the
    // player backed out of.
    t.saves->ShowLoadMenu([] { FAIL(); });
    EXPECT_FALSE(t.log.Contains("[MenuPanel]"));
}

TEST(SaveManagerDeleteTest, ADeletedSlotReadsEmptyAndAnySaveExistsFollowsTheRest) {
    SaveScene t;
    t.Start();
    t.At("d1", "DAY 1", 1);
    ASSERT_TRUE(t.saves->Save(1));
    ASSERT_TRUE(t.saves->Save(3));
    t.saves->Delete(1);
    EXPECT_FALSE(SaveManager::Exists(1));
    EXPECT_FALSE(SaveManager::Peek(1));
    EXPECT_EQ(SaveManager::SlotLabel(1), "슬롯 1 — 비어 있음");
    // Delete writes the removal to the device itself and does not leave it waiting for a later
    // save.
    EXPECT_FALSE(t.prefs.HasUnflushedChanges());
    EXPECT_TRUE(SaveManager::AnySaveExists());
    t.saves->Delete(3);
    EXPECT_FALSE(SaveManager::AnySaveExists());
    EXPECT_FALSE(t.prefs.HasUnflushedChanges());
}

// Follows the runner over two day borders and counts the log lines, since looking at the slot
// alone would not reveal a save repeated with the same content.
TEST(SaveManagerAutoSaveTest, ANewDayLabelWritesTheAutomaticSlotOnceWithTheNewDaysNode) {
    SaveScene t;
    t.Play();
    EXPECT_FALSE(SaveManager::Exists(0));  // the prologue has no day label
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1");
    auto data = SaveManager::Peek(0);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->nodeKey, "d1");
    EXPECT_EQ(data->dayLabel, "DAY 1");
    EXPECT_EQ(data->day, 1);
    EXPECT_EQ(t.log.Count("[세이브] 슬롯 0 저장 — "), 1);

    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1b");
    // Node d1b has no day label, so moving on within DAY 1 adds no save and the count stays at 1.
    EXPECT_EQ(t.log.Count("[세이브] 슬롯 0 저장 — "), 1);

    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d2");
    // Peek has to be called again, because data still holds the record read on DAY 1.
    data = SaveManager::Peek(0);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->nodeKey, "d2");
    EXPECT_EQ(data->day, 2);
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[세이브] 슬롯 0 저장 — DAY 2 / d2"));
    EXPECT_EQ(t.log.Count("[세이브] 슬롯 0 저장 — "), 2);
}

// The extra manager is added before Start, so both are present when the scene starts and the one
// already there has to win.
TEST(SaveManagerAutoSaveTest, ASecondSaveManagerRemovesItsObjectAndTheFirstKeepsSaving) {
    SaveScene t;
    GameObject& extra = t.scene->CreateObject("ExtraSaves");
    extra.AddComponent<SaveManager>();
    t.Start();
    EXPECT_EQ(SaveManager::Instance(), t.saves);
    EXPECT_TRUE(extra.Destroyed());
    // Lets a frame pass after the extra object is removed, so the save below shows that the first
    // manager still works once its rival has gone.
    t.Frame();
    t.At("d1", "DAY 1", 1);
    // Called directly because At does not trigger an automatic save by itself.
    t.saves->AutoSave();
    EXPECT_TRUE(SaveManager::Exists(0));
}

}  // namespace
}  // namespace Cubiclove
