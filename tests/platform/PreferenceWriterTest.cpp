// The preference file written on the writer thread: computed values join the file and the store, done
// is told only once the write is durable or has failed, a failure leaves the old file whole, and a Flush
// or a second write waits for the one on its way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"

namespace Cubiclove {
namespace {

PreferenceStore::ComputedValues Computed(std::string key, std::optional<std::string> value) {
    PreferenceStore::ComputedValues values;
    values.emplace_back(std::move(key), std::move(value));
    return values;
}

TEST(PreferenceWriter, ComputesAndWritesApartAndTellsOnlyWhenHandedOver) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    std::optional<bool> told;
    std::thread::id computedOn;
    {
        FilePreferenceStore store(file);
        store.SetString("save_slot_1", "record");
        store.FlushInBackground(
            [&computedOn] {
                computedOn = std::this_thread::get_id();
                return Computed("save_slot_1_thumb", "picture");
            },
            [&told](bool ok) { told = ok; });
        EXPECT_FALSE(told) << "done runs on the calling thread, at a hand-over";
        store.WaitForWrites();
        ASSERT_EQ(told, std::optional<bool>(true));
        EXPECT_NE(computedOn, std::this_thread::get_id());
        EXPECT_EQ(store.GetString("save_slot_1_thumb"), "picture");
        // Durable already: a store opened on the file now finds both, before this one closes.
        FilePreferenceStore reopened(file);
        EXPECT_EQ(reopened.GetString("save_slot_1"), "record");
        EXPECT_EQ(reopened.GetString("save_slot_1_thumb"), "picture");
    }
}

TEST(PreferenceWriter, DeliverWritesHandsOverOnlyAWriteThatHasEnded) {
    TempFolder folder;
    FilePreferenceStore store(folder / "prefs.json");
    store.SetInt("a", 1);
    int told = 0;
    store.FlushInBackground({}, [&told](bool) { ++told; });
    // Whether it has ended yet is the writer's business; waiting settles it, once.
    store.DeliverWrites();
    store.WaitForWrites();
    store.DeliverWrites();
    EXPECT_EQ(told, 1);
}

TEST(PreferenceWriter, AFailedWriteIsToldWithOneErrorLineAndTheOldFileStaysWhole) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        FilePreferenceStore store(file);
        store.SetString("save_slot_1", "old");
        ASSERT_TRUE(store.Flush());
    }
    CapturedLog log;
    LogScope scope(log);
    FilePreferenceStore store(file);
    store.FailWritesAt(WriteStep::Rename);
    store.SetString("save_slot_1", "new");
    std::optional<bool> told;
    store.FlushInBackground([] { return Computed("save_slot_1_thumb", "picture"); },
                            [&told](bool ok) { told = ok; });
    store.WaitForWrites();
    EXPECT_EQ(told, std::optional<bool>(false));
    int errors = 0;
    for (const auto& line : log.lines) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(store.LastError());
    FilePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("save_slot_1"), "old");
    EXPECT_FALSE(reopened.HasKey("save_slot_1_thumb"));
    store.FailWritesAt(std::nullopt);
}

TEST(PreferenceWriter, AFlushAndASecondWriteWaitForTheOneOnItsWay) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    FilePreferenceStore store(file);
    std::string order;
    store.SetInt("a", 1);
    store.FlushInBackground([] { return Computed("thumb", "first"); }, [&order](bool) { order += "1"; });
    store.SetInt("b", 2);
    store.FlushInBackground([] { return Computed("thumb", "second"); }, [&order](bool) { order += "2"; });
    EXPECT_EQ(order, "1");
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(order, "12");
    FilePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("thumb"), "second");
    EXPECT_EQ(reopened.GetInt("a") + reopened.GetInt("b") + reopened.GetInt("c"), 6);
}

// A value changed while the file was written is not in it: the store still counts as unwritten.
TEST(PreferenceWriter, AChangeMadeDuringTheWriteIsWrittenByTheNextFlush) {
    TempFolder folder;
    const auto file = folder / "prefs.json";
    {
        FilePreferenceStore store(file);
        store.SetInt("a", 1);
        store.FlushInBackground({}, {});
        store.SetInt("late", 7);
        store.WaitForWrites();
        EXPECT_EQ(FilePreferenceStore(file).GetInt("late", -1), -1);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(FilePreferenceStore(file).GetInt("late", -1), 7);
    }
}

// A store without a writer thread does it all before returning.
TEST(PreferenceWriter, TheMemoryStoreWritesAtOnce) {
    MemoryPreferenceStore store;
    std::optional<bool> told;
    store.FlushInBackground([] { return Computed("k", std::nullopt); }, [&told](bool ok) { told = ok; });
    EXPECT_EQ(told, std::optional<bool>(true));
}

}  // namespace
}  // namespace Cubiclove
