// What counts as an ending: the first node of each, whether the ending goes on by its next, a choice or a
// branch; the shipped story's endings are the game's eleven.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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

namespace Cubiclove {
namespace {

// An ending's name is its title line wherever its run has it, before a last word or down a branch; the
// story's own name for it wins; an ending with neither is named by its key.
TEST(StoryCatalogEndings, AnEndingIsNamedByItsTitleLineOrTheStorysNameForIt) {
    StoryData story;
    story.startNode = "d1";
    story.nodeList.push_back(Node("d1", "ending_lift"));
    // The title, then a last word after it.
    story.nodeList.push_back(Node("ending_lift", "ending_lift_fin"));
    DialogueNode fin = Node("ending_lift_fin", "ending_lift_after");
    fin.text = "— GOOD END · 엘리베이터 —";
    story.nodeList.push_back(fin);
    story.nodeList.push_back(Node("ending_lift_after", ""));
    // The title down one way of a branch.
    DialogueNode check = Node("ending_fork", "");
    check.flagCheck = "route";
    check.flagMin = 1;
    check.nextIfPass = "ending_fork_a";
    check.nextIfFail = "ending_fork_b";
    story.nodeList.push_back(check);
    story.nodeList.push_back(Node("ending_fork_a", ""));
    DialogueNode b = Node("ending_fork_b", "");
    b.text = "— BAD END · 갈림길 —";
    story.nodeList.push_back(b);
    story.nodeList.push_back(Node("ending_named", ""));
    story.nodeList.push_back(Node("ending_bare", ""));
    story.nodeList.back().text.clear();
    story.endingHints.push_back({"ending_named", "어딘가에서.", "NORMAL END · 이름 붙은 결말"});
    const auto parsed = StoryLoader::Parse(WriteRecord(story), "names.json");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(StoryCatalog::EndingName(*parsed, "ending_lift"), "GOOD END · 엘리베이터");
    EXPECT_EQ(StoryCatalog::EndingName(*parsed, "ending_fork"), "BAD END · 갈림길");
    EXPECT_EQ(StoryCatalog::EndingName(*parsed, "ending_named"), "NORMAL END · 이름 붙은 결말");
    EXPECT_EQ(StoryCatalog::EndingName(*parsed, "ending_bare"), "ending_bare");
}

// Every ending of the shipped story has a hint and a name of the form "… END · …", never its key or a line.
TEST(StoryCatalogEndings, EveryShippedEndingHasAHintAndANameOfItsOwn) {
    std::ifstream in(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources" / "Dialogue" / "story.json",
                     std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto story = StoryLoader::Parse(text, "story.json");
    ASSERT_TRUE(story);
    std::set<std::string> names;
    for (const std::string& key : StoryCatalog::EndingKeys(*story)) {
        EXPECT_FALSE(StoryCatalog::EndingHint(*story, key).empty()) << key;
        const std::string name = StoryCatalog::EndingName(*story, key);
        EXPECT_NE(name.find(" END · "), std::string::npos) << key << ": " << name;
        EXPECT_TRUE(names.insert(name).second) << "two endings named " << name;
    }
}

struct SceneCase {
    const char* key;
    StoryCatalog::Scene::Kind kind;
    const char* heroine;
    const char* place;
    int day;
};

TEST(StoryCatalogScenes, DateAndNightScenesAreToldByTheirKeys) {
    using K = StoryCatalog::Scene::Kind;
    const SceneCase cases[] = {
        {"date_sera_cafe", K::Date, "세라", "cafe", 0}, {"date_choa_travel", K::Date, "초아", "travel", 0},
        {"date_sera_cafe_v0", K::None, "", "", 0},      {"date_alone", K::None, "", "", 0},
        {"night_choa_d12", K::Night, "초아", "", 12},   {"night_sera_msg", K::Night, "세라", "", 0},
        {"night_sera_d1_end", K::None, "", "", 0},      {"night_sera_d0", K::None, "", "", 0},
        {"night_sera_dx", K::None, "", "", 0},          {"d9_msg", K::None, "", "", 0},
    };
    for (const SceneCase& c : cases) {
        const auto s = StoryCatalog::SceneOf(c.key);
        EXPECT_EQ(s.kind, c.kind) << c.key;
        EXPECT_EQ(s.heroine, c.heroine) << c.key;
        EXPECT_EQ(s.place, c.place) << c.key;
        EXPECT_EQ(s.day, c.day) << c.key;
    }
}

}  // namespace
}  // namespace Cubiclove
