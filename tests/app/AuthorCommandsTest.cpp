// `cubiclove lint` and `cubiclove graph` as the built command: exit statuses and output lines.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "activities/DateManager.hpp"
#include "platform/RecordJson.hpp"
#include "platform/TempFolder.hpp"
#include "state/EndingManager.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove {
namespace {

// What one run of the command left behind. The status stays -1 when the command could not be
// started or did not exit normally, so it cannot be mistaken for one of the statuses 0, 1 and 2
// that the tests expect.
struct CommandRun {
    int status = -1;
    // Standard output split into lines, without their line ends.
    std::vector<std::string> out;
    std::string err;
};

// Runs the built command through the shell and waits for it to end. The args go to the shell as
// they are, so a caller must quote its own paths, as Assets does.
CommandRun RunCubiclove(const TempFolder& folder, const std::string& args) {
    // popen hands back standard output only, so standard error goes to a file in the test's
    // folder. A second run in the same folder overwrites it.
    const auto errFile = folder / "stderr.txt";
    const std::string command =
        std::string("'") + CUBICLOVE_BINARY + "' " + args + " 2>'" + errFile.string() + "'";
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string text;
    char buffer[4096];
    // Reads until the command closes its end. Output longer than the 4096 bytes of the buffer is
    // gathered over several rounds, and draining it all first keeps the command from blocking on a
    // full pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // pclose waits for the command, so the error file is complete when it is read below. The
    // result is a wait status, not the exit status: on Linux an exit with 2 arrives as 512 and
    // must be unpacked.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    // Two lines, each with a line end, give two entries, and no output gives none, which the
    // out.empty() checks rely on.
    for (std::string l; std::getline(lines, l);) run.out.push_back(l);
    std::ifstream err(errFile);
    run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return run;
}

// Shorthand for the fields that nearly all nodes here need. A node made without a hook gets an
// empty one, and the strings are taken by value so that they can be moved in.
DialogueNode Node(std::string key, std::string text, std::string next, std::string hook = {}) {
    DialogueNode node;
    node.key = std::move(key);
    node.text = std::move(text);
    node.next = std::move(next);
    node.hook = std::move(hook);
    return node;
}

// A whole month that the lint passes: a day a node, the salary each Monday, dates on weekends, a night
// at the end of each day, the final evaluation on the last, and every scene the game composes.
StoryData WholeMonth() {
    StoryData story;
    story.id = "month";
    story.startNode = "d1";
    // Each day adds its nodes in the order morning, pick, end, so nodeList[0], [1] and [2] are d1,
    // d1_pick and d1_end. The changes in the lint table and the n0, n1 and n2 of the Mermaid test
    // count on this order.
    for (int day = 1; day <= 28; ++day) {
        const std::string d = "d" + std::to_string(day);
        // On day 28 this is d29, which names no node, but the branch for the last day does not use
        // it.
        const std::string tomorrow = "d" + std::to_string(day + 1);
        // The remainder is 1 on days 1, 8, 15 and 22, so these four mornings carry the payday
        // hook.
        auto morning =
            Node(d, "DAY " + std::to_string(day) + "의 아침.", d + "_pick", day % 7 == 1 ? "payday" : "");
        morning.dayLabel = "DAY " + std::to_string(day);
        story.nodeList.push_back(morning);
        // Text and next stay empty because the two choices lead on. Both go to the same end node
        // and differ only in the point of affinity for 세라.
        auto pick = Node(d + "_pick", "", "");
        Choice yes;
        yes.text = "인사한다";
        yes.next = d + "_end";
        yes.affinityDelta.push_back({"세라", 1});
        Choice no;
        no.text = "지나친다";
        no.next = d + "_end";
        pick.choices = {yes, no};
        story.nodeList.push_back(pick);
        // The last day is tested first, so it gets the ending hook whatever IsWeekend says of day
        // 28.
        if (day == 28) {
            story.nodeList.push_back(Node(d + "_end", "", "ending_normal", "ending"));
        } else if (DateManager::IsWeekend(day)) {
            // A node holds one hook, so a weekend day needs two nodes: the date hook goes on to a
            // night node, and that one goes on to the next morning.
            story.nodeList.push_back(Node(d + "_end", "", d + "_night", "date"));
            story.nodeList.push_back(Node(d + "_night", "", tomorrow, "night"));
        } else {
            story.nodeList.push_back(Node(d + "_end", "", tomorrow, "night"));
        }
    }
    // Builds one scene for each pair of heroine and place, with keys such as date_sera_cafe put
    // together from the place's id. A place added to Locations gets its two scenes here by itself.
    for (const char* who : {"sera", "choa"})
        for (const auto& place : DateManager::Locations())
            story.nodeList.push_back(
                Node(std::string("date_") + who + "_" + place.id, "데이트.", "date_end"));
    story.nodeList.push_back(Node(DateManager::AloneNode, "혼자 쉬었다.", "date_end"));
    story.nodeList.push_back(Node(DateManager::FallbackNode, "시간이 흘렀다.", "date_end"));
    // Has no next of its own, because one end serves all the date scenes: the story goes on at the
    // next of the node whose date hook opened the scene.
    story.nodeList.push_back(Node("date_end", "", "", "dateEnd"));
    story.nodeList.push_back(Node("night_sera_msg", "메시지.", "night_back"));
    story.nodeList.push_back(Node("night_choa_msg", "메시지.", "night_back"));
    // Unlike the night nodes of the days, this one names no morning: both message scenes come back
    // through it, whatever the day.
    story.nodeList.push_back(Node("night_back", "", "", "night"));
    for (const auto& key : EndingManager::Keys()) story.nodeList.push_back(Node("ending_" + key, "끝.", ""));
    return story;
}

// Lays out an assets folder around the given story text and returns the option that points the
// command at it, already quoted for the shell. The text is written as it is, so a test can pass
// broken JSON too.
std::string Assets(const TempFolder& folder, const std::string& storyText) {
    folder.Write("assets/Resources/Dialogue/story.json", storyText);
    std::error_code ec;
    // The fonts are linked rather than copied, as the lint measures how much room a line needs.
    // The link needs the assets folder to exist, so the story is written first.
    std::filesystem::create_directory_symlink(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts",
                                              folder / "assets/Fonts", ec);
    return "--assets '" + (folder / "assets").string() + "'";
}

// E or W, then a node key without spaces or a dash where no node is meant, then the message. It is
// used with regex_match, so the whole line must fit.
const std::regex FindingLine("[EW] [^ ]+: .+");

// ── lint ───────────────────────────────────────────────────────────────────

TEST(CubicloveLint, AWholeMonthPassesWithoutALine) {
    TempFolder folder;
    // The base for the table below: since the unchanged month gives no line, a finding there comes
    // from the change that the row makes.
    const auto run = RunCubiclove(folder, "lint " + Assets(folder, WriteRecord(WholeMonth())));
    EXPECT_EQ(run.status, 0) << run.err;
    // front() is safe on an empty list here, because gtest evaluates the streamed message only
    // when the check has failed.
    EXPECT_TRUE(run.out.empty()) << run.out.front();
}

TEST(CubicloveLint, ASmallStoryWithOneChoiceAndAHiddenEndingOfItsOwnAndNoDaysHasNoError) {
    TempFolder folder;
    std::ifstream in(std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "lint" / "small.json", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto run = RunCubiclove(folder, "lint " + Assets(folder, text));
    EXPECT_EQ(run.status, 0) << run.err;
    // Joining the lines makes a failure print all the findings at once instead of just a count.
    std::string all;
    for (const auto& line : run.out) all += line + "\n";
    EXPECT_EQ(all, "");
}

// One change to the whole month and what the lint should then say. The name becomes part of the
// test's name, so it must be unique and free of spaces and dashes.
struct LintRun {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(StoryData&);
    // 0 when there are only warnings, 1 as soon as there is an error.
    int status;
    const char* line;  // the output holds a line that starts with this
};

class CubicloveLintFinding : public ::testing::TestWithParam<LintRun> {};

TEST_P(CubicloveLintFinding, PrintsOneLineAFindingAndExitsByTheWorst) {
    const LintRun& c = GetParam();
    StoryData story = WholeMonth();
    c.change(story);
    TempFolder folder;
    const auto run = RunCubiclove(folder, "lint " + Assets(folder, WriteRecord(story)));
    EXPECT_EQ(run.status, c.status) << run.err;
    bool found = false;
    for (const auto& line : run.out) {
        EXPECT_TRUE(std::regex_match(line, FindingLine)) << line;
        // rfind from position 0 can match only at the start of the line, which makes it a prefix
        // test. Other findings may stand beside the expected one, as a single change can have
        // several effects.
        found = found || line.rfind(c.line, 0) == 0;
    }
    EXPECT_TRUE(found) << "no line: " << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Stories, CubicloveLintFinding,
    ::testing::Values(LintRun{"Fault", [](StoryData& s) { s.nodeList[0].next = "nowhere"; }, 1,
                              "E d1: next names no node: nowhere"},
                      LintRun{"FaultOfNoNode", [](StoryData& s) { s.startNode = "d0"; }, 1,
                              "E -: startNode 'd0' names no node"},
                      LintRun{
                          "TextBeforeAWaitingHook", [](StoryData& s) { s.nodeList[2].text = "잔다."; }, 1,
                          "E d1_end: text on a node whose hook night can take over before it types: 잔다."},
                      LintRun{"Warning", [](StoryData& s) { s.nodeList[0].speaker = "누군가"; }, 0,
                              "W d1: unknown speaker 누군가"},
                      LintRun{"LineTooLong",
                              [](StoryData& s) {
                                  std::string line;
                                  // Thirty times five characters, spaces included, make a line of
                                  // 150. The expected text stops before the measured size, so the
                                  // row does not depend on the exact width of the font.
                                  for (int i = 0; i < 30; ++i) line += "아주 긴 ";
                                  s.nodeList[0].text = line;
                              },
                              1, "E d1: the line needs "}),
    [](const ::testing::TestParamInfo<LintRun>& c) { return std::string(c.param.name); });

// Status 2 means that there was no story to judge. A missing file is reported on standard error
// alone, while broken JSON gives one finding on standard output; a member of the wrong type is
// still a readable story and ends with 1.
TEST(CubicloveLint, AStoryThatCannotBeReadExitsWithTwo) {
    TempFolder folder;
    // The folder does hold a good story.json, so the failure comes from the name given with
    // --story.
    const auto missing =
        RunCubiclove(folder, "lint " + Assets(folder, WriteRecord(WholeMonth())) + " --story other.json");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_NE(missing.err.find("no story file other.json"), std::string::npos) << missing.err;

    TempFolder broken;
    const auto notJson = RunCubiclove(broken, "lint " + Assets(broken, "{\"id\": \"s\", \"nodeList\": ["));
    EXPECT_EQ(notJson.status, 2);
    ASSERT_EQ(notJson.out.size(), 1u);
    EXPECT_EQ(notJson.out[0].rfind("E -: not JSON: ", 0), 0u) << notJson.out[0];

    TempFolder wrong;
    const auto wrongType = RunCubiclove(
        wrong, "lint " + Assets(wrong, R"({"id":"s","startNode":"a","nodeList":[{"key":"a","day":"2"}]})"));
    // A member of the wrong type is read as its zero value: the story plays, with the fault shown first.
    EXPECT_EQ(wrongType.status, 1);
    ASSERT_FALSE(wrongType.out.empty());
    EXPECT_EQ(wrongType.out.front(), "E a: day is not a 32-bit integer");
}

// Runs without --assets. The story may have findings or not, so 0 and 1 are both accepted, and
// only the form of the lines is fixed.
TEST(CubicloveLint, TheShippedStoryPrintsOnlyFindingLines) {
    TempFolder folder;
    const auto run = RunCubiclove(folder, "lint");
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;
    for (const auto& line : run.out) EXPECT_TRUE(std::regex_match(line, FindingLine)) << line;
}

// ── graph ──────────────────────────────────────────────────────────────────

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    // Compares whole lines with their indentation, so the expected texts must keep their leading
    // spaces.
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(CubicloveGraph, DotHasAVertexANodeGroupedByDayAndLabelledEdges) {
    TempFolder folder;
    const StoryData story = WholeMonth();
    const auto run = RunCubiclove(folder, "graph " + Assets(folder, WriteRecord(story)));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.front(), "digraph story {");
    EXPECT_EQ(run.out.back(), "}");
    std::size_t vertices = 0;
    // Each line adds 0 or 1. Labelled edges hold both the label and an arrow and are left out; the
    // label lines of the day groups have no bracket and do not match either.
    for (const auto& line : run.out)
        vertices += line.find(" [label=") != std::string::npos && line.find("->") == std::string::npos;
    EXPECT_EQ(vertices, story.nodeList.size());
    EXPECT_TRUE(Holds(run.out, "    label=\"DAY 1\";"));
    EXPECT_TRUE(Holds(run.out, "    label=\"DAY 28\";"));
    EXPECT_TRUE(Holds(run.out, "    label=\"endings\";"));
    EXPECT_TRUE(Holds(run.out, "  \"d1\" -> \"d1_pick\";"));
    EXPECT_TRUE(Holds(run.out, "  \"d1_pick\" -> \"d1_end\" [label=\"인사한다\"];"));
    // Dashed edges are the ways that a hook opens. The one from d6_end below is not in the story's
    // next fields at all: the scene's key is put together from heroine and place.
    EXPECT_TRUE(Holds(run.out, "  \"d1_end\" -> \"d2\" [label=\"after night\", style=dashed];"));
    EXPECT_TRUE(Holds(run.out, "  \"d6_end\" -> \"date_sera_cafe\" [label=\"date\", style=dashed];"));
    EXPECT_TRUE(Holds(run.out,
                      "    \"d1_end\" [label=\"d1_end\\nhook night\", shape=hexagon, style=filled, "
                      "fillcolor=\"#f7c6d3\"];"));
}

TEST(CubicloveGraph, MermaidMarksChecksAndLabelsBranchOutcomes) {
    StoryData story = WholeMonth();
    // Turns d1 into a check that goes on to d1_pick with the flag met at 2 or more and to d1_end
    // otherwise. As day 1 also has the payday hook, the node is both a check and a hook.
    DialogueNode& check = story.nodeList[0];
    check.flagCheck = "met";
    check.flagMin = 2;
    check.nextIfFail = "d1_end";
    TempFolder folder;
    const auto run = RunCubiclove(folder, "graph --format mermaid " + Assets(folder, WriteRecord(story)));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(run.out.front(), "flowchart TB");
    EXPECT_TRUE(Holds(run.out, "  subgraph g0 [\"DAY 1\"]"));
    // Either shape is accepted, because the node qualifies for both. The label with hook and check
    // is the same in the two.
    EXPECT_TRUE(Holds(run.out, "    n0{\"d1<br/>hook payday<br/>check flag met >= 2\"}:::check") ||
                Holds(run.out, "    n0[[\"d1<br/>hook payday<br/>check flag met >= 2\"]]:::hook"));
    // The numbers follow nodeList, so n2 is d1_end. The failing way is a dotted arrow, the choice
    // below a solid one.
    EXPECT_TRUE(Holds(run.out, "  n0 -.->|\"flag met >= 2 fail\"| n2"));
    EXPECT_TRUE(Holds(run.out, "  n1 -->|\"인사한다\"| n2"));
}

TEST(CubicloveGraph, AStoryThatCannotBeReadExitsWithTwo) {
    TempFolder folder;
    // Unlike the lint, the graph prints nothing on standard output for an unreadable story, so a
    // caller that pipes it onward gets no half graph.
    const auto run = RunCubiclove(folder, "graph " + Assets(folder, "not a story") + " --format dot");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(run.err.empty());
    // An unknown format ends with the same status as an unreadable story.
    const auto format = RunCubiclove(folder, "graph --format svg");
    EXPECT_EQ(format.status, 2);
}

}  // namespace
}  // namespace Cubiclove

namespace Cubiclove {
namespace {

// `cubiclove packs`: the plan the build cuts by, and the check that fails the build on a late picture.
TEST(CubiclovePacks, ThePlanListsThePacksInOrderAndTheCheckFailsOnAPictureThatComesTooLate) {
    TempFolder folder;
    const std::string assets = std::string(CUBICLOVE_FIXTURES_DIR) + "/packs";
    // Each range given with --days becomes a pack of its own: 2-2 gives days02-02 and 3-3 gives
    // days03-03, after the packs for the start and the first day.
    const CommandRun plan = RunCubiclove(folder, "packs plan --assets '" + assets + "' --days 2-2,3-3");
    ASSERT_EQ(plan.status, 0) << plan.err;
    // The five fixed indices below need at least this many lines.
    ASSERT_GE(plan.out.size(), 5u);
    EXPECT_EQ(plan.out[0], "pack first 0 1");
    EXPECT_EQ(plan.out[1], "pack day01 1 1");
    EXPECT_EQ(plan.out[2], "pack music01 0 1");
    EXPECT_EQ(plan.out[3], "pack days02-02 2 2");
    EXPECT_EQ(plan.out[4], "pack days03-03 3 3");
    // File lines hold the pack and the path with a tab between them. They are looked up anywhere
    // in the output, so their order is left open.
    EXPECT_NE(std::find(plan.out.begin(), plan.out.end(), "day01\tResources/Backgrounds/home_night.jpg"),
              plan.out.end());
    EXPECT_NE(std::find(plan.out.begin(), plan.out.end(), "days02-02\tResources/CG/cg_rain.jpg"),
              plan.out.end());

    // The rain picture put in the pack of day 3, where day 2 shows it.
    const auto manifest = folder / "packs.json";
    // The stream is a temporary and closes at the end of this statement, so the manifest is fully
    // on disk before the command reads it.
    std::ofstream(manifest)
        << R"({"packs":[{"name":"first","firstDay":0,"lastDay":1,"files":[{"path":"Resources/Backgrounds/office_day.jpg"},)"
        << R"({"path":"Resources/Characters/세라_happy.png"},{"path":"Resources/Characters/세라_neutral.png"},)"
        << R"({"path":"Resources/BGM/bgm_daily.ogg"},{"path":"Resources/BGM/bgm_night.ogg"}]},)"
        << R"({"name":"day01","firstDay":1,"lastDay":1,"files":[{"path":"Resources/Backgrounds/home_night.jpg"}]},)"
        << R"({"name":"days02-02","firstDay":2,"lastDay":2,"files":[{"path":"Resources/Backgrounds/pantry.jpg"}]},)"
        << R"({"name":"days03-03","firstDay":3,"lastDay":3,"files":[{"path":"Resources/CG/cg_rain.jpg"},)"
        << R"({"path":"Resources/Backgrounds/street.png"},{"path":"Resources/BGM/bgm_rain.ogg"},)"
        << R"({"path":"Resources/Characters/weekend/세라_neutral.png"}]}]})";
    const CommandRun check =
        RunCubiclove(folder, "packs check --assets '" + assets + "' --manifest '" + manifest.string() + "'");
    EXPECT_EQ(check.status, 1) << check.err;
    // The output is compared as a whole, so the late picture must be the only finding: DAY 2 needs
    // it, but its pack starts with day 3.
    EXPECT_EQ(
        check.out,
        std::vector<std::string>{
            "E d2_cg: needs CG/cg_rain on DAY 2, but it is in pack days03-03, which comes after days02-02"});

    // Opening the file again empties it first. A manifest without packs ends with 2, apart from
    // the 1 for a picture that comes too late.
    std::ofstream(manifest) << "{}";
    EXPECT_EQ(
        RunCubiclove(folder, "packs check --assets '" + assets + "' --manifest '" + manifest.string() + "'")
            .status,
        2);
}

}  // namespace
}  // namespace Cubiclove
