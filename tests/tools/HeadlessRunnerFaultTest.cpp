// Scripted runs given bad options: frame steps that cannot run, a missing assets folder, the first state.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/TempFolder.hpp"
#include "tools/HeadlessRunner.hpp"

namespace Cubiclove {
namespace {

// Drives the headless runner at the edges of its options, in process and as the built command, and
// checks the exit status and what lands on each stream. Play calls RunHeadless on string streams,
// while Command starts the binary through the shell; both give a RunOutput, so one case can hold
// the two to the same rule. The frame step cases do so for each bad value, and the others use Play
// alone with the fixture, a missing or empty folder, or a small story written on the spot.
const std::filesystem::path Fixture = std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "headless";

struct RunOutput {
    // Stays -1 when the command could not be started, and Command sets it again when the process
    // did not exit normally, so neither passes for a real status.
    int status = -1;
    std::string out;
    std::string err;
};

// Takes the options by value because it sets the clock itself, whatever the caller put there.
RunOutput Play(const std::string& script, HeadlessOptions options) {
    options.now = LocalTime{2026, 12, 24, 9, 30};
    std::istringstream in(script);
    std::ostringstream out, err;
    RunOutput r;
    r.status = RunHeadless(options, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// The built command with these arguments and this script on its standard input.
RunOutput Command(const std::string& args, const std::string& script) {
    TempFolder folder;
    const auto in = folder.Write("script.txt", script);
    const auto errFile = folder / "stderr.txt";
    // Only standard output comes through the pipe; standard error goes to a file so that the two
    // can be checked apart. The paths are quoted here, but args goes in as given, so callers quote
    // their own.
    const std::string command = std::string("'") + CUBICLOVE_BINARY + "' " + args + " <'" + in.string() +
                                "' 2>'" + errFile.string() + "'";
    RunOutput r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    // Waits for the command to end, so its error file is complete before it is read below.
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return r;
}

class FrameStepTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameStepTest, ThatCannotRunIsACommandLineErrorOfTheCommandAndOfTheRunner) {
    const RunOutput command =
        Command("run --headless --assets '" + Fixture.string() + "' --dt " + GetParam(), "wait 1\n");
    EXPECT_EQ(command.status, 2) << command.out;
    EXPECT_NE(command.err.find("--dt"), std::string::npos) << command.err;
    EXPECT_TRUE(command.out.empty()) << command.out;

    HeadlessOptions options;
    options.assets = Fixture;
    // strtod also reads nan and inf, so the runner gets true non-finite values.
    options.dt = std::strtod(GetParam(), nullptr);
    const RunOutput runner = Play("wait 1\n", options);
    EXPECT_EQ(runner.status, 2);
    EXPECT_NE(runner.err.find("--dt"), std::string::npos) << runner.err;
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameStepTest,
                         ::testing::Values("nan", "inf", "1e-300", "0.00001", "0", "-0.1"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Google Test allows no dots or minus signs in test names, so the
                             // index stands in for a value such as -0.1.
                             return std::to_string(p.index);
                         });

TEST(FrameStepTest, TheSmallestStepStillRunsAWait) {
    HeadlessOptions options;
    options.assets = Fixture;
    // The bound is inclusive: this step runs, while 0.00001 in the list above is refused.
    options.dt = MinFrameStep;
    const RunOutput r = Play("wait 0.5\nstate\n", options);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("S {"), std::string::npos);
}

TEST(HeadlessAssets, AMissingAssetsFolderIsNamedAndTheRunGoesOn) {
    HeadlessOptions options;
    options.assets = "/nonexistent/cubiclove-assets";
    const RunOutput r = Play("tap\nstate\n", options);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("E [게임] 에셋 폴더가 없음: /nonexistent/cubiclove-assets\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("S {"), std::string::npos);

    TempFolder empty;
    options.assets = empty.path;
    const RunOutput without = Play("state\n", options);
    EXPECT_NE(without.out.find("E [게임] 에셋 폴더에 Resources 폴더가 없음: " + empty.path.string()),
              std::string::npos)
        << without.out;
}

TEST(HeadlessStateLine, MusicIsTheEmptyTextBeforeAnyTrack) {
    // A story whose first node names no background asks for no music.
    TempFolder folder;
    // Node b does have a background, but the script never taps, so the run still stands on a.
    folder.Write("Resources/Dialogue/story.json",
                 R"({"startNode":"a","nodeList":[{"key":"a","text":"배경 없는 첫 줄","next":"b"},)"
                 R"({"key":"b","background":"office","text":"사무실"}]})");
    HeadlessOptions options;
    options.assets = folder.path;
    const RunOutput r = Play("state\n", options);
    EXPECT_NE(r.out.find(R"("bgm":"")"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace Cubiclove
