// The save bundle: export then import into a fresh store gives back the same entries; a bundle that is
// cut, edited, newer or another game's is refused with a clear reason and nothing changed; a failed
// or killed import leaves every slot as it was.
#include "save/SaveBundle.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "platform/Log.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/Sha256.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "save/SaveManager.hpp"

namespace Cubiclove {
namespace {

// Builds stores of known entries, turns them into bundle text with Of and Text, parses that with
// Read and writes the result into another store with ApplyTo. Record and Fill make the data, and
// Carried exports a store again so that two stores can be compared by what a bundle takes from
// them. The refusal cases spoil a sound text through Replace, or through Resealed when the
// checksum must still hold. The crash test runs imports and exports in forked children on a shared
// file and checks that file after each kill.
std::string Record(const std::string& node, const std::string& label) {
    return R"({"storyId":"story.json","nodeKey":")" + node + R"(","dayLabel":")" + label +
           R"(","day":3,"affinityJson":"{\"x\":1}","savedAt":"12/25 10:00"})";
}

// A player's store: slots with their companions, the quick slot, read lines, the album, endings,
// settings, and entries of the store that are not the saves' (never carried).
void Fill(PreferenceStore& store, const std::string& tag) {
    // The tag goes into the node keys, the thumbnail and the settings, so stores filled with "a"
    // and "b" differ in each slot. The day labels, read lines, CG and ending are the same for
    // both, and a mix of two stores shows in the tagged entries.
    store.SetString("save_slot_0", Record("d3_" + tag, "DAY 3"));
    store.SetString("save_slot_0_view", "{\"place\":\"office\"}");
    store.SetString("save_slot_2", Record("d2_" + tag, "DAY 2"));
    store.SetString("save_slot_2_thumb", "iVBORw0KGgo" + tag);
    store.SetString("save_slot_quick", Record("dq_" + tag, "DAY 4"));
    store.SetString("read_lines_story.json", "{\"nodes\":[\"d1_start\",\"d1_01\"]}");
    store.SetInt("cg_unlocked_cg_msg_sera", 1);
    store.SetInt("ending_seen_ending_true_sera", 1);
    store.SetString("player_settings", "{\"textSpeed\":50,\"bgmVolume\":0.5}\n\"quoted\" \\ " + tag);
}

// Compares stores through the export itself, so entries a bundle leaves out, such as window_size,
// don't count as differences.
SaveBundle::Entries Carried(const PreferenceStore& store) {
    return SaveBundle::Of(store, {}).entries;
}

TEST(SaveBundleTest, ExportThenImportIntoAFreshStoreGivesBackEverySlotAndRecord) {
    MemoryPreferenceStore home;
    Fill(home, "a");
    home.SetString("window_size", "540x960");
    const std::string text = SaveBundle::Of(home, "2026-12-25T10:00").Text();
    std::string reason;
    const auto bundle = SaveBundle::Read(text, reason);
    ASSERT_TRUE(bundle) << reason;
    EXPECT_EQ(bundle->exportedAt, "2026-12-25T10:00");
    EXPECT_FALSE(bundle->entries.contains("window_size"));
    // Fill sets nine keys; window_size would be the tenth.
    EXPECT_EQ(bundle->entries.size(), 9u);
    // The summary takes label and time from each slot's record and names slot 0 as the automatic
    // save. The two read lines are the two node names in the list under read_lines_story.json.
    EXPECT_EQ(bundle->Describe(),
              "자동저장 DAY 3 (12/25 10:00), 슬롯 2 DAY 2 (12/25 10:00), 퀵슬롯 DAY 4 (12/25 10:00), 읽은 "
              "대사 2줄, "
              "CG 1장, 엔딩 1개, 설정");

    // The inner block ends the first store before a second opens the same path, so what is
    // compared below has come back from the file and not from the memory of the store that
    // imported it.
    TempFolder folder;
    {
        FilePreferenceStore fresh(folder / "prefs.json");
        ASSERT_TRUE(bundle->ApplyTo(fresh));
    }
    FilePreferenceStore reopened(folder / "prefs.json");
    EXPECT_EQ(Carried(reopened), Carried(home));
    EXPECT_FALSE(reopened.HasKey("window_size"));
}

TEST(SaveBundleTest, ImportReplacesTheSlotsAndKeepsWhatItDoesNotCarry) {
    MemoryPreferenceStore other;
    Fill(other, "b");
    // The bundle now has no slot 2 while the target does, so the import must delete the slot and
    // its thumbnail, not merely overwrite the keys it brings. Slot 3, added to the target below,
    // checks the same for a slot that neither Fill knows.
    other.DeleteKey("save_slot_2");
    other.DeleteKey("save_slot_2_thumb");
    const auto bundle = [&] {
        std::string reason;
        return *SaveBundle::Read(SaveBundle::Of(other, {}).Text(), reason);
    }();
    MemoryPreferenceStore store;
    Fill(store, "a");
    store.SetString("save_slot_3", Record("d9", "DAY 9"));
    store.SetString("window_size", "540x960");
    ASSERT_TRUE(bundle.ApplyTo(store));
    EXPECT_EQ(Carried(store), Carried(other));
    EXPECT_FALSE(store.HasKey("save_slot_3"));
    EXPECT_FALSE(store.HasKey("save_slot_2_thumb"));
    EXPECT_EQ(store.GetString("window_size"), "540x960");
    // The whole import goes out in one flush. With several, a kill between two of them could leave
    // slots from both stores.
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST(SaveBundleTest, AnImportThatCannotBeWrittenLeavesTheStoreAsItWas) {
    MemoryPreferenceStore other;
    Fill(other, "b");
    std::string reason;
    const auto bundle = SaveBundle::Read(SaveBundle::Of(other, {}).Text(), reason);
    MemoryPreferenceStore store;
    Fill(store, "a");
    store.SetString("save_slot_3", Record("d9", "DAY 9"));
    // Taken from the raw values and not through Carried, so a failed import must also put back or
    // leave alone the entries a bundle doesn't carry.
    const auto before = store.Values().All();
    store.SetFlushFails(true);
    CapturedLog log;
    LogScope scope(log);
    EXPECT_FALSE(bundle->ApplyTo(store));
    EXPECT_EQ(store.Values().All(), before);
}

// Bundles that must be refused, each made from a sound one.
struct BadBundle {
    // Becomes the end of the test's name, so it may hold just letters, digits and underscores, and
    // must differ from case to case.
    const char* name;
    // Gets the text of a sound bundle and returns the text to be refused.
    std::function<std::string(std::string)> spoil;
    const char* reason;  // the reason starts with this
};

// Changes the first match alone. When there is none it returns a text that isn't JSON, so a case
// whose pattern no longer fits the format fails on its reason instead of testing an unspoiled
// bundle.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? "<not found: " + from + ">" : text.replace(at, from.size(), to);
}

class SaveBundleRefusedTest : public testing::TestWithParam<BadBundle> {};

TEST_P(SaveBundleRefusedTest, IsRefusedWithItsReasonAndNothingChanges) {
    MemoryPreferenceStore home;
    Fill(home, "a");
    const std::string spoiled = GetParam().spoil(SaveBundle::Of(home, {}).Text());
    std::string reason;
    EXPECT_FALSE(SaveBundle::Read(spoiled, reason)) << spoiled.substr(0, 200);
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The error of ReadFile below may have words before the reason, hence the plain find there.
    EXPECT_EQ(reason.rfind(GetParam().reason, 0), 0u) << reason;

    TempFolder folder;
    MemoryPreferenceStore store;
    Fill(store, "b");
    const auto before = store.Values().All();
    folder.Write("bundle.json", spoiled);
    std::string error;
    EXPECT_FALSE(SaveBundle::ReadFile(folder / "bundle.json", error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_EQ(store.Values().All(), before);
}

// A bundle whose entries were changed and whose checksum was made again: what an import still checks.
std::string Resealed(std::string text, const std::string& from, const std::string& to) {
    text = Replace(text, from, to);
    // Ten is the length of "entries": with its quotes and colon, so the position is that of the
    // opening brace of the entries.
    const std::size_t at = text.find("\"entries\":") + 10;
    // The last brace of the text closes the bundle, not the entries, and is left out. This holds
    // as long as the entries are the bundle's last member.
    const std::string entries = text.substr(at, text.rfind('}') - at);
    const std::size_t sum = text.find("\"sha256\":\"") + 10;
    // A SHA-256 in hex has 64 digits, so the new sum takes exactly the old one's place.
    return text.replace(sum, 64, Sha256Hex(entries));
}

// Where a case edits decides which check it reaches. Changes to the version or the game's name
// leave the entries and their sum intact; a plain change inside the entries stops at the checksum;
// a resealed one passes it and must be caught by the checks on keys, slot records and value kinds.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveBundleRefusedTest,
    testing::Values(
        BadBundle{"Empty", [](std::string) { return std::string(); }, "잘렸거나 JSON이 아닌 파일"},
        BadBundle{"CutInTheEntries", [](std::string b) { return b.substr(0, b.size() / 2); },
                  "잘렸거나 JSON이 아닌 파일"},
        BadBundle{"CutBeforeTheLastBrace", [](std::string b) { return b.substr(0, b.size() - 2); },
                  "잘렸거나 JSON이 아닌 파일"},
        BadBundle{"AValueEdited", [](std::string b) { return Replace(b, "DAY 2", "DAY 9"); },
                  "체크섬이 맞지 않음"},
        BadBundle{
            "AnEntryAdded",
            [](std::string b) { return Replace(b, "\"entries\":{", "\"entries\":{\"cg_unlocked_x\":1,"); },
            "체크섬이 맞지 않음"},
        BadBundle{"ChecksumGone", [](std::string b) { return Replace(b, "\"sha256\"", "\"sha\""); },
                  "저장 파일에 체크섬이나 항목이 없음"},
        BadBundle{"NewerVersion", [](std::string b) { return Replace(b, "\"version\":1", "\"version\":2"); },
                  "더 새로운 버전(2)의 저장 파일"},
        BadBundle{"VersionZero", [](std::string b) { return Replace(b, "\"version\":1", "\"version\":0"); },
                  "저장 파일의 버전을 읽을 수 없음"},
        BadBundle{"AnotherGame",
                  [](std::string b) { return Replace(b, "cubiclove-saves", "othergame-saves"); },
                  "다른 게임의 저장 파일 (othergame-saves)"},
        BadBundle{"NotABundle", [](std::string) { return std::string("{\"save_slot_1\":\"x\"}"); },
                  "칸막이 사이의 저장 파일이 아님"},
        BadBundle{"AKeyNotCarried",
                  [](std::string b) { return Resealed(b, "\"entries\":{", "\"entries\":{\"../etc\":1,"); },
                  "저장 파일에 알 수 없는 항목: ../etc"},
        BadBundle{"ASlotThatIsNoRecord",
                  [](std::string b) {
                      return Resealed(b, "\"save_slot_quick\":\"{", "\"save_slot_quick\":\"not a record{");
                  },
                  "저장 파일의 슬롯 기록을 읽을 수 없음: save_slot_quick"},
        BadBundle{"AValueOfAnotherKind",
                  [](std::string b) {
                      return Resealed(b, "\"cg_unlocked_cg_msg_sera\":1", "\"cg_unlocked_cg_msg_sera\":true");
                  },
                  "저장 파일의 값을 읽을 수 없음: cg_unlocked_cg_msg_sera"}),
    [](const testing::TestParamInfo<BadBundle>& p) { return p.param.name; });

TEST(SaveBundleTest, TheChecksumIsTheSha256OfTheEntriesAsWritten) {
    MemoryPreferenceStore home;
    Fill(home, "a");
    const std::string text = SaveBundle::Of(home, {}).Text();
    // Replacing a label with itself leaves the entries alone and just computes the sum anew, so
    // equal texts show that the stored sum covers exactly those bytes, in the same hex form.
    const std::string resealed = Resealed(text, "DAY 2", "DAY 2");
    EXPECT_EQ(resealed, text);
}

// A game killed while it imports (a child importing bundle A and B in turn, killed at a random moment):
// the store opens whole and holds every slot of one bundle, never a mix.
TEST(SaveBundleCrashTest, AKillDuringAnImportOrAnExportLeavesEverySlotOfOneGeneration) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    MemoryPreferenceStore a, b;
    Fill(a, "a");
    Fill(b, "b");
    // A slot that A lacks: a mix could show as a leftover or missing slot 3 as well as by wrong
    // tags.
    b.SetString("save_slot_3", Record("d5", "DAY 5"));
    std::string reason;
    const SaveBundle bundleA = *SaveBundle::Read(SaveBundle::Of(a, {}).Text(), reason);
    const SaveBundle bundleB = *SaveBundle::Read(SaveBundle::Of(b, {}).Text(), reason);
    {
        // The file starts as a whole A, so a child killed before its first write still leaves one
        // generation to find.
        FilePreferenceStore store(file);
        ASSERT_TRUE(bundleA.ApplyTo(store));
    }
    // The fixed seed gives the same delays, 0.2 to 20 milliseconds, in each run; where in a write
    // the kill lands still depends on the machine.
    std::mt19937 random(2112);
    std::uniform_int_distribution<int> delay(200, 20000);
    int kills = 0;
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    while (kills < 60 && std::chrono::steady_clock::now() < stopAt) {
        // Every third round exports: kills 2, 5, 8 and so on, 20 of the full 60.
        const bool exporting = kills % 3 == 2;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CapturedLog quiet;
            LogScope scope(quiet);
            FilePreferenceStore store(file);
            // The loop has no exit, so the child can't fall through into the parent's checks and
            // cleanup; the kill ends it. An importing child begins with B at n = 0, then A at n =
            // 1, so the file keeps changing generation.
            for (int n = 0;; ++n) {
                std::string error;
                if (exporting)
                    SaveBundle::ExportFile(store, folder / "bundle.json", "now", error);
                else
                    (n % 2 ? bundleA : bundleB).ApplyTo(store);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing still writes to the file when the parent opens
        // it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;
        CapturedLog log;
        LogScope scope(log);
        FilePreferenceStore store(file);
        ASSERT_FALSE(store.DamagedFileKeptAs()) << "kill " << kills;
        const auto carried = Carried(store);
        // Compares the full set of entries, so a single slot, thumbnail or setting from the other
        // bundle fails the round.
        ASSERT_TRUE(carried == bundleA.entries || carried == bundleB.entries) << "kill " << kills;
        // The first export may be killed before any file exists, which is allowed. Once there is
        // one, it must read as a sound bundle even if a later export was cut short.
        if (exporting && std::filesystem::exists(folder / "bundle.json")) {
            std::string error;
            ASSERT_TRUE(SaveBundle::ReadFile(folder / "bundle.json", error)) << error;
        }
    }
    // The time limit may end the loop before 60 kills; fewer than ten would prove too little, so a
    // very slow run fails here.
    EXPECT_GE(kills, 10);
}

}  // namespace
}  // namespace Cubiclove
