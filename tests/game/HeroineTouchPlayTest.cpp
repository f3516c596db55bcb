// The heroine's touch in play: once her line has typed out a press on her is hers and the story stays on
// its line; while a line types, a press anywhere completes it; what lies over her, or beside her drawn
// figure, takes a press for the story.
#include <gtest/gtest.h>

#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

using namespace PlayThrough;

// Her picture is drawn in its middle half only (the fixture's 16 x 24 picture is clear in its outer
// columns): script point (150, 1200) lies on the clear part, above the dialogue box.
TEST(HeroineTouchPlay, AfterTheLineHerTouchIsHersAndTheStoryStaysOnItsLine) {
    const auto play = PlayScript("touch",
                                 "wait 1\n"
                                 "tap\n"
                                 "wait 2\n"
                                 "state\n"
                                 "touch body\n"
                                 "frames 6\n"
                                 "state\n"
                                 "wait 2.5\n"
                                 "state\n"
                                 "tap 150 1200\n"
                                 "state\n"
                                 "touch face\n"
                                 "state\n"
                                 "wait 1\n"
                                 "tap 540 170\n"
                                 "state\n");
    ASSERT_EQ(play.status, 0) << play.err;

    const auto typed = play.StateAt(0);
    ASSERT_EQ(typed.Text("/node"), "t_sera");
    ASSERT_FALSE(typed.Bool("/typing"));
    ASSERT_EQ(typed.Text("/character"), "세라");

    // She reacts: her line in the box, the cost of a body touch, and the recoil under way.
    const auto touched = play.StateAt(1);
    EXPECT_EQ(touched.Text("/node"), "t_sera");
    EXPECT_FALSE(touched.Bool("/typing"));
    EXPECT_EQ(touched.Text("/text"), "손, 치워주시겠어요.");
    EXPECT_EQ(touched.Int("/heroines/0/affinity"), -2);
    EXPECT_TRUE(play.Has("I [호감도] 세라 -2 → -2 (서먹)"));

    // Her line gives way to the node's own, still on the same node.
    const auto restored = play.StateAt(2);
    EXPECT_EQ(restored.Text("/node"), "t_sera");
    EXPECT_EQ(restored.Text("/text"), "선배, 좋은 아침이에요.");

    // Beside her drawn figure the press is the story's.
    const auto beside = play.StateAt(3);
    EXPECT_EQ(beside.Text("/node"), "t_next");
    EXPECT_TRUE(beside.Bool("/typing"));
    EXPECT_EQ(beside.Int("/heroines/0/affinity"), -2);

    // While a line types, a press on her completes it and she does not react.
    const auto completed = play.StateAt(4);
    EXPECT_EQ(completed.Text("/node"), "t_next");
    EXPECT_FALSE(completed.Bool("/typing"));
    EXPECT_EQ(completed.Text("/text"), "오늘도 잘 부탁해요. 회의는 열 시예요.");
    EXPECT_EQ(completed.Int("/heroines/0/affinity"), -2);

    // The HUD lies over her head: a press on it goes to the story.
    EXPECT_EQ(play.StateAt(5).Text("/node"), "t_end");
}

TEST(HeroineTouchPlay, ATapOnTheDialogueBoxAlwaysGoesToTheStory) {
    const auto play = PlayScript("touch",
                                 "wait 1\n"
                                 "tap\n"
                                 "wait 2\n"
                                 "tap\n"
                                 "state\n");
    ASSERT_EQ(play.status, 0) << play.err;
    const auto after = play.StateAt(0);
    EXPECT_EQ(after.Text("/node"), "t_next");
    EXPECT_EQ(after.Int("/heroines/0/affinity"), 0);
}

}  // namespace
}  // namespace Cubiclove
