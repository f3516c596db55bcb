// Played through the real scene: the title and system menus, saving and continuing, refused commands,
// and the cubiclove command itself.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

using PlayThrough::LogInOrder;
using PlayThrough::PlayScript;

// A prologue without a day label, DAY 1 with one choice for 세라, then DAY 2.
constexpr const char* Office = "office";

// The system menu as the state line prints it, compared as text: labels, order and enabled flags
// all count, so a new or renamed option has to be entered here too.
constexpr const char* SystemMenu =
    R"j({"title":"메뉴","options":[{"label":"상점","enabled":true},{"label":"선물하기","enabled":true},)j"
    R"j({"label":"저장","enabled":true},{"label":"불러오기","enabled":true},{"label":"타이틀로","enabled":true},)j"
    R"j({"label":"게임 종료","enabled":true},{"label":"돌아가기","enabled":true}]})j";

// Two runs share one preferences file. The first starts without a save, goes straight into the
// story and leaves an automatic save at DAY 2; the second finds that save and so opens on the
// title.
TEST(TitleMenuPlay, ShownOnlyOnceASaveExistsAndContinuesFromIt) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";

    const auto first = PlayScript(Office,
                                  "state\n"
                                  "wait 1\n"
                                  "tap\n"
                                  "wait 1\n"
                                  "tap\n"
                                  "choose 1\n"
                                  "wait 1\n"
                                  "tap\n"
                                  "wait 1\n"
                                  "state\n",
                                  prefs);
    ASSERT_EQ(first.status, 0);
    // StateAt counts the script's state commands from 0, so this is the one before any time has
    // passed.
    const auto opening = first.StateAt(0);
    EXPECT_TRUE(opening.IsNull("/menu"));
    EXPECT_EQ(opening.Text("/node"), "intro");
    EXPECT_EQ(opening.Text("/story"), "story.json");
    // Slot 0 is written on entering each of the two days, with the choice's +5 between them. The
    // second save therefore holds the affinity of 5 that the next run expects.
    EXPECT_TRUE(
        LogInOrder(first, {"I [세이브] 슬롯 0 저장 — DAY 1 / d1_start", "I [호감도] 세라 +5 → 5 (동료)",
                           "I [세이브] 슬롯 0 저장 — DAY 2 / d2_start"}));
    EXPECT_EQ(first.StateAt(1).Text("/node"), "d2_start");

    // Menu options are picked by their full label, so the save time and the two spaces before it
    // are part of the command. The time is predictable because the runs use a fixed clock.
    const auto second = PlayScript(Office,
                                   "state\n"
                                   "key Space\n"
                                   "option 이어하기\n"
                                   "state\n"
                                   "option 자동저장 — DAY 2  (03/07 14:05)\n"
                                   "wait 1\n"
                                   "state\n"
                                   "wait 2.5\n"
                                   "state\n",
                                   prefs);
    ASSERT_EQ(second.status, 0);
    const auto title = second.StateAt(0);
    EXPECT_EQ(title.Json("/menu"),
              R"j({"title":"칸막이 사이","options":[{"label":"이어하기","enabled":true},)j"
              R"j({"label":"처음부터","enabled":true},{"label":"게임 종료","enabled":true}]})j");
    EXPECT_TRUE(title.IsNull("/node"));

    const auto slots = second.StateAt(1);
    // The raw strings use the delimiter j because a label ending in a bracket puts a bracket and a
    // quote side by side, which would end a plain raw string early.
    EXPECT_EQ(
        slots.Json("/menu"),
        R"j({"title":"불러올 슬롯을 고르세요","options":[)j"
        R"j({"label":"자동저장 — DAY 2  (03/07 14:05)","enabled":true},)j"
        R"j({"label":"슬롯 1 — 비어 있음","enabled":false},{"label":"슬롯 2 — 비어 있음","enabled":false},)j"
        R"j({"label":"슬롯 3 — 비어 있음","enabled":false},{"label":"돌아가기","enabled":true}]})j");
    // Space while the title showed did not start the story.
    EXPECT_TRUE(slots.IsNull("/node"));

    EXPECT_TRUE(second.Has("I [로드] 슬롯 0 — DAY 2 / d2_start"));
    // Loading into the first node of a day must not count as reaching that day: the second run may
    // not write any slot.
    for (const auto& line : second.Log()) EXPECT_EQ(line.find("[세이브]"), std::string::npos) << line;
    const auto resumed = second.StateAt(2);
    EXPECT_TRUE(resumed.IsNull("/menu"));
    EXPECT_EQ(resumed.Text("/node"), "d2_start");
    // The day's line waits while the card says which day the game is back in, then types.
    EXPECT_EQ(resumed.Text("/text"), "");
    // One second after the load the text is empty yet typing is already true, so a script cannot
    // take typing alone as a sign that letters are showing. After another 2.5 seconds the line is
    // complete.
    EXPECT_TRUE(resumed.Bool("/typing"));
    EXPECT_EQ(second.StateAt(3).Text("/text"), "둘째 날 아침.");
    EXPECT_EQ(resumed.Int("/day"), 2);
    EXPECT_EQ(resumed.Text("/dayLabel"), "DAY 2");
    EXPECT_EQ(resumed.Text("/hud/day"), "DAY 2");
    EXPECT_EQ(resumed.Int("/heroines/0/affinity"), 5);
    // The loaded sum is 1,500 below the 300,000 seen in the failed load further down, so it shows
    // that the inventory came from the save and not from a fresh game.
    EXPECT_EQ(resumed.Int("/money"), 298500);
    EXPECT_EQ(resumed.Text("/hud/money"), "₩ 298,500");
}

// No preferences file is passed and the prologue has no day to save at, so the title is reached
// with nothing to continue from.
TEST(TitleMenuPlay, ReachedFromTheStoryWithoutASaveContinueIsGreyed) {
    const auto play = PlayScript(Office,
                                 "wait 1\n"
                                 "key Escape\n"
                                 "option 타이틀로\n"
                                 "option 타이틀로 돌아간다\n"
                                 "state\n"
                                 "option 이어하기\n"
                                 "state\n"
                                 "option 처음부터\n"
                                 "wait 1\n"
                                 "state\n");
    ASSERT_EQ(play.status, 0);
    const auto title = play.StateAt(0);
    EXPECT_EQ(title.Text("/menu/title"), "칸막이 사이");
    EXPECT_EQ(title.Json("/menu/options/0"), R"j({"label":"이어하기","enabled":false})j");
    // Going to the title leaves the story where it was.
    EXPECT_EQ(title.Text("/node"), "intro");
    // Picking the greyed option must change nothing at all, hence the comparison of the whole
    // state line and not just of the menu.
    EXPECT_EQ(play.StateAt(1).Line(), title.Line());
    const auto restarted = play.StateAt(2);
    EXPECT_TRUE(restarted.IsNull("/menu"));
    EXPECT_EQ(restarted.Text("/node"), "intro");
    EXPECT_EQ(restarted.Text("/text"), "프롤로그.");
}

// The saved node is not in the story any more: the load fails, no menu stays open and nothing plays,
// yet Escape still opens the system menu.
TEST(TitleMenuPlay, AFailedContinueLeavesTheSystemMenuReachable) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    // A run of a single state command is enough to leave a save, because this story opens on DAY 6
    // and the automatic slot is written at once. Its node d6_morning does not exist in the office
    // story that then reads the same file.
    ASSERT_EQ(PlayScript("weekend", "state\n", prefs).status, 0);
    const auto play = PlayScript(Office,
                                 "option 이어하기\n"
                                 "option 자동저장 — DAY 6  (03/07 14:05)\n"
                                 "state\n"
                                 "tap\n"
                                 "key Escape\n"
                                 "state\n",
                                 prefs);
    ASSERT_EQ(play.status, 0);
    EXPECT_TRUE(play.Has("E [로드] 노드 복원 실패: d6_morning"));
    const auto failed = play.StateAt(0);
    EXPECT_TRUE(failed.IsNull("/menu"));
    EXPECT_TRUE(failed.IsNull("/node"));
    // The failed load leaves the money at its starting value, so nothing of the saved inventory
    // may be left half applied.
    EXPECT_EQ(failed.Int("/money"), 300000);
    const auto menu = play.StateAt(1);
    // The tap before Escape had no story to advance; Escape still has to bring up the full menu,
    // or the player would be stuck on an empty screen.
    EXPECT_EQ(menu.Json("/menu"), SystemMenu);
    EXPECT_TRUE(menu.IsNull("/node"));
}

TEST(SystemMenuPlay, SaveToASlotThenBackAndTheTitleConfirmation) {
    const auto play = PlayScript(Office,
                                 "wait 1\n"
                                 "tap\n"
                                 "wait 1\n"
                                 "key Escape\n"
                                 "state\n"  // 0
                                 "key Space\n"
                                 "option 저장\n"
                                 "state\n"  // 1
                                 "option 슬롯 1 — 비어 있음\n"
                                 "state\n"  // 2
                                 "key Escape\n"
                                 "option 저장\n"
                                 "state\n"  // 3
                                 "option 돌아가기\n"
                                 "state\n"  // 4
                                 "key Escape\n"
                                 "option 타이틀로\n"
                                 "state\n"  // 5
                                 "option 취소\n"
                                 "state\n"  // 6
                                 "option 돌아가기\n"
                                 "tap\n"
                                 "state\n");  // 7
    ASSERT_EQ(play.status, 0);

    const auto menu = play.StateAt(0);
    EXPECT_EQ(menu.Json("/menu"), SystemMenu);
    EXPECT_EQ(menu.Text("/node"), "d1_start");

    // Space with a menu open does not reach the story; the automatic slot is not offered for saving.
    const auto save = play.StateAt(1);
    // The script pressed Space with the system menu open. The line had already typed out, so had
    // the key reached the story it would have moved on to d1_pick.
    EXPECT_EQ(save.Text("/node"), "d1_start");
    EXPECT_EQ(
        save.Json("/menu"),
        R"j({"title":"저장할 슬롯을 고르세요","options":[{"label":"슬롯 1 — 비어 있음","enabled":true},)j"
        R"j({"label":"슬롯 2 — 비어 있음","enabled":true},{"label":"슬롯 3 — 비어 있음","enabled":true},)j"
        R"j({"label":"돌아가기","enabled":true}]})j");

    // The first entry is the automatic save made on entering DAY 1, the second the one picked from
    // the menu; both name the same node because the story did not move in between.
    EXPECT_TRUE(LogInOrder(
        play, {"I [세이브] 슬롯 0 저장 — DAY 1 / d1_start", "I [세이브] 슬롯 1 저장 — DAY 1 / d1_start"}));
    // Saving closes the menu altogether instead of going back to the system menu, which is why the
    // script presses Escape again before its next step.
    EXPECT_TRUE(play.StateAt(2).IsNull("/menu"));

    const auto saved = play.StateAt(3);
    // The list is built anew when opened: slot 1 now carries its day and time while slot 2 still
    // reads as empty.
    EXPECT_EQ(saved.Json("/menu/options/0"), R"j({"label":"슬롯 1 — DAY 1  (03/07 14:05)","enabled":true})j");
    EXPECT_EQ(saved.Json("/menu/options/1"), R"j({"label":"슬롯 2 — 비어 있음","enabled":true})j");

    // Going back from the slot list leads out to the story, whereas cancelling the title
    // confirmation, checked further down, leads back to the system menu.
    EXPECT_TRUE(play.StateAt(4).IsNull("/menu"));
    EXPECT_EQ(play.StateAt(4).Text("/node"), "d1_start");

    const auto confirm = play.StateAt(5);
    EXPECT_EQ(confirm.Text("/menu/title"), "타이틀로 돌아갈까요?\n저장하지 않은 진행은 사라집니다");
    EXPECT_EQ(confirm.Json("/menu/options"),
              R"j([{"label":"타이틀로 돌아간다","enabled":true},{"label":"취소","enabled":true}])j");

    EXPECT_EQ(play.StateAt(6).Json("/menu"), SystemMenu);

    // Closed again, the story goes on where it was.
    const auto on = play.StateAt(7);
    EXPECT_TRUE(on.IsNull("/menu"));
    // One tap is enough to reach the choices, since the line had typed out before the first
    // Escape.
    EXPECT_EQ(on.Text("/node"), "d1_pick");
    EXPECT_EQ(on.Json("/choices"), R"j(["커피를 건넨다","못 본 척한다"])j");
}

TEST(RefusedCommandsPlay, EachSaysWhyAndChangesNothing) {
    // The first two commands come before any frame has run, with no menu and no heroine. Later,
    // choose 4 meets three choices and option #8 meets seven options; both count from 1, so each
    // is one past the end.
    const auto play =
        PlayScript("choices",
                   "option 저장\n"
                   "touch face\n"
                   "wait 1\n"
                   "tap\n"
                   "wait 1\n"
                   "tap\n"
                   "choose 4\n"
                   "key Escape\n"
                   // The left end of the first choice, under the menu's card but off its buttons.
                   "tap 100 958\n"
                   "option 없는 메뉴\n"
                   "option #8\n"
                   "state\n"
                   "option 돌아가기\n"
                   "touch face\n"
                   "state\n");
    ASSERT_EQ(play.status, 0);
    std::vector<std::string> refusals;
    for (const auto& l : play.lines)
        if (l.rfind("! ", 0) == 0) refusals.push_back(l);
    // The list is exact and in script order. The tap on the menu's card is a valid command and
    // adds no refusal, and neither does the second touch, since the heroine is on screen by then.
    EXPECT_EQ(refusals,
              (std::vector<std::string>{"! no menu open", "! no heroine on screen", "! no such choice",
                                        "! no such option: 없는 메뉴", "! no such option"}));

    // The choice under the open menu did not react to the tap: the menu's card lies over it.
    const auto covered = play.StateAt(0);
    EXPECT_EQ(covered.Text("/menu/title"), "메뉴");
    EXPECT_EQ(covered.Text("/node"), "c_pick");
    // Had the tap gone through the card to the first choice, the story would have left c_pick and
    // these choices would be gone.
    EXPECT_EQ(covered.Json("/choices"), R"j(["같이 먹자","바쁘다고 한다","초아와 먹는다"])j");
    EXPECT_EQ(covered.Int("/heroines/0/affinity"), 0);
    EXPECT_EQ(covered.Int("/money"), 300000);

    // With 세라 on screen the same verb reaches her: her face stands above the choices, and she answers. The
    // choices stay on offer.
    const auto touched = play.StateAt(1);
    EXPECT_EQ(touched.Text("/character"), "세라");
    EXPECT_EQ(touched.Text("/name"), "세라");
    EXPECT_EQ(touched.Text("/text"), "얼굴에 뭐 묻었어요?");
    EXPECT_EQ(touched.Text("/node"), "c_pick");
    // A touch on the face is answered here without any cost in affinity.
    EXPECT_EQ(touched.Int("/heroines/0/affinity"), 0);
}

// A script that cannot be read, with the number, counted from 1, of the line the error has to
// name.
struct BadScript {
    const char* script;
    int line;
};

class UnreadableScriptPlay : public ::testing::TestWithParam<BadScript> {};

TEST_P(UnreadableScriptPlay, ExitsWithTwoNamingTheLine) {
    const auto play = PlayScript(Office, GetParam().script);
    EXPECT_EQ(play.status, 2);
    EXPECT_TRUE(std::regex_search(play.err, std::regex("\\bline " + std::to_string(GetParam().line) + "\\b")))
        << play.err;
}

// Comments and blank lines still count when lines are numbered.
INSTANTIATE_TEST_SUITE_P(Lines, UnreadableScriptPlay,
                         ::testing::Values(BadScript{"wait 1\nstate\nchoose 0\n", 3},
                                           BadScript{"# 주석\n\nkey F13\nstate\n", 3},
                                           BadScript{"frames x\n", 1}, BadScript{"tap 540\n", 1},
                                           BadScript{"state\ntouch leg\n", 2},
                                           BadScript{"state\n\n\n\nwait\n", 5}));

struct CommandRun {
    // Stays at -1 when the command could not be started or did not exit by itself, so it cannot be
    // mistaken for an exit code.
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// Runs the built cubiclove command with these arguments; stderr goes through a file.
CommandRun RunCommand(const TempFolder& folder, const std::string& args) {
    // popen hands back one stream, the command's stdout. Sending stderr to a file keeps the two
    // apart, so the check of output prefixes sees stdout alone.
    const auto errFile = folder / "stderr.txt";
    // The string goes through a shell. The quotes hold a path with spaces together; callers quote
    // the paths inside args themselves.
    const std::string command =
        std::string("'") + CUBICLOVE_BINARY + "' " + args + " 2>'" + errFile.string() + "'";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[4096];
    // Reads until the stream ends before closing it, so a command with much output is not held up
    // by a full pipe. The buffer has no terminator, hence the append with a length.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: the code, such as the 2 expected for a bad
    // script, has to be taken out with WEXITSTATUS, and that is valid only after a normal exit.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) run.out.push_back(l);
    // Opened after pclose has waited for the command, so the file is complete.
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

TEST(CubicloveCommandPlay, ScriptFileRunsToQuitWithOnlyPrefixedLines) {
    TempFolder folder;
    // The first option comes with no menu open to provoke a refusal, and the state after quit must
    // not be reached; the checks below look for both.
    const auto script = folder.Write("play.txt",
                                     "# 첫날까지\n"
                                     "option 저장\n"
                                     "wait 1\n"
                                     "tap\n"
                                     "wait 1\n"
                                     "key Escape\n"
                                     "state\n"
                                     "quit\n"
                                     "state\n");
    const std::string common = "run --headless --assets '" + (PlayThrough::Fixtures / Office).string() +
                               "' --prefs '" + (folder / "prefs.json").string() + "' --now " +
                               PlayThrough::NowText;
    const auto run = RunCommand(folder, common + " --script '" + script.string() + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    for (const auto& line : run.out) {
        // A line shorter than two characters yields a shorter prefix, which matches none of the
        // five and fails the check instead of throwing.
        const std::string prefix = line.substr(0, 2);
        EXPECT_TRUE(prefix == "I " || prefix == "W " || prefix == "E " || prefix == "S " || prefix == "! ")
            << line;
    }
    const auto has = [&](const std::string& l) {
        return std::find(run.out.begin(), run.out.end(), l) != run.out.end();
    };
    EXPECT_TRUE(has("I [GameManager] story=story.json loaded=True nodes=6"));
    EXPECT_TRUE(has("! no menu open"));
    EXPECT_TRUE(has("I [세이브] 슬롯 0 저장 — DAY 1 / d1_start"));
    // One state line: the run ended at quit.
    std::vector<std::string> states;
    for (const auto& l : run.out)
        if (l.rfind("S ", 0) == 0) states.push_back(l.substr(2));
    // An ASSERT, because states[0] is read next. Two entries would mean that the command went on
    // after quit.
    ASSERT_EQ(states.size(), 1u);
    const PlayThrough::State state(states[0]);
    EXPECT_EQ(state.Text("/node"), "d1_start");
    EXPECT_EQ(state.Json("/menu"), SystemMenu);

    const auto bad = folder.Write("bad.txt", "wait 1\nleap 3\n");
    const auto refused = RunCommand(folder, common + " --script '" + bad.string() + "'");
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(std::regex_search(refused.err, std::regex("\\bline 2\\b"))) << refused.err;

    // The script is the good one from above and the month is 13, so the exit code 2 has to come
    // from the clock argument.
    const auto badClock =
        RunCommand(folder, "run --headless --now 2026-13-01T00:00 --script '" + script.string() + "'");
    EXPECT_EQ(badClock.status, 2);
    // Some message is required, but its wording is left open.
    EXPECT_FALSE(badClock.err.empty());
}

}  // namespace
}  // namespace Cubiclove
