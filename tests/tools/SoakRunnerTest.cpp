// The soak in short: random playthroughs of the shipped story all end in an ending, and the soak itself
// tells a story that locks up or writes an error line from one that plays.
#include "tools/SoakRunner.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/TempFolder.hpp"
#include "tools/ExploreGame.hpp"

namespace Cubiclove {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

TEST(SoakRunnerTest, RandomPlaythroughsOfTheShippedStoryAllReachAnEnding) {
    SoakSettings settings;
    settings.assets = CUBICLOVE_ASSETS_DIR;
    settings.runs = Sanitized ? 12 : 36;
    settings.jobs = 6;
    settings.seed = 9100;
    std::ostringstream out;
    const SoakSummary s = RunSoak(settings, out);
    EXPECT_EQ(s.failed, 0) << out.str() << FormatSoakSummary(s);
    EXPECT_EQ(s.runs, settings.runs);
    EXPECT_GT(s.saves, 0);
    EXPECT_GT(s.loads, 0);
    EXPECT_GT(s.failedWrites, 0);
    int ended = 0;
    for (const auto& [ending, count] : s.endings) {
        EXPECT_EQ(ending.rfind("ending_", 0), 0u) << ending;
        ended += count;
    }
    EXPECT_EQ(ended, settings.runs);
    if (!Sanitized) {
        EXPECT_LT(s.rssLastKb - s.rssFirstKb, 4 * 1024) << FormatSoakSummary(s);
    }
}

// These seeds once played 60,000 actions without an end: their player kept quick-loading, loading old
// slots and starting anew. A player goes back only so many times, then plays on to the end.
TEST(SoakRunnerTest, APlayerWhoGoesBackOnlySoOftenComesToAnEnding) {
    SoakSettings settings;
    settings.assets = CUBICLOVE_ASSETS_DIR;
    SharedAssetDecoder decoder;
    for (const std::uint32_t seed : {1121u, 1412u, 1497u, 1759u}) {
        const SoakRunResult r = PlaySoakRun(settings, decoder, seed);
        EXPECT_EQ(r.problem, "") << seed;
        EXPECT_EQ(r.ending.rfind("ending_", 0), 0u) << seed << " " << r.ending;
        EXPECT_GT(r.loads, 0) << seed;
    }
    settings.stepsBack = 0;
    const SoakRunResult onward = PlaySoakRun(settings, decoder, 1121);
    EXPECT_EQ(onward.problem, "");
    EXPECT_EQ(onward.loads, 0);
}

struct BrokenStory {
    const char* name;
    const char* json;
    const char* problem;
};

class SoakDetectsTest : public testing::TestWithParam<BrokenStory> {};

TEST_P(SoakDetectsTest, AStoryThatCannotBeFinished) {
    TempFolder folder;
    folder.Write("Resources/Dialogue/story.json", GetParam().json);
    SoakSettings settings;
    settings.assets = folder.path;
    settings.runs = 2;
    settings.jobs = 2;
    settings.maxActions = 3000;
    settings.stallActions = 200;
    std::ostringstream out;
    const SoakSummary s = RunSoak(settings, out);
    EXPECT_EQ(s.failed, 2);
    EXPECT_NE(out.str().find(GetParam().problem), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Stories, SoakDetectsTest,
    testing::Values(
        BrokenStory{"DeadEnd", R"({"startNode":"a","nodeList":[{"key":"a","text":"여기서 끝","next":""}]})",
                    "soft-lock"},
        BrokenStory{"MissingNode",
                    R"({"startNode":"a","nodeList":[{"key":"a","text":"다음은?","next":"nowhere"}]})",
                    "error line: 노드를 찾을 수 없음: nowhere"},
        BrokenStory{"EndlessLoop",
                    R"({"startNode":"a","nodeList":[{"key":"a","text":"하나","next":"b"},)"
                    R"({"key":"b","text":"둘","next":"a"}]})",
                    "no ending after 3000 actions"}),
    [](const testing::TestParamInfo<BrokenStory>& p) { return p.param.name; });

}  // namespace
}  // namespace Cubiclove
