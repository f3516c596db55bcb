// `cubiclove font-check` as the built command: the text before DAY 2 of a small story against a cut of
// the fonts, as the browser build checks its first download.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"

namespace Cubiclove {
namespace {

// Writes a small story into a temporary assets folder, runs the built command on it through the
// shell, and compares the exit status and printed lines with what each test expects. FirstDayStory
// builds the JSON, varying one night message and one ending hint, and RunCubiclove hands back the
// result as a CommandRun. The status separates the outcomes: 0 when the fonts hold every
// character, 1 when one is missing, 2 when the story cannot be read. A status of -1 means that the
// command did not start or did not exit normally.
struct CommandRun {
    int status = -1;
    std::vector<std::string> out;
};

// The shell merges error output into the pipe, so out holds both streams. The pipe is read to its
// end before pclose, so a long output cannot leave the command blocked on a full pipe. A final
// newline adds no empty entry: "a\nb\n" gives two lines.
CommandRun RunCubiclove(const std::string& args) {
    const std::string command = std::string("'") + CUBICLOVE_BINARY + "' " + args + " 2>&1";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) run.out.push_back(l);
    return run;
}

// The first day: a line, a choice, the night with both heroines' messages, and the album's hint; DAY 2
// and a node nothing reaches say "힣", which the cut lacks.
std::string FirstDayStory(const std::string& nightLine, const std::string& hint) {
    // Both arguments go into the JSON unescaped, so a quote or backslash in them would break the
    // story.
    return R"({"id": "first_day", "startNode": "d1", "nodeList": [
  {"key": "d1", "text": "칸막이 사이", "dayLabel": "DAY 1", "day": 1, "next": "d1_pick"},
  {"key": "d1_pick", "choices": [{"text": "선배", "next": "d1_a"}, {"text": "좋은 아침", "next": "d1_a"}]},
  {"key": "d1_a", "text": "아침에요!", "next": "d1_night"},
  {"key": "d1_night", "hook": "night", "next": "d2"},
  {"key": "night_sera_msg", "text": ")" +
           nightLine + R"("},
  {"key": "night_choa_msg", "text": "사이 ..."},
  {"key": "d2", "text": "힣", "dayLabel": "DAY 2", "day": 2},
  {"key": "nowhere", "text": "힣힣"}],
 "endingHints": [{"ending": "normal", "hint": ")" +
           hint + R"("}]})";
}

// The closing slash matters, since font file names are appended directly.
const std::string FirstCut = std::string(CUBICLOVE_FIXTURES_DIR) + "/fonts/first-cut/";

TEST(FontCheckCommand, FindsEachCharacterBeforeDayTwoThatTheCutLacks) {
    const struct {
        const char* name;
        std::string night;
        std::string hint;
        int status;
        std::vector<std::string> errors;
    } cases[] = {
        {"everything fits", "좋은 아침", "선배", 0, {}},
        {"a night message",
         "좋은 밤",
         "선배",
         1,
         {"E night_sera_msg: '밤' (U+BC24) is not in NanumGothic.ttf: 좋은 밤",
          "E night_sera_msg: '밤' (U+BC24) is not in NanumGothicBold.ttf: 좋은 밤"}},
        {"the album's hint",
         "좋은 아침",
         "선배 힣",
         1,
         {"E ending_normal: '힣' (U+D7A3) is not in NanumGothic.ttf: 선배 힣",
          "E ending_normal: '힣' (U+D7A3) is not in NanumGothicBold.ttf: 선배 힣"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder assets;
        std::filesystem::create_directories(assets.path / "Resources" / "Dialogue");
        // The stream is a temporary that closes at the end of this statement, so the story is
        // fully on disk before the command starts.
        std::ofstream(assets.path / "Resources" / "Dialogue" / "first_day.json")
            << FirstDayStory(c.night, c.hint);
        const CommandRun run = RunCubiclove("font-check --assets '" + assets.path.string() +
                                            "' --story first_day.json --font '" + FirstCut +
                                            "NanumGothic.ttf' --font '" + FirstCut + "NanumGothicBold.ttf'");
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(run.out);
        std::vector<std::string> errors;
        for (const auto& line : run.out)
            if (line.rfind("E ", 0) == 0) errors.push_back(line);
        // Order counts here: one missing character gives one error per font, in the order of the
        // --font arguments.
        EXPECT_EQ(errors, c.errors);
        if (c.status == 0) {
            // Error output is merged in, so a stray warning would also break this count of one.
            ASSERT_EQ(run.out.size(), 1u);
            EXPECT_EQ(run.out[0].rfind("I ", 0), 0u) << run.out[0];
        }
    }
}

// Each character is printed once, in code point order, with the story's spaces and ASCII left out:
// "칸막이 사이" adds 칸, 막, 이 and 사, and "아침에요!" adds no exclamation mark. Without --before-day the list
// stops ahead of DAY 2; with 3, the node d2 counts too and adds 힣 at the end.
TEST(FontCheckCommand, PrintsTheCharactersBeforeTheDayAndFailsOnAStoryItCannotRead) {
    TempFolder assets;
    std::filesystem::create_directories(assets.path / "Resources" / "Dialogue");
    std::ofstream(assets.path / "Resources" / "Dialogue" / "first_day.json") << FirstDayStory("좋은 밤", "♪");
    const std::string where = "--assets '" + assets.path.string() + "' --story first_day.json";
    const CommandRun chars = RunCubiclove("font-check --characters " + where);
    EXPECT_EQ(chars.status, 0);
    EXPECT_EQ(chars.out, std::vector<std::string>{"♪막밤배사선아에요은이좋침칸"});
    EXPECT_EQ(RunCubiclove("font-check --characters --before-day 3 " + where).out,
              std::vector<std::string>{"♪막밤배사선아에요은이좋침칸힣"});

    const CommandRun broken =
        RunCubiclove("font-check --characters --assets '" + assets.path.string() + "' --story none.json");
    EXPECT_EQ(broken.status, 2);
}

}  // namespace
}  // namespace Cubiclove
