// Scripted play through the cubiclove command: the options, the verbs, the output's prefixes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/HeadlessRunner.hpp"
#include "tools/ScriptCommand.hpp"

namespace Cubiclove {
namespace {

const std::filesystem::path Fixture = std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "headless";

struct PlayResult {
    int status = 0;
    std::vector<std::string> lines;
    std::string err;
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::string StateLine(int n = 0) const {
        for (const auto& l : lines)
            if (l.rfind("S ", 0) == 0 && n-- == 0) return l;
        return {};
    }
};

PlayResult Play(const std::string& script, HeadlessOptions options = {}) {
    if (options.assets.empty()) options.assets = Fixture;
    options.now = LocalTime{2026, 12, 24, 9, 30};
    std::istringstream in(script);
    std::ostringstream out, err;
    PlayResult r;
    r.status = RunHeadless(options, in, out, err);
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) r.lines.push_back(l);
    r.err = err.str();
    return r;
}

TEST(HeadlessRunner, BootsTypesAndAdvancesWithTheGamesOwnLog) {
    const PlayResult r = Play("wait 1\nstate\ntap\nwait 1\ntap\nstate\nchoose 1\nstate\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.Has("I [GameManager] story=story.json loaded=True nodes=6"));
    const std::string first = r.StateLine(0);
    EXPECT_NE(
        first.find(
            R"("node":"d1_start","story":"story.json","day":1,"dayLabel":"DAY 1","typing":false,"text":"첫 출근이다.")"),
        std::string::npos)
        << first;
    const std::string second = r.StateLine(1);
    EXPECT_NE(second.find(R"("choices":["커피를 건넨다","못 본 척한다"])"), std::string::npos) << second;
    const std::string third = r.StateLine(2);
    EXPECT_NE(third.find(R"("node":"d1_thanks")"), std::string::npos) << third;
    EXPECT_NE(third.find(R"("choices":[])"), std::string::npos);
}

TEST(HeadlessRunner, RefusedCommandsSayWhyAndTheScriptGoesOn) {
    const PlayResult r = Play("option 저장\nchoose 3\nstate\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.Has("! no menu open"));
    EXPECT_TRUE(r.Has("! no such choice"));
    EXPECT_FALSE(r.StateLine().empty());
}

TEST(HeadlessRunner, UnreadableLineExitsWithTwoAndNamesTheLine) {
    const PlayResult r = Play("frames 2\njump 3\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 2"), std::string::npos);
    EXPECT_TRUE(r.lines.empty());
}

TEST(HeadlessRunner, QuitEndsTheRunAtOnce) {
    const PlayResult r = Play("quit\nstate\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.StateLine().empty());
}

TEST(HeadlessRunner, MissingStoryIsALogLineNotAnExitCode) {
    HeadlessOptions o;
    o.story = "../../etc/passwd";
    const PlayResult r = Play("state\n", o);
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.Has("E 스토리 파일 없음: ../../etc/passwd"));
    EXPECT_TRUE(r.Has("E GameManager: 스토리 또는 DialogueManager 참조 없음"));
}

// The start of a state line's menu member: its title.
std::string MenuOf(const std::string& state) {
    const auto at = state.find(R"("menu":)");
    return at == std::string::npos ? std::string() : state.substr(at, 80);
}

TEST(HeadlessRunner, NumberKeyPicksTheChoiceOfThatPlaceAsATapOnItDoes) {
    const std::string toChoices = "wait 1\ntap\nwait 1\ntap\n";
    const PlayResult byKey = Play(toChoices + "key 2\nstate\n");
    const PlayResult byTap = Play(toChoices + "choose 2\nstate\n");
    const std::string picked = byKey.StateLine();
    EXPECT_NE(picked.find(R"("node":"d1_thanks")"), std::string::npos) << picked;
    EXPECT_EQ(picked, byTap.StateLine());
    // The first choice costs money, the second does not: the key took the second one.
    EXPECT_NE(picked, Play(toChoices + "key 1\nstate\n").StateLine());
}

TEST(HeadlessRunner, NumberKeyBeyondTheChoicesPicksNothingAndDoesNotAdvance) {
    const PlayResult r = Play("wait 1\ntap\nwait 1\ntap\nkey 3\nkey 9\nstate\n");
    const std::string state = r.StateLine();
    EXPECT_NE(state.find(R"("choices":["커피를 건넨다","못 본 척한다"])"), std::string::npos) << state;
}

TEST(HeadlessRunner, NumberKeyPicksTheOptionOfAnOpenMenu) {
    // The system menu's fifth option asks before leaving for the title; that question's second is 취소.
    const PlayResult r = Play("wait 1\nkey Escape\nkey 5\nstate\nkey 2\nstate\nkey 7\nstate\n");
    EXPECT_NE(MenuOf(r.StateLine(0)).find("타이틀로 돌아갈까요?"), std::string::npos) << r.StateLine(0);
    EXPECT_NE(MenuOf(r.StateLine(1)).find(R"("title":"메뉴")"), std::string::npos) << r.StateLine(1);
    // The seventh, 돌아가기, closes it, and the line is still the first one.
    const std::string closed = r.StateLine(2);
    EXPECT_NE(closed.find(R"("menu":null)"), std::string::npos) << closed;
    EXPECT_NE(closed.find(R"("node":"d1_start")"), std::string::npos) << closed;
}

// What the focus ring is on at the end of a state line, as that line's last member says it.
std::string FocusOf(const std::string& state) {
    const auto at = state.rfind(R"("focus":)");
    return at == std::string::npos ? std::string("(none)") : state.substr(at + 8, state.size() - at - 9);
}

struct FocusCase {
    const char* script;
    const char* focus;
    const char* node;
};

class FocusRingTest : public ::testing::TestWithParam<FocusCase> {};

// The keys move the ring over the reachable buttons in their order (the HUD's 메뉴, then the choices, then
// the quick bar); a touch hides it; with no ring shown Return advances as it always did.
TEST_P(FocusRingTest, KeysMoveTheRingAndTouchesHideIt) {
    const PlayResult r = Play(std::string("wait 1\n") + GetParam().script + "\nstate\n");
    const std::string state = r.StateLine();
    EXPECT_EQ(FocusOf(state), GetParam().focus) << GetParam().script;
    EXPECT_NE(state.find(std::string(R"("node":")") + GetParam().node + '"'), std::string::npos)
        << GetParam().script << '\n'
        << state;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FocusRingTest,
    ::testing::Values(
        FocusCase{"frames 1", "null", "d1_start"}, FocusCase{"key Tab", R"("메뉴")", "d1_start"},
        FocusCase{"key Tab\nkey Tab", R"("뒤로")", "d1_start"},
        FocusCase{"key Tab\nkey Tab\nkey BackTab", R"("메뉴")", "d1_start"},
        // Backwards from no focus and past either end it wraps round.
        FocusCase{"key BackTab", R"("설정")", "d1_start"},
        FocusCase{"key BackTab\nkey Tab", R"("메뉴")", "d1_start"},
        FocusCase{"key Down\nkey Right\nkey Right\nkey Left", R"("뒤로")", "d1_start"},
        FocusCase{"key Up", R"("설정")", "d1_start"},
        // A tap hides the ring and still does what a tap does.
        FocusCase{"key Tab\ntap", "null", "d1_sera"},
        // Space advances with the ring shown or not; Return advances only with none shown.
        FocusCase{"key Tab\nkey Space", R"("메뉴")", "d1_sera"}, FocusCase{"key Return", "null", "d1_sera"},
        // Return presses the focused button: 메뉴 opens the system menu, the ring on its first.
        FocusCase{"key Tab\nkey Return", R"("상점")", "d1_start"},
        FocusCase{"tap\nwait 1\ntap\nwait 1\nkey Tab\nkey Tab", R"("커피를 건넨다")", "d1_pick"}));

TEST(HeadlessRunner, ReturnOnAFocusedChoiceOrOptionDoesWhatATapOnItDoes) {
    const std::string toChoices = "wait 1\ntap\nwait 1\ntap\nwait 1\n";
    const PlayResult byRing = Play(toChoices + "key Tab\nkey Tab\nkey Tab\nkey Return\nkey Escape\nstate\n");
    const PlayResult byTap = Play(toChoices + "choose 2\nkey Escape\nstate\n");
    const std::string picked = byRing.StateLine();
    EXPECT_NE(picked.find(R"("node":"d1_thanks")"), std::string::npos) << picked;
    EXPECT_EQ(picked.substr(0, picked.rfind(R"("focus":)")),
              byTap.StateLine().substr(0, picked.rfind(R"("focus":)")));

    // In the system menu: 저장 opens the slots, whose 돌아가기 (the last: Shift+Tab wraps to it) closes
    // the menu, and the ring goes back to the first button of the play screen.
    const PlayResult menu = Play(
        "wait 1\nkey Escape\nkey Tab\nkey Tab\nkey Tab\nkey Return\nstate\nkey BackTab\nkey Return\nstate\n");
    EXPECT_NE(MenuOf(menu.StateLine(0)).find("저장할 슬롯을 고르세요"), std::string::npos)
        << menu.StateLine(0);
    EXPECT_NE(menu.StateLine(1).find(R"("menu":null)"), std::string::npos) << menu.StateLine(1);
    EXPECT_EQ(FocusOf(menu.StateLine(1)), R"("메뉴")");
}

struct LineCase {
    const char* line;
    bool ok;
    ScriptCommand::Kind kind;
};

class ScriptLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ScriptLineTest, Parses) {
    std::string error;
    const auto c = ParseScriptLine(GetParam().line, error);
    EXPECT_EQ(error.empty(), GetParam().ok) << GetParam().line;
    if (GetParam().ok) {
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->kind, GetParam().kind);
    }
}

using K = ScriptCommand::Kind;
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTest,
    ::testing::Values(LineCase{"frames 3", true, K::Frames}, LineCase{"frames -1", false, K::Frames},
                      LineCase{"wait 0.5", true, K::Wait}, LineCase{"key Escape", true, K::Key},
                      LineCase{"key Tab", true, K::Key}, LineCase{"key F13", false, K::Key},
                      LineCase{"key BackTab", true, K::Key}, LineCase{"key Left", true, K::Key},
                      LineCase{"tap", true, K::Tap}, LineCase{"tap 540 960", true, K::TapAt},
                      LineCase{"tap 540", false, K::TapAt}, LineCase{"click 1 2", true, K::Click},
                      LineCase{"choose 1", true, K::Choose}, LineCase{"choose 0", false, K::Choose},
                      LineCase{"option 세라에게 연락", true, K::Option},
                      LineCase{"option #2", true, K::OptionIndex}, LineCase{"touch face", true, K::Touch},
                      LineCase{"touch leg", false, K::Touch}, LineCase{"state", true, K::State},
                      LineCase{"quit", true, K::Quit}, LineCase{"dance", false, K::Quit},
                      // Beyond the range of a canvas coordinate.
                      LineCase{"tap 10 2e39", false, K::TapAt}, LineCase{"click -4e38 5", false, K::Click},
                      LineCase{"tap 10 3.4e38", true, K::TapAt}, LineCase{"wait 1e400", false, K::Wait},
                      LineCase{"press 퀵저장", true, K::Press}, LineCase{"press", false, K::Press},
                      LineCase{"slide 자동 진행 간격 0.5", true, K::Slide},
                      LineCase{"slide 배경음 1.5", false, K::Slide}, LineCase{"slide 0.5", false, K::Slide},
                      LineCase{"wheel -3", true, K::Wheel}, LineCase{"wheel up", false, K::Wheel},
                      LineCase{"key PageUp", true, K::Key}, LineCase{"key 1", true, K::Key},
                      LineCase{"key 9", true, K::Key}, LineCase{"key 0", false, K::Key},
                      LineCase{"key 10", false, K::Key}));

TEST(ScriptLine, OptionKeepsInnerSpacesAndCommentsAreSkipped) {
    std::string error;
    EXPECT_EQ(ParseScriptLine("option 카페  (₩8,000)", error)->text, "카페  (₩8,000)");
    const auto slide = ParseScriptLine("slide 자동 진행 간격 0.25", error);
    ASSERT_TRUE(slide.has_value());
    EXPECT_EQ(slide->text, "자동 진행 간격");
    EXPECT_DOUBLE_EQ(slide->seconds, 0.25);
    EXPECT_FALSE(ParseScriptLine("# a comment", error).has_value());
    EXPECT_FALSE(ParseScriptLine("   ", error).has_value());
    EXPECT_TRUE(error.empty());
}

TEST(LocalTimeOption, ParsesOnlyTheFixedForm) {
    EXPECT_TRUE(ParseLocalTime("2026-12-24T09:30").has_value());
    EXPECT_FALSE(ParseLocalTime("2026-12-24 09:30").has_value());
    EXPECT_FALSE(ParseLocalTime("2026-13-24T09:30").has_value());
}

}  // namespace
}  // namespace Cubiclove
