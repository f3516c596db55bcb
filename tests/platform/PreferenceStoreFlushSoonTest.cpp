// Writes that wait for the end of the frame: one write for many requests, their delay, and a retry.
#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"

namespace Cubiclove {
namespace {

// Both requests are made before any FlushIfDue call, so the first one after them carries both
// values in one write.
TEST(PreferenceStoreFlushSoonTest, RequestsOfOneFrameShareOneWriteAtItsEnd) {
    MemoryPreferenceStore store;
    // True means that no write failed, not that one happened: with nothing requested it returns
    // true and the count stays 0.
    EXPECT_TRUE(store.FlushIfDue(0));
    EXPECT_EQ(store.FlushCount(), 0);
    store.SetInt("cg_unlocked_a", 1);
    store.FlushSoon();
    store.SetString("player_settings", "{}");
    store.FlushSoon();
    EXPECT_TRUE(store.FlushPending());
    EXPECT_TRUE(store.FlushIfDue(1.0));
    EXPECT_EQ(store.FlushCount(), 1);
    EXPECT_FALSE(store.HasUnflushedChanges());
    EXPECT_FALSE(store.FlushPending());
    EXPECT_TRUE(store.FlushIfDue(2.0));
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST(PreferenceStoreFlushSoonTest, ADelayCountsFromTheFrameThatSawTheRequestAndAnEarlierOneWins) {
    MemoryPreferenceStore store;
    store.SetString("read_lines_story.json", "{}");
    store.FlushSoon(2.0);
    // The request's delay starts here, not at FlushSoon: seen at 10.0 with a delay of 2.0, the
    // write is due at 12.0, so 11.9 is still too early.
    EXPECT_TRUE(store.FlushIfDue(10.0));
    EXPECT_TRUE(store.FlushIfDue(11.9));
    EXPECT_EQ(store.FlushCount(), 0);
    store.SetInt("cg_unlocked_a", 1);
    store.FlushSoon();  // due at once: takes the read lines along
    EXPECT_TRUE(store.FlushIfDue(11.95));
    EXPECT_EQ(store.FlushCount(), 1);
    // 12.5 lies past the first request's due time of 12.0. The count staying at 1 shows that the
    // earlier write also settled that request.
    EXPECT_TRUE(store.FlushIfDue(12.5));
    EXPECT_EQ(store.FlushCount(), 1);
}

TEST(PreferenceStoreFlushSoonTest, AFailedWriteIsTriedAgainLaterNotEveryFrame) {
    CapturedLog log;
    LogScope scope(log);
    MemoryPreferenceStore store;
    store.SetFlushFails(true);
    store.SetInt("cg_unlocked_a", 1);
    store.FlushSoon();
    EXPECT_FALSE(store.FlushIfDue(5.0));
    EXPECT_EQ(log.lines.size(), 1u);
    // The loop starts again at the time of the failed attempt and stops short of the retry time.
    // These calls return true although the change is still unwritten.
    for (double t = 5.0; t < 5.0 + PreferenceStore::RetryDelay - 0.1; t += 1.0)
        EXPECT_TRUE(store.FlushIfDue(t));
    EXPECT_EQ(store.FlushCount(), 1);
    store.SetFlushFails(false);
    EXPECT_TRUE(store.FlushIfDue(5.0 + PreferenceStore::RetryDelay));
    // The failed attempt counts too, so the retry makes 2. It came without another FlushSoon.
    EXPECT_EQ(store.FlushCount(), 2);
    EXPECT_FALSE(store.HasUnflushedChanges());
}

}  // namespace
}  // namespace Cubiclove
