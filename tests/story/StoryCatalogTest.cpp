// What counts as an ending: the first node of each, whether the ending goes on by its next, a choice or a
// branch; the shipped story's endings are the game's eleven.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/RecordJson.hpp"
#include "state/EndingManager.hpp"
#include "story/StoryCatalog.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

DialogueNode Node(std::string key, std::string next) {
    DialogueNode node;
    node.key = std::move(key);
    node.text = "줄";
    node.next = std::move(next);
    return node;
}

TEST(StoryCatalogEndings, AnEndingIsAnEndingNodeThatNoOtherEndingNodeLeadsTo) {
    StoryData story;
    story.startNode = "d1";
    story.nodeList.push_back(Node("d1", "d1_pick"));
    DialogueNode pick = Node("d1_pick", "");
    for (const char* to : {"ending_normal", "ending_secret", "ending_ask", "ending_check"}) {
        Choice c;
        c.text = to;
        c.next = to;
        pick.choices.push_back(c);
    }
    story.nodeList.push_back(pick);
    // By next.
    story.nodeList.push_back(Node("ending_normal", "ending_normal_02"));
    story.nodeList.push_back(Node("ending_normal_02", ""));
    // A story's own ending, reached by a choice of the main story: an ending all the same.
    story.nodeList.push_back(Node("ending_secret", ""));
    // By a choice of the ending.
    DialogueNode ask = Node("ending_ask", "");
    for (const char* to : {"ending_ask_yes", "ending_ask_no"}) {
        Choice c;
        c.text = to;
        c.next = to;
        ask.choices.push_back(c);
    }
    story.nodeList.push_back(ask);
    story.nodeList.push_back(Node("ending_ask_yes", ""));
    story.nodeList.push_back(Node("ending_ask_no", ""));
    // By a branch outcome.
    DialogueNode check = Node("ending_check", "");
    check.flagCheck = "route";
    check.flagMin = 1;
    check.nextIfPass = "ending_check_pass";
    check.nextIfFail = "ending_check_fail";
    story.nodeList.push_back(check);
    story.nodeList.push_back(Node("ending_check_pass", ""));
    story.nodeList.push_back(Node("ending_check_fail", ""));
    const auto parsed = StoryLoader::Parse(WriteRecord(story), "endings.json");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(StoryCatalog::EndingKeys(*parsed),
              (std::vector<std::string>{"ending_normal", "ending_secret", "ending_ask", "ending_check"}));
}

TEST(StoryCatalogEndings, TheShippedStoryHasTheGamesElevenEndings) {
    std::ifstream in(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources" / "Dialogue" / "story.json",
                     std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto story = StoryLoader::Parse(text, "story.json");
    ASSERT_TRUE(story);
    auto endings = StoryCatalog::EndingKeys(*story);
    std::vector<std::string> game;
    for (const auto& key : EndingManager::Keys()) game.push_back(EndingManager::NodePrefix + key);
    std::sort(endings.begin(), endings.end());
    std::sort(game.begin(), game.end());
    EXPECT_EQ(endings, game);
}

}  // namespace
}  // namespace Cubiclove
