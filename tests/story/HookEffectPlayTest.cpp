// What each state-changing hook does, played through the runner: a story of hook nodes entered one after
// the other, then the state line read where the hooks leave it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/RecordJson.hpp"
#include "platform/TempFolder.hpp"
#include "story/StoryData.hpp"
#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

// Plays a small generated story for each row of a table through the headless runner and compares
// parts of the printed state with expected JSON. A row lists hooks, and StoryOf chains them as
// nodes between a first and a last line and writes the story out as text. The test body puts that
// text in a temporary assets folder, runs a fixed script of two taps and a state request, and
// keeps the last state line. It then looks up each JSON pointer of the row in that line. Hooks
// take effect in row order, so a row that gives an item has to buy it first.
struct Hook {
    const char* name;
    const char* arg;
};

// The expected values are compared as text, not as parsed JSON, so a string must carry its own
// quotes and an object its exact member order. The title becomes part of the test's name.
struct HookCase {
    const char* title;
    std::vector<Hook> hooks;  // entered in this order
    // State line members (JSON pointers) and their values as compact JSON.
    std::vector<std::pair<const char*, const char*>> expect;
};

// "시작", the hook nodes (no text: crossed at once), then "끝". Two taps reach the end: one completes
// the first line, one goes on.
std::string StoryOf(const std::vector<Hook>& hooks) {
    StoryData story;
    story.startNode = "start";
    DialogueNode start;
    start.key = "start";
    start.text = "시작";
    // Without hooks the first line leads straight to "end", which gives the NothingRun row its
    // untouched starting state.
    start.next = hooks.empty() ? "end" : "h0";
    story.nodeList.push_back(start);
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        DialogueNode node;
        node.key = "h" + std::to_string(i);
        node.hook = hooks[i].name;
        node.hookArg = hooks[i].arg;
        // Two hooks make start, h0, h1, end: for i = 0 the next is "h1", for i = 1 there is no
        // further hook and the next is "end".
        node.next = i + 1 < hooks.size() ? "h" + std::to_string(i + 1) : "end";
        story.nodeList.push_back(node);
    }
    DialogueNode end;
    end.key = "end";
    end.text = "끝";
    story.nodeList.push_back(end);
    // No next in this story names this node. It is here for the "ending" hook, whose row expects
    // the run to finish on it.
    DialogueNode normal;
    normal.key = "ending_normal";
    normal.text = "평범한 날들.";
    story.nodeList.push_back(normal);
    return WriteRecord(story);
}

class HookEffect : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookEffect, LeavesTheStateItSays) {
    const HookCase& c = GetParam();
    TempFolder folder;
    folder.Write("Resources/Dialogue/story.json", StoryOf(c.hooks));
    HeadlessOptions options;
    options.assets = folder.path;
    options.now = PlayThrough::Now;
    std::istringstream script("tap\ntap\nstate\n");
    std::ostringstream out, err;
    // A run that fails stops the test here with the runner's error output, before its state is
    // looked at.
    ASSERT_EQ(RunHeadless(options, script, out, err), 0) << err.str();
    std::string stateLine, all = out.str();
    // Each line that starts with "S " overwrites the one before, so the last state printed is the
    // one kept, without its two-character prefix.
    std::istringstream lines(all);
    for (std::string l; std::getline(lines, l);)
        if (l.rfind("S ", 0) == 0) stateLine = l.substr(2);
    // Without a state line there is nothing to look pointers up in; the whole output is shown
    // instead.
    ASSERT_FALSE(stateLine.empty()) << all;
    const PlayThrough::State state(stateLine);
    for (const auto& [pointer, value] : c.expect)
        EXPECT_EQ(state.Json(pointer), value) << pointer << "\n" << all;
}

// 초아 is the second heroine; the run starts with 300,000 won and a cap of 100.
const HookCase Cases[] = {
    {"NothingRun",
     {},
     {{"/jealousyMultiplier", "1"}, {"/heroines/1/jealousyCap", "100"}, {"/money", "300000"}}},
    {"RumorMakesJealousyGrowHalfAgain", {{"rumor", ""}}, {{"/jealousyMultiplier", "1.5"}}},
    {"FreezeJealousy", {{"freezeJealousy", ""}}, {{"/jealousyFrozen", "true"}}},
    {"LowerTheCapBy20",
     {{"lowerJealousyCap", "20"}},
     {{"/heroines/1/jealousyCap", "80"}, {"/heroines/0/jealousyCap", "100"}}},
    {"LowerTheCapByDefault", {{"lowerJealousyCap", ""}}, {{"/heroines/1/jealousyCap", "85"}}},
    {"LowerTheCapByAWord", {{"lowerJealousyCap", "abc"}}, {{"/heroines/1/jealousyCap", "85"}}},
    {"LowerTheCapByZero", {{"lowerJealousyCap", "0"}}, {{"/heroines/1/jealousyCap", "85"}}},
    {"LowerTheCapByMinusFive", {{"lowerJealousyCap", "-5"}}, {{"/heroines/1/jealousyCap", "85"}}},
    {"FlagBareName", {{"flag", "met"}}, {{"/flags", R"([{"key":"met","value":1}])"}}},
    {"FlagWithValue", {{"flag", "route:2"}}, {{"/flags", R"([{"key":"route","value":2}])"}}},
    {"FlagValueNotANumber", {{"flag", "route:abc"}}, {{"/flags", R"([{"key":"route","value":1}])"}}},
    {"FlagValueWithASpace", {{"flag", "route: 7"}}, {{"/flags", R"([{"key":"route","value":7}])"}}},
    {"FlagWithoutName", {{"flag", ":5"}}, {{"/flags", "[]"}}},
    {"FlagSetTwiceKeepsItsPlace",
     {{"flag", "a"}, {"flag", "b:3"}, {"flag", "a:2"}},
     {{"/flags", R"([{"key":"a","value":2},{"key":"b","value":3}])"}}},
    {"Payday", {{"payday", ""}}, {{"/money", "700000"}}},
    {"BuyCoffee", {{"buy", "coffee"}}, {{"/money", "298500"}, {"/items/0", R"({"id":"coffee","count":1})"}}},
    {"BuyAndGiveCoffee",
     {{"buy", "coffee"}, {"give", "coffee:세라"}},
     {{"/items/0", R"({"id":"coffee","count":0})"}, {"/heroines/0/affinity", "1"}}},
    {"GiveWithoutAHeroineGivesNothing",
     {{"buy", "coffee"}, {"give", "coffee"}},
     {{"/items/0", R"({"id":"coffee","count":1})"}, {"/heroines/0/affinity", "0"}}},
    {"AHookInAnotherCaseIsNoHook", {{"Buy", "coffee"}}, {{"/money", "300000"}, {"/items", "[]"}}},
    {"TheFinalEvaluation", {{"ending", ""}}, {{"/node", R"("ending_normal")"}, {"/finished", "true"}}},
};

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// a new row's title must be both.
INSTANTIATE_TEST_SUITE_P(Hooks, HookEffect, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HookCase>& c) {
                             return std::string(c.param.title);
                         });

}  // namespace
}  // namespace Cubiclove
