// Saves made on an older version of the story: a node that moved resumes at its replacement, chains of
// moves are followed, and a key neither there nor listed, or a loop of moves, fails as a lost node does.
#include <gtest/gtest.h>

#include <string>

#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

// The save story of SaveScene, with a history of renamed nodes.
constexpr const char* MovedStory = R"({"startNode":"d1","nodeList":[
  {"key":"d1","dayLabel":"DAY 1","text":"첫날 아침","next":"d2"},
  {"key":"d2","dayLabel":"DAY 2","text":"둘째 날","next":"d2b"},
  {"key":"d2b","text":"둘째 날 저녁"}],
  "movedNodes":[{"from":"d2_evening","to":"d2b"},{"from":"d2_night","to":"d2_evening"},
                {"from":"loop_a","to":"loop_b"},{"from":"loop_b","to":"loop_a"},
                {"from":"nowhere","to":"never_was"},{"from":"d1","to":"d2"}]})";

struct MovedCase {
    const char* name;
    const char* saved;
    const char* resumed;  // nullptr: the load fails
};

class SaveManagerMovedNodeTest : public ::testing::TestWithParam<MovedCase> {};

TEST_P(SaveManagerMovedNodeTest, ResumesAtTheReplacementOrFailsAsALostNode) {
    SaveScene t;
    t.SetStory("moved.json", MovedStory);
    t.Start();
    t.At("d1b", "DAY 1", 1);
    const std::string before = t.Snapshot();
    t.Put(1, SaveScene::Record(GetParam().saved, "DAY 2", 2, "moved.json"));
    t.log.Clear();
    const bool loaded = t.saves->Load(1);
    if (!GetParam().resumed) {
        EXPECT_FALSE(loaded);
        EXPECT_EQ(t.Snapshot(), before);
        EXPECT_TRUE(t.log.Has(LogLevel::Error, std::string("[로드] 노드 복원 실패: ") + GetParam().saved));
        return;
    }
    ASSERT_TRUE(loaded) << t.log.Messages().back();
    EXPECT_EQ(t.Node(), GetParam().resumed);
    EXPECT_TRUE(t.log.Has(LogLevel::Info, std::string("[로드] 슬롯 1 — DAY 2 / ") + GetParam().resumed));
    EXPECT_EQ(t.log.Contains("옮겨진 노드"), std::string(GetParam().saved) != GetParam().resumed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveManagerMovedNodeTest,
    ::testing::Values(MovedCase{"StillThere", "d2", "d2"}, MovedCase{"AKeyStillThereIsNotMoved", "d1", "d1"},
                      MovedCase{"Moved", "d2_evening", "d2b"}, MovedCase{"MovedTwice", "d2_night", "d2b"},
                      MovedCase{"NotListed", "d2_gone", nullptr},
                      MovedCase{"MovedNowhere", "nowhere", nullptr}, MovedCase{"ALoop", "loop_a", nullptr}),
    [](const ::testing::TestParamInfo<MovedCase>& p) { return p.param.name; });

}  // namespace
}  // namespace Cubiclove
