// The explorer's record of seen states holds what it was given in a fixed table and refuses more once
// three quarters full; the cores counted are those the process may run on.
#include <gtest/gtest.h>

#include <sched.h>

#include "tools/ExploreMemory.hpp"
#include "tools/UsableCores.hpp"

namespace Cubiclove {
namespace {

TEST(SeenHashes, EachHashOnceUntilThreeQuartersFull) {
    SeenHashes seen(4);  // 16 slots: 12 hashes
    EXPECT_TRUE(seen.Insert(0));
    EXPECT_FALSE(seen.Insert(0));
    // Hashes that pick the same slot go on to the next free one.
    for (std::uint64_t h = 1; h < 12; ++h) EXPECT_TRUE(seen.Insert(h << 40)) << h;
    for (std::uint64_t h = 1; h < 12; ++h) EXPECT_FALSE(seen.Insert(h << 40)) << h;
    EXPECT_EQ(seen.Size(), 12u);
    EXPECT_TRUE(seen.Full());
    EXPECT_FALSE(seen.Insert(99));
    EXPECT_EQ(seen.Size(), 12u);
    EXPECT_EQ(seen.Bytes(), 16 * sizeof(std::uint64_t));
}

TEST(UsableCores, CountsTheCoresTheProcessMayUseNotTheMachines) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(UsableCores(), CPU_COUNT(&all));
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableCores(), 1);
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
}  // namespace Cubiclove
