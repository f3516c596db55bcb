// The runner: entering nodes, typing, advancing, choices, branches, hooks and their failures.
#include <gtest/gtest.h>

#include "support/RunnerScene.hpp"

namespace Cubiclove {
namespace {

// Plays small JSON stories through DialogueManager and checks what the player would see: the text
// shown, the current node, the choices offered and the log. RunnerScene supplies the runner, and
// time moves only when a test steps it with Frame, Frames or Wait, so typing and blinking can be
// checked at exact moments. The scene is started before StartStory, which enters the first node
// and types its first character at once. From there tests move on with Advance, GoToNode or a tap.
// The parameterised cases cover day labels and branch checks, the latter against values that all
// read as zero.
constexpr const char* TwoLines = R"({"startNode":"a","nodeList":[
  {"key":"a","text":"안녕","speaker":"세라","next":"b"},
  {"key":"b","text":"둘째 줄","next":"c"},
  {"key":"c","text":"끝"}]})";

class DialogueManagerTest : public ::testing::Test {
protected:
    RunnerScene t;
    void Play(const std::string& json) {
        t.Start();
        t.runner->StartStory(t.Story(json));
    }
};

TEST_F(DialogueManagerTest, TypesOneCharacterPerStepAndShowsTheIndicatorWhenDone) {
    Play(TwoLines);
    EXPECT_TRUE(t.runner->IsTyping());
    EXPECT_EQ(t.Shown(), "안");
    EXPECT_FALSE(t.IndicatorOn());
    EXPECT_TRUE(t.runner->namePanel->ActiveSelf());
    EXPECT_EQ(t.runner->nameText->GetText(), "세라");
    // 0.03 s a step at 100 frames a second: the second character at 0.03, done at 0.06.
    for (int i = 0; i < 3; ++i) t.Frame(0.01);
    EXPECT_EQ(t.Shown(), "안녕");
    // The full text is visible, but the last character keeps its own step of 0.03 s, so typing
    // ends and the indicator appears one step later.
    EXPECT_TRUE(t.runner->IsTyping());
    for (int i = 0; i < 3; ++i) t.Frame(0.01);
    EXPECT_FALSE(t.runner->IsTyping());
    EXPECT_TRUE(t.IndicatorOn());
}

// Each speed keeps its own pace over a line at 60 frames a second: speeds between one character every
// frame and one every second frame differ, and a speed faster than the frames shows several at once.
TEST_F(DialogueManagerTest, EverySpeedKeepsItsPaceWhateverTheFrames) {
    // Longer than the 51 characters the fastest case reaches, so no case finishes early. Plain
    // ASCII makes the byte size equal to the character count.
    const std::string line(120, 'x');
    const struct {
        float charactersPerSecond;
        std::size_t shownAfterHalfASecond;
    } cases[] = {{10, 6}, {33.3f, 17}, {45, 23}, {60, 31}, {100, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charactersPerSecond);
        RunnerScene scene;
        scene.Start();
        // typeSpeed is the seconds one character takes, hence the inverse. It is set before the
        // story starts so that the first line already uses it.
        scene.runner->typeSpeed = 1.0f / c.charactersPerSecond;
        scene.runner->StartStory(
            scene.Story(R"({"startNode":"a","nodeList":[{"key":"a","text":")" + line + R"("}]})"));
        for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60.0);
        // One character of slack, because a step may fall right on a frame's edge and land on
        // either side through rounding.
        EXPECT_NEAR(static_cast<double>(scene.Shown().size()), static_cast<double>(c.shownAfterHalfASecond),
                    1.0);
        EXPECT_TRUE(scene.runner->IsTyping());
    }
}

// The emoji takes two UTF-16 units and so two steps, but half of it must never be shown. It
// appears whole at 0.03 s, nothing changes at 0.06, "b" follows at 0.09 and typing ends at 0.12.
TEST_F(DialogueManagerTest, CharacterOutsideTheBasicPlaneTakesTwoStepsAndAppearsWhole) {
    Play(R"({"startNode":"a","nodeList":[{"key":"a","text":"a😀b"}]})");
    EXPECT_EQ(t.Shown(), "a");
    for (int i = 0; i < 3; ++i) t.Frame(0.01);
    EXPECT_EQ(t.Shown(), "a😀");
    for (int i = 0; i < 3; ++i) t.Frame(0.01);
    EXPECT_EQ(t.Shown(), "a😀");
    for (int i = 0; i < 3; ++i) t.Frame(0.01);
    EXPECT_EQ(t.Shown(), "a😀b");
    EXPECT_TRUE(t.runner->IsTyping());
    for (int i = 0; i < 3; ++i) t.Frame(0.01);
    EXPECT_FALSE(t.runner->IsTyping());
}

TEST_F(DialogueManagerTest, AdvanceCompletesTheLineThenFollowsNext) {
    Play(TwoLines);
    // The first call during typing only completes the line; it takes a second call to leave the
    // node.
    t.runner->Advance();
    EXPECT_EQ(t.Shown(), "안녕");
    EXPECT_FALSE(t.runner->IsTyping());
    EXPECT_TRUE(t.IndicatorOn());
    EXPECT_FLOAT_EQ(t.runner->nextIndicator->Colour().a, 0.25f);
    t.runner->Advance();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "b");
    EXPECT_EQ(t.Shown(), "둘");
    // Node b has no speaker, so the name panel from the previous line must be hidden.
    EXPECT_FALSE(t.runner->namePanel->ActiveSelf());
}

TEST_F(DialogueManagerTest, IndicatorBlinksOverSevenTenthsOfASecondInTwoTimedSteps) {
    Play(R"({"startNode":"a","nodeList":[{"key":"a","text":"x"}]})");
    t.runner->Advance();
    // Dim for 0.35 s, bright for 0.35 s, dim again; between the steps no frame is asked for.
    const struct {
        int frames;
        float alpha;
    } steps[] = {{20, 0.25f}, {20, 1.0f}, {35, 0.25f}, {35, 1.0f}};
    // The checks fall at 0.20, 0.40, 0.75 and 1.10 s, between the switches at 0.35, 0.70 and 1.05
    // s, so rounding in the frame times cannot change the result.
    for (const auto& step : steps) {
        for (int i = 0; i < step.frames; ++i) t.Frame(0.01);
        EXPECT_FLOAT_EQ(t.runner->nextIndicator->Colour().a, step.alpha);
        const FrameDemand demand = t.runner->GetScene().NextFrameDemand();
        EXPECT_FALSE(demand.frame);
        // A finite deadline is what wakes the scene for the next switch. With neither a frame nor
        // a deadline asked for, nothing would prompt the blink to go on.
        EXPECT_LT(demand.gameDeadline, std::numeric_limits<double>::infinity());
    }
}

TEST_F(DialogueManagerTest, TextlessNodesAreCrossedWithinOneCall) {
    Play(
        R"({"startNode":"a","nodeList":[{"key":"a","next":"b"},{"key":"b","next":"c"},{"key":"c","text":"여기"}]})");
    // No frame has been stepped since StartStory, so a and b were passed inside that one call.
    EXPECT_EQ(t.runner->CurrentNodeKey(), "c");
    EXPECT_EQ(t.Shown(), "여");
}

TEST_F(DialogueManagerTest, ChoicesReplaceTheNodesTextAndKeepThePreviousLine) {
    Play(R"({"startNode":"a","nodeList":[
      {"key":"a","text":"앞","next":"q"},
      {"key":"q","text":"안 보임","choices":[{"text":"하나","next":"a"},{"text":"둘","next":"a"}]}]})");
    t.runner->Advance();
    // The first advance completes the line and the second enters q, whose own text is never typed;
    // the earlier line stays above the choices.
    t.runner->Advance();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "q");
    EXPECT_EQ(t.Shown(), "앞");
    ASSERT_EQ(t.runner->OfferedChoices().size(), 2u);
    // Buttons run downwards, so the second one sits one spacing below the origin.
    EXPECT_EQ(t.runner->OfferedChoices()[1].button->Rect().anchoredPosition.y,
              -DialogueManager::ChoiceSpacing);
    // An advance at a node with choices does nothing.
    t.runner->Advance();
    EXPECT_EQ(t.runner->CurrentNodeKey(), "q");
}

TEST_F(DialogueManagerTest, PickingAChoiceThroughThePointerFollowsItsNext) {
    Play(R"({"startNode":"q","nodeList":[
      {"key":"q","choices":[{"text":"하나","next":"x"},{"text":"둘","next":"y","gag":true}]},
      {"key":"x","text":"엑스"},{"key":"y","text":"와이"}]})");
    ASSERT_EQ(t.runner->OfferedChoices().size(), 2u);
    GameObject* second = t.runner->OfferedChoices()[1].button;
    EXPECT_EQ(second->GetComponentInChildren<Text>()->Colour(), DialogueManager::GagColour);
    // Tapping the button's centre sends the pick through the pointer input instead of calling the
    // runner. The button is looked up beforehand because picking empties OfferedChoices.
    t.TapCanvas(second->Rect().WorldRect().Center());
    EXPECT_EQ(t.runner->CurrentNodeKey(), "y");
    EXPECT_FALSE(t.runner->choicePanel->ActiveSelf());
    EXPECT_TRUE(t.runner->OfferedChoices().empty());
}

TEST_F(DialogueManagerTest, MissingNodeLogsAndKeepsTheCurrentNode) {
    Play(TwoLines);
    t.runner->GoToNode("없는노드");
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "노드를 찾을 수 없음: 없는노드"));
    // The lookup fails before anything is changed, so the play stays on a node that exists.
    EXPECT_EQ(t.runner->CurrentNodeKey(), "a");
}

// Nodes without text are crossed in one call, so this pair would keep StartStory from ever
// returning if the runner did not limit how many it crosses. The error is logged once, and the
// scene can still be stepped afterwards.
TEST_F(DialogueManagerTest, LoopOfTextlessNodesStopsWithAnErrorInsteadOfHanging) {
    Play(R"({"startNode":"a","nodeList":[{"key":"a","next":"b"},{"key":"b","next":"a"}]})");
    EXPECT_EQ(t.log.Count("글 없는 노드가 너무 길게 이어져 멈춤: "), 1);
    t.Frames(2);
}

// An explicit day wins over the label: "DAY 3" with day 5 gives 5. A day of 0 counts as not given,
// and "주말" has no digits, so the last node changes the label but keeps day 5.
TEST_F(DialogueManagerTest, DayLabelSetsTheDayNumberFromItsDigits) {
    Play(R"({"startNode":"a","nodeList":[
      {"key":"a","dayLabel":"DAY 2","text":"x","next":"b"},
      {"key":"b","dayLabel":"DAY 3","text":"y","next":"c"},
      {"key":"c","dayLabel":"DAY 3","day":5,"text":"z","next":"d"},
      {"key":"d","dayLabel":"주말","day":0,"text":"w"}]})");
    EXPECT_EQ(t.runner->CurrentDay(), 2);
    t.runner->GoToNode("b");
    EXPECT_EQ(t.runner->CurrentDay(), 3);
    EXPECT_EQ(t.runner->dayText->GetText(), "DAY 3");
    t.runner->GoToNode("c");
    EXPECT_EQ(t.runner->CurrentDay(), 5);
    t.runner->GoToNode("d");
    EXPECT_EQ(t.runner->CurrentDay(), 5);
    EXPECT_EQ(t.runner->CurrentDayLabel(), "주말");
}

struct ParseDayCase {
    const char* label;
    int fallback;
    int expected;
};

class ParseDayTest : public ::testing::TestWithParam<ParseDayCase> {};

TEST_P(ParseDayTest, FirstRunOfDigitsOrTheFallback) {
    EXPECT_EQ(DialogueManager::ParseDay(GetParam().label, GetParam().fallback), GetParam().expected);
}

// Only the first run of digits counts, so "3월 5일" gives 3 and "D7-8" gives 7. A number too large
// for an int returns the fallback, as does a label without digits, and leading zeros do not change
// the value.
INSTANTIATE_TEST_SUITE_P(Labels, ParseDayTest,
                         ::testing::Values(ParseDayCase{"DAY 12", 0, 12}, ParseDayCase{"3월 5일", 0, 3},
                                           ParseDayCase{"주말", 7, 7}, ParseDayCase{"", 4, 4},
                                           ParseDayCase{"DAY 99999999999", 6, 6}, ParseDayCase{"D7-8", 0, 7},
                                           ParseDayCase{"DAY 007", 0, 7}));

TEST_F(DialogueManagerTest, InterjectionShowsForTwoSecondsThenTheLineReturns) {
    Play(TwoLines);
    t.runner->Advance();
    t.runner->ShowInterjection("초아", "뭐예요?");
    EXPECT_EQ(t.Shown(), "뭐예요?");
    EXPECT_EQ(t.runner->nameText->GetText(), "초아");
    t.Wait(1.9);
    EXPECT_EQ(t.Shown(), "뭐예요?");
    // 1.9 s and 0.2 s fall on either side of the two-second limit. Both the line and its speaker
    // have to come back.
    t.Wait(0.2);
    EXPECT_EQ(t.Shown(), "안녕");
    EXPECT_EQ(t.runner->nameText->GetText(), "세라");
}

TEST_F(DialogueManagerTest, InterjectionStopsTypingAndTheRestoreShowsTheWholeLine) {
    Play(TwoLines);
    // Only "안" has been typed when the interjection cuts in. Typing is not resumed afterwards; the
    // whole line is put back at once.
    t.runner->ShowInterjection("세라", "앗");
    EXPECT_FALSE(t.runner->IsTyping());
    t.Wait(2.05);
    EXPECT_EQ(t.Shown(), "안녕");
}

// The unknown hook costs a warning only, and the same node's text starts typing as usual.
TEST_F(DialogueManagerTest, UnknownHookWarnsAndThePlayGoesOn) {
    Play(R"({"startNode":"a","nodeList":[{"key":"a","hook":"Buy","hookArg":"coffee","text":"계속"}]})");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "알 수 없는 훅: Buy"));
    EXPECT_EQ(t.Shown(), "계");
}

// The node is JSON spliced into a story that also holds "pass" and "fail", so its key must be "n"
// to be the start. An empty expectedLog skips the log check.
struct BranchCase {
    const char* name;
    const char* node;
    const char* expectedNode;
    const char* expectedLog;
};

class BranchWithoutManagersTest : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchWithoutManagersTest, ReadsNeutralValues) {
    RunnerScene t;
    t.Start();
    const std::string json = std::string(R"({"startNode":"n","nodeList":[)") + GetParam().node +
                             R"(,{"key":"pass","text":"p"},{"key":"fail","text":"f"}]})";
    t.runner->StartStory(t.Story(json));
    EXPECT_EQ(t.runner->CurrentNodeKey(), GetParam().expectedNode);
    if (*GetParam().expectedLog) {
        EXPECT_TRUE(t.log.Has(LogLevel::Info, GetParam().expectedLog)) << t.log.Messages().back();
    }
}

// Limits are inclusive: affinity 0 meets a minimum of 0 and distance 0 meets a maximum of 0, while
// jealousy 0 exceeds -1. A flag check without bounds accepts 0 and up. When a node has two checks
// the first decides: affinity 0 misses 5, although the route flag would have passed. If the target
// for the outcome is absent, the node plays its own text.
INSTANTIATE_TEST_SUITE_P(
    Checks, BranchWithoutManagersTest,
    ::testing::Values(
        BranchCase{
            "AffinityBelowMin",
            R"({"key":"n","affinityCheck":"세라","affinityMin":1,"nextIfPass":"pass","nextIfFail":"fail"})",
            "fail", "[분기] 호감도 세라=0 (필요 1) → 실패"},
        BranchCase{
            "AffinityAtMin",
            R"({"key":"n","affinityCheck":"세라","affinityMin":0,"nextIfPass":"pass","nextIfFail":"fail"})",
            "pass", "[분기] 호감도 세라=0 (필요 0) → 통과"},
        BranchCase{"ItemNotOwned",
                   R"({"key":"n","itemCheck":"ring","nextIfPass":"pass","nextIfFail":"fail"})", "fail",
                   "[분기] 아이템 ring 보유=False"},
        BranchCase{"FlagUnboundedShowsInfinity",
                   R"({"key":"n","flagCheck":"route","nextIfPass":"pass","nextIfFail":"fail"})", "pass",
                   "[분기] 플래그 route=0 (범위 0~∞) → 통과"},
        BranchCase{
            "FlagRange",
            R"({"key":"n","flagCheck":"route","flagMin":2,"flagMax":3,"nextIfPass":"pass","nextIfFail":"fail"})",
            "fail", "[분기] 플래그 route=0 (범위 2~3) → 실패"},
        BranchCase{
            "DistanceAtLimit",
            R"({"key":"n","distanceCheck":"초아","distanceMax":0,"nextIfPass":"pass","nextIfFail":"fail"})",
            "pass", "[분기] 거리감 초아=0 (상한 0) → 통과"},
        BranchCase{
            "JealousyNegativeLimit",
            R"({"key":"n","jealousyCheck":"초아","jealousyMax":-1,"nextIfPass":"pass","nextIfFail":"fail"})",
            "fail", "[분기] 질투 초아=0 (상한 -1) → 실패"},
        BranchCase{
            "FirstCheckDecides",
            R"({"key":"n","affinityCheck":"세라","affinityMin":5,"flagCheck":"route","nextIfPass":"pass","nextIfFail":"fail"})",
            "fail", "[분기] 호감도 세라=0 (필요 5) → 실패"},
        BranchCase{
            "AbsentTargetPlaysTheNode",
            R"({"key":"n","affinityCheck":"세라","affinityMin":5,"nextIfPass":"pass","text":"그대로"})", "n",
            "[분기] 호감도 세라=0 (필요 5) → 실패"},
        BranchCase{"NoCheckNoLine", R"({"key":"n","text":"평범"})", "n", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(DialogueManagerBranch, PresentEmptyTargetFailsAsNotFound) {
    RunnerScene t;
    t.Start();
    // An empty nextIfFail is not the same as a missing one. It is followed as a key, and since no
    // node has an empty key it ends in the not-found error.
    t.runner->StartStory(
        t.Story(R"({"startNode":"n","nodeList":[{"key":"n","itemCheck":"x","nextIfFail":"","text":"t"}]})"));
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "노드를 찾을 수 없음: "));
}

TEST(DialogueManagerLifecycle, SecondRunnerRemovesOnlyItself) {
    RunnerScene t;
    auto& second = t.managersObject->AddComponent<DialogueManager>();
    t.Start();
    EXPECT_EQ(DialogueManager::Instance(), t.runner);
    // The extra runner gives way while starting, and the first remains the instance. It must
    // remove its component alone, because destroying the shared object would take everything else
    // on it along.
    EXPECT_TRUE(second.Destroyed());
    EXPECT_FALSE(t.managersObject->Destroyed());
}

}  // namespace
}  // namespace Cubiclove
