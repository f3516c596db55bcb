// The route explorer on a small story: what it reaches, what it cannot, soft-locks, unshown text, and
// witnesses that replay to their targets through the scripted player.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "platform/TempFolder.hpp"
#include "support/PlayThrough.hpp"
#include "tools/ExploreReport.hpp"
#include "tools/Explorer.hpp"

namespace Cubiclove {
namespace {

// Runs the explorer in process over fixture stories and through the built binary, and checks its
// findings from both sides: the result's fields and JSON report, and the witnesses, which are
// joined into scripts and played again. The ExplorerTest cases read one shared result computed
// once for the suite, so they must leave it unchanged; the plain TEST cases search for themselves
// with their own stories and budgets. RecallStory starts from these options and swaps the assets,
// so a change to the clock, budget or jobs reaches both stories. The command cases judge by exit
// status, captured output and the files left behind.
ExploreOptions SmallStory() {
    ExploreOptions o;
    o.game.assets = PlayThrough::Fixtures / "explore";
    o.game.now = LocalTime{2026, 1, 5, 9, 0};
    // The reachable-target case expects the search to last at least 3.0 seconds, so this number
    // and that one change together.
    o.budgetSeconds = 3;
    o.jobs = 2;
    return o;
}

// The pointer leads into the caller's list, which must outlive it. No match gives null, so a
// caller asserts before reading the target.
const ExploreTarget* Find(const std::vector<ExploreTarget>& list, const std::string& key) {
    for (const auto& t : list)
        if (t.key == key) return &t;
    return nullptr;
}

// Holds one search for all TEST_F cases, since each search of this story spends its whole budget.
// Google Test fills the result before the suite's first case and frees it after the last; a
// process that runs a single case still pays for one search.
class ExplorerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { result = new ExploreResult(Explore(SmallStory())); }
    static void TearDownTestSuite() {
        delete result;
        // Cleared so that no stale pointer is left if the suite is set up again in the same
        // process, as repeated runs do.
        result = nullptr;
    }
    static ExploreResult* result;
};
ExploreResult* ExplorerTest::result = nullptr;

TEST_F(ExplorerTest, FindsEveryReachableTargetAndNamesTheRest) {
    const ExploreResult& r = *result;
    ASSERT_TRUE(r.storyRead);
    struct Case {
        const std::vector<ExploreTarget>* list;
        const char* key;
        bool reached;
    };
    for (const Case& c : {Case{&r.endings, "ending_sera", true}, Case{&r.endings, "ending_choa", true},
                          Case{&r.endings, "ending_night", true}, Case{&r.endings, "ending_normal", true},
                          Case{&r.endings, "ending_hidden", false}, Case{&r.cgs, "cg_choa_smile", true},
                          Case{&r.nights, "night_sera_d1", true}, Case{&r.nights, "night_choa_msg", true}}) {
        const ExploreTarget* t = Find(*c.list, c.key);
        ASSERT_NE(t, nullptr) << c.key;
        EXPECT_EQ(t->reached, c.reached) << c.key;
        // A witness exists exactly when the target was reached: ending_hidden must have an empty
        // one, the other rows a non-empty one.
        EXPECT_EQ(t->witness.empty(), !c.reached) << c.key;
    }
    EXPECT_EQ(r.nodesTotal, 16);
    EXPECT_EQ(r.unreachedNodes, std::vector<std::string>{"ending_hidden"});
    // The hidden ending is never reached, so the search runs to its budget (the shop keeps making states).
    EXPECT_GE(r.seconds, 3.0);
    EXPECT_GT(r.runs, 0);
}

TEST_F(ExplorerTest, ReportsTheSoftLockAndTheLineItsHookHides) {
    const ExploreResult& r = *result;
    // Fatal on a mismatch, because the next line indexes the list and an empty one has no element
    // 0.
    ASSERT_EQ(r.softlocks.size(), 1u);
    EXPECT_EQ(r.softlocks[0].node, "d1_stuck");
    // d1_night was entered, since ending_hidden is the sole unreached node, yet its text was not
    // shown: reaching a node and showing its line are recorded apart.
    EXPECT_EQ(r.unshownText, std::vector<std::string>{"d1_night"});
    EXPECT_TRUE(r.errors.empty());
}

TEST_F(ExplorerTest, EveryWitnessReplaysToItsTargetThroughTheScriptedPlayer) {
    const ExploreResult& r = *result;
    for (const auto* list : {&r.endings, &r.cgs, &r.nights, &r.dates}) {
        for (const auto& t : *list) {
            // An unreached target has an empty witness, on which back() below would be undefined.
            if (!t.reached) continue;
            // The closing state command makes the scripted run print the state line that
            // StateAt(0) reads further down.
            EXPECT_EQ(t.witness.back(), "state") << t.key;
            // The game's own scripted run, as `cubiclove run --headless` plays it.
            std::string script;
            for (const auto& line : t.witness) script += line + "\n";
            const auto play = PlayThrough::PlayScript("explore", script);
            ASSERT_EQ(play.status, 0) << play.err;
            const auto state = play.StateAt(0);
            // Lists are told apart by address. An ending's key is also the name of the node the
            // run must stand on; targets of the other lists are checked through their nodes by
            // ReplayReaches.
            if (list == &r.endings) {
                EXPECT_EQ(state.Text("/node"), t.key) << script;
            }
            EXPECT_TRUE(ReplayReaches(SmallStory().game, t.witness, t.nodes)) << t.key;
        }
    }
    // The soft-lock's witness leaves the game standing on it.
    std::string script;
    // at(0) throws when no soft-lock was found, which fails this case instead of reading outside
    // the list.
    for (const auto& line : r.softlocks.at(0).witness) script += line + "\n";
    EXPECT_EQ(PlayThrough::PlayScript("explore", script).StateAt(0).Text("/node"), "d1_stuck");
}

TEST_F(ExplorerTest, TheJsonReportNamesEveryTargetAndItsWitnessFile) {
    const std::string json = ReportJson(*result, true);
    // The fragments are matched as exact substrings, so the order and spelling of the report's
    // members matter. The reached count is 16 nodes less the one unreached, 15. A witness file is
    // named by kind, underscore and key, so the key ending_sera gives ending_ending_sera.txt.
    for (const char* fragment : {R"("nodes":{"total":16,"reached":15,"unreached":["ending_hidden"]})",
                                 R"({"key":"ending_sera","reached":true,"witness":"ending_ending_sera.txt")",
                                 R"({"key":"ending_hidden","reached":false,"witness":null)",
                                 R"("softlocks":[{"node":"d1_stuck","witness":"softlock_d1_stuck.txt"}])",
                                 R"("unshownText":["d1_night"])"})
        EXPECT_NE(json.find(fragment), std::string::npos) << fragment << "\n" << json;
}

TEST_F(ExplorerTest, AStoryWithoutRecallsHasNoContinuityToReport) {
    EXPECT_TRUE(result->continuity.empty());
    // With nothing found the member is still written, as an empty array.
    EXPECT_NE(ReportJson(*result, true).find(R"("continuity":[])"), std::string::npos);
}

// ── What lines recall ──────────────────────────────────────────────────────

ExploreOptions RecallStory() {
    ExploreOptions o = SmallStory();
    o.game.assets = PlayThrough::Fixtures / "recall";
    return o;
}

TEST(ExplorerContinuity, FindsTheLineThatRecallsALunchTheRunSkippedWithAWitnessThatReplaysToIt) {
    const ExploreResult r = Explore(RecallStory());
    ASSERT_TRUE(r.storyRead);
    // Eating alone reaches 세라's line about the lunch: neither the lunch node nor its flag held. The
    // evening line recalls either lunch and a flag below 2, which every path meets.
    std::vector<std::pair<std::string, std::string>> found;
    // The pairs are compared in order, and the same order numbers the witness files in the report:
    // the first breach at d1_after gets the ending _1, the second _2.
    for (const auto& b : r.continuity) found.emplace_back(b.node, b.recalls);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{{"d1_after", "d1_lunch"},
                                                                       {"d1_after", "lunch_sera>=1"}}));
    for (const auto& b : r.continuity) {
        EXPECT_EQ(b.witness.back(), "state");
        EXPECT_TRUE(ReplayBreaches(RecallStory().game, b)) << b.recalls;
        // Played by `cubiclove run --headless`, the witness stands on the node, on the path without lunch.
        std::string script;
        for (const auto& line : b.witness) script += line + "\n";
        const auto play = PlayThrough::PlayScript("recall", script);
        ASSERT_EQ(play.status, 0) << play.err;
        EXPECT_EQ(play.StateAt(0).Text("/node"), "d1_after") << script;
        // Searches the whole output and not just the state line, so the flag's name turning up
        // anywhere along the way fails the path.
        for (const auto& line : play.lines) EXPECT_EQ(line.find("lunch_sera"), std::string::npos) << line;
    }
    // A witness that takes the lunch does not replay to the breach.
    ExploreBreach other = r.continuity.at(0);
    // The node and the recalled thing stay those of the real breach and only the path changes, so
    // a refusal can be put down to the path.
    other.witness = {"tap", "choose 1", "tap", "state"};
    EXPECT_FALSE(ReplayBreaches(RecallStory().game, other));
    const std::string json = ReportJson(r, true);
    EXPECT_NE(
        json.find(
            R"("continuity":[{"node":"d1_after","recalls":"d1_lunch","witness":"continuity_d1_after_1.txt"},)"
            R"({"node":"d1_after","recalls":"lunch_sera>=1","witness":"continuity_d1_after_2.txt"}])"),
        std::string::npos)
        << json;
}

TEST_F(ExplorerTest, AHiddenEndingNeverReachedLeavesNoMomentWhenAllWere) {
    // A negative value means the moment never came, and the report writes it as null. The stop
    // case below reads zero or more as a time in seconds.
    EXPECT_LT(result->allReachedAt, 0);
    EXPECT_NE(ReportJson(*result, false).find(R"("allReachedAt":null)"), std::string::npos);
}

TEST(ExplorerStop, TheSearchStopsOnceEveryTargetIsReachedAndSaysWhen) {
    // Without lines that recall: it stops at once.
    ExploreOptions plain = SmallStory();
    plain.game.assets = PlayThrough::Fixtures / "purchase";
    // Far above the 10 seconds allowed below, so a search that ran on to its budget after reaching
    // everything would fail.
    plain.budgetSeconds = 60;
    const ExploreResult r = Explore(plain);
    ASSERT_TRUE(r.storyRead);
    ASSERT_GE(r.allReachedAt, 0);
    EXPECT_LT(r.seconds, 10);
    // The report gives the time to three decimals, so 0.5 is looked for as 0.500.
    EXPECT_NE(ReportJson(r, false).find(R"("allReachedAt":)" + fmt::format("{:.3f}", r.allReachedAt)),
              std::string::npos);
    // With them: as long again, for the breaches on rarer paths, then it stops.
    ExploreOptions recalling = RecallStory();
    recalling.budgetSeconds = 60;
    const ExploreResult q = Explore(recalling);
    ASSERT_GE(q.allReachedAt, 0);
    EXPECT_LT(q.seconds, 10);
    // Stopping early must not cost a finding: these are the same two breaches the continuity case
    // names.
    EXPECT_EQ(q.continuity.size(), 2u);
}

// Runs the explore command through the shell and returns its exit status. Standard output and
// standard error go into one file, read back into out once the command has ended, so a case can
// look for a message without knowing its stream.
int RunBinary(const std::string& arguments, std::string& out) {
    // A folder of the call's own: the tests of this file run side by side in separate processes.
    TempFolder folder;
    const auto file = folder / "out.txt";
    const std::string command =
        std::string(CUBICLOVE_BINARY) + " explore " + arguments + " > " + file.string() + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return WEXITSTATUS(status);
}

TEST(ExploreCommand, WritesTheWitnessesAndTheReportAndFailsOnWhatIsRequired) {
    TempFolder temp;
    const auto assets = (PlayThrough::Fixtures / "explore").string();
    std::string out;
    // Under --require-all the hidden ending and the soft-lock fail the run; the files are written all the
    // same.
    EXPECT_EQ(RunBinary("--assets " + assets + " --budget 5 --jobs 2 --require-all --out " +
                            ((temp / "w")).string() + " --json " + ((temp / "r.json")).string(),
                        out),
              1)
        << out;
    EXPECT_TRUE(std::filesystem::exists((temp / "w") / "ending_ending_sera.txt"));
    EXPECT_TRUE(std::filesystem::exists((temp / "w") / "softlock_d1_stuck.txt"));
    EXPECT_TRUE(std::filesystem::exists((temp / "r.json")));
    // The same story and budget without --require-all ends with 0: the hidden ending and the
    // soft-lock are findings, and only the flag turns them into a failure.
    EXPECT_EQ(RunBinary("--assets " + assets + " --budget 5 --jobs 2", out), 0) << out;
}

TEST(ExploreCommand, AContinuityBreachFailsRequireAllAndItsWitnessIsWritten) {
    TempFolder temp;
    const auto assets = (PlayThrough::Fixtures / "recall").string();
    std::string out;
    EXPECT_EQ(
        RunBinary("--assets " + assets + " --budget 5 --jobs 2 --require-all --out " + (temp / "w").string(),
                  out),
        1)
        << out;
    EXPECT_NE(out.find("continuity: d1_after entered without d1_lunch"), std::string::npos) << out;
    // The complaint about replaying must be absent, so that status 1 is not owed to a bad witness.
    EXPECT_EQ(out.find("witness does not replay"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(temp / "w" / "continuity_d1_after_1.txt"));
}

TEST(ExploreCommand, AStoryThatDoesNotLoadOrAnOutThatCannotBeWrittenIsOneErrorAndStatusOne) {
    TempFolder temp;
    std::string out;
    // The folder is still empty at this point, so there is no story to load.
    EXPECT_EQ(RunBinary("--assets " + temp.path.string() + " --budget 1", out), 1);
    EXPECT_NE(out.find("E the story cannot be read"), std::string::npos) << out;

    // A plain file stands where the output path needs a folder, so w cannot be made beneath it
    // whatever rights the test runs with.
    std::ofstream((temp / "file")) << "x";
    const auto assets = (PlayThrough::Fixtures / "explore").string();
    EXPECT_EQ(RunBinary("--assets " + assets + " --budget 1 --out " + ((temp / "file") / "w").string(), out),
              1);
    EXPECT_NE(out.find("E cannot write the witness folder"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists((temp / "file") / "w"));
}

}  // namespace
}  // namespace Cubiclove
