// Boot with a story file that does not read: the player is told, and saves can still be loaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RecordJson.hpp"
#include "platform/ui/Text.hpp"
#include "support/PlayScene.hpp"

namespace Cubiclove {
namespace {

// Boots the game with a main story that is absent, empty, cut short or of the wrong JSON shape,
// next to a second story that reads. The fixture fills the resources in its constructor, and each
// test calls Start itself, so a save can be placed first. Without a save only the message appears;
// with one, the title opens over it.
class UnreadableStoryBootTest : public ::testing::TestWithParam<const char*> {
protected:
    UnreadableStoryBootTest() {
        t.resources.texts.clear();
        t.resources.AddClip("SE/se_click");
        // "missing" is a marker that adds no file, while "" adds an empty one.
        if (std::string(GetParam()) != "missing") t.SetStory("story.json", GetParam());
        t.SetStory("chapter2.json", TwoDayStory);
    }
    PlayScene t;
};

TEST_P(UnreadableStoryBootTest, SaysSoOnScreenAndInTheLogNamingTheFile) {
    t.Start();
    EXPECT_EQ(t.Shown(), "스토리 파일을 읽을 수 없습니다 (story.json)");
    EXPECT_TRUE(t.log.Has(LogLevel::Error,
                          "[GameManager] 스토리 파일을 읽지 못해 새 게임을 시작할 수 없음: story.json"));
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "GameManager: 스토리 또는 DialogueManager 참조 없음"));
    EXPECT_FALSE(t.MenuOpen());  // no save: nothing to offer
    EXPECT_EQ(t.Node(), "");
}

TEST_P(UnreadableStoryBootTest, StillOffersTheTitleWhenASaveExistsAndTheSaveLoads) {
    SaveManager::SaveData data;
    data.storyId = "chapter2.json";
    data.nodeKey = "d2";
    data.dayLabel = "DAY 2";
    data.day = 2;
    data.savedAt = "01/02 03:04";
    t.prefs.SetString(SaveManager::Key(1), WriteRecord(data));
    t.Start();
    EXPECT_EQ(t.Shown(), "스토리 파일을 읽을 수 없습니다 (story.json)");
    ASSERT_TRUE(t.MenuOpen());
    EXPECT_EQ(t.menu->Title(), "칸막이 사이");
    // Continue and quit work, but a new game needs the unreadable story.
    EXPECT_EQ(MenuEnabled(*t.menu), (std::vector<bool>{true, false, true}));
    t.TapOption("이어하기");
    t.TapOption("슬롯 1 — DAY 2  (01/02 03:04)");
    EXPECT_FALSE(t.MenuOpen());
    EXPECT_EQ(t.Node(), "d2");
}

INSTANTIATE_TEST_SUITE_P(Stories, UnreadableStoryBootTest,
                         ::testing::Values("missing", "", "{\"nodeList\":[", "[1]"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             // Test names allow no braces or empty text, so the index names each
                             // case.
                             return std::to_string(p.index);
                         });

}  // namespace
}  // namespace Cubiclove
