// The story waits for pictures still on their way: the box says so with the pack's progress, a failed
// pack is told in the player's words, and the story goes on by itself once the pack arrives.
#include <gtest/gtest.h>

#include "platform/headless/HeldPacks.hpp"
#include "story/DialogueManager.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

HeadlessOptions WithPacks(HeldPacks& packs) {
    HeadlessOptions options = ComfortOptions();
    options.packs = &packs;
    return options;
}

TEST(DialogueAssetWait, AHeldPackIsWaitedForWithItsProgressAndTheStoryGoesOnWhenItArrives) {
    HeldPacks packs;
    packs.Hold("days01-face", {"Characters/세라_happy"});
    ComfortGame g(WithPacks(packs));
    g.Run("wait 1");
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
    EXPECT_EQ(g.State().Text("/text"), "첫 출근이다.");

    g.Run("key Space\nwait 1");
    EXPECT_EQ(g.State().Text("/text"), "이야기를 불러오는 중… 0%");
    EXPECT_EQ(DialogueManager::Instance()->AwaitedNode(), "d1_02");
    EXPECT_EQ(packs.Hurried(), std::vector<std::string>{"days01-face"});
    EXPECT_TRUE(g.log.Contains("[팩] d1_02: Characters/세라_happy 기다리는 중 (days01-face)"));

    packs.SetShare("days01-face", 0.4f);
    g.Run("wait 1");
    EXPECT_EQ(g.State().Text("/text"), "이야기를 불러오는 중… 40%");
    // Taps while it waits change nothing.
    g.Run("key Space\nwait 0.5\ntap\nwait 0.5");
    EXPECT_EQ(g.State().Text("/text"), "이야기를 불러오는 중… 40%");
    EXPECT_EQ(DialogueManager::Instance()->AwaitedNode(), "d1_02");

    packs.Arrive("days01-face");
    g.Run("wait 2");
    const auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d1_02");
    EXPECT_EQ(s.Text("/text"), "좋은 아침이에요, 선배.");
    EXPECT_EQ(s.Text("/name"), "세라");
    EXPECT_EQ(s.Text("/emotion"), "happy");
    EXPECT_TRUE(DialogueManager::Instance()->WaitLine().empty());
    EXPECT_TRUE(g.log.Contains("[팩] d1_02: 도착, 이어서 진행"));
}

TEST(DialogueAssetWait, AFailedPackIsToldInKoreanAndTheStoryGoesOnOnceItComesAfterAll) {
    HeldPacks packs;
    packs.Hold("days01-face", {"Characters/"});
    ComfortGame g(WithPacks(packs));
    g.Run("wait 1\nkey Space\nwait 1");
    packs.Fail("days01-face");
    g.Run("wait 1");
    EXPECT_EQ(g.State().Text("/text"),
              "이야기를 받지 못했습니다. 인터넷 연결을 확인해 주세요. 연결되면 이어집니다.");
    EXPECT_TRUE(g.log.Has(LogLevel::Warning, "[팩] days01-face을(를) 받지 못해 d1_02에서 기다림"));
    // Fetched again: it comes part of the way, then whole.
    packs.SetShare("days01-face", 0.75f);
    g.Run("wait 1");
    EXPECT_EQ(g.State().Text("/text"), "이야기를 불러오는 중… 75%");
    packs.Arrive("days01-face");
    g.Run("wait 1");
    EXPECT_EQ(g.State().Text("/text"), "좋은 아침이에요, 선배.");
}

TEST(DialogueAssetWait, APackOfAnotherPartDoesNotHoldTheStory) {
    HeldPacks packs;
    packs.Hold("later", {"CG/cg_rain", "BGM/"});
    ComfortGame g(WithPacks(packs));
    g.Run("wait 1\nkey Space\nwait 1");
    EXPECT_EQ(g.State().Text("/text"), "좋은 아침이에요, 선배.");
    EXPECT_TRUE(packs.Hurried().empty());
}

}  // namespace
}  // namespace Cubiclove

namespace Cubiclove {
namespace {

// A load made where the node names no place of its own shows the saved place only once its picture has
// arrived, never as a picture that is missing.
TEST(DialogueAssetWait, ALoadShowsTheSavedPlaceOnlyOnceItsPictureIsHere) {
    HeldPacks packs;
    ComfortGame g(WithPacks(packs));
    g.Run("wait 1\nkey Space\nwait 1");
    ASSERT_EQ(g.State().Text("/node"), "d1_02");
    g.Run("press 퀵저장\nwait 1");
    packs.Hold("place", {"Backgrounds/office_day"});
    const int before = g.log.Count("배경 이미지 없음: office_day");
    g.Run("press 퀵로드\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "d1_02");
    EXPECT_EQ(packs.Hurried(), std::vector<std::string>{"place"});
    EXPECT_EQ(g.log.Count("배경 이미지 없음: office_day"), before);
    // The fixture has no such picture: once its pack is in, the game looks for it, and says it is missing.
    packs.Arrive("place");
    g.Run("wait 1");
    EXPECT_EQ(g.log.Count("배경 이미지 없음: office_day"), before + 1);
}

}  // namespace
}  // namespace Cubiclove
