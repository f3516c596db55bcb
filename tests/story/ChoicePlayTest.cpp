// Played through the real scene: a choice's deltas and money, the branch it leads to, and the ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

using PlayThrough::LogInOrder;
using PlayThrough::PlayScript;

struct ChoiceCase {
    const char* name;
    int choice;
    std::vector<std::string> log;
    std::vector<std::string> absent;
    const char* endingNode;
    const char* endingText;
    int money;
    int seraAffinity;
    int seraDistance;
    int choaAffinity;
    int choaJealousy;
};

class ChoicePlay : public ::testing::TestWithParam<ChoiceCase> {};

// 세라 asks to lunch; the pick is checked on her affinity (20 or more passes) before the final hook
// decides the ending, or the day ends at once on 초아's jealousy.
TEST_P(ChoicePlay, PickBranchAndEnding) {
    const ChoiceCase& c = GetParam();
    const auto play = PlayScript("choices",
                                 "wait 1\n"
                                 "tap\n"
                                 "wait 1\n"
                                 "tap\n"
                                 "state\n"
                                 "choose " +
                                     std::to_string(c.choice) +
                                     "\n"
                                     "wait 1\n"
                                     "tap\n"
                                     "wait 1\n"
                                     "state\n");
    ASSERT_EQ(play.status, 0);

    // The choice needing a ring is left out; the choice node's own line is never typed.
    const auto offer = play.StateAt(0);
    EXPECT_EQ(offer.Text("/node"), "c_pick");
    EXPECT_EQ(offer.Json("/choices"), R"j(["같이 먹자","바쁘다고 한다","초아와 먹는다"])j");
    EXPECT_EQ(offer.Text("/text"), "선배, 점심 같이 해요.");
    EXPECT_FALSE(offer.Bool("/finished"));

    EXPECT_TRUE(LogInOrder(play, c.log));
    for (const auto& line : c.absent) EXPECT_FALSE(play.Has(line)) << line;

    const auto end = play.StateAt(1);
    EXPECT_EQ(end.Text("/node"), c.endingNode);
    EXPECT_EQ(end.Text("/text"), c.endingText);
    EXPECT_TRUE(end.Bool("/finished"));
    EXPECT_EQ(end.Json("/choices"), "[]");
    EXPECT_EQ(end.Int("/money"), c.money);
    EXPECT_EQ(end.Int("/heroines/0/affinity"), c.seraAffinity);
    EXPECT_EQ(end.Int("/heroines/0/distance"), c.seraDistance);
    EXPECT_EQ(end.Int("/heroines/1/affinity"), c.choaAffinity);
    EXPECT_EQ(end.Int("/heroines/1/jealousy"), c.choaJealousy);
    for (const auto& state : play.States()) {
        EXPECT_NE(state.Text("/text"), "이 줄은 보이지 않는다.");
        EXPECT_NE(state.Text("/text"), "결말이 정해지지 않았다.");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Picks, ChoicePlay,
    ::testing::Values(
        ChoiceCase{"LunchWithSera",
                   1,
                   {"I [호감도] 세라 +85 → 85 (약혼)", "I [질투] 초아 +10 → 10/100", "I [거리감] 세라 → 2",
                    "I [분기] 호감도 세라=85 (필요 20) → 통과", "W 알 수 없는 훅: dance",
                    "I [엔딩] 최종 판정: good_sera (세라 85, 커플링 없음)"},
                   {},
                   "ending_good_sera",
                   "세라와 함께하는 미래.",
                   288000,
                   85,
                   2,
                   0,
                   10},
        // Its first delta has no heroine id and is skipped; the next one still applies.
        ChoiceCase{"TooBusy",
                   2,
                   {"I [호감도] 세라 -5 → -5 (서먹)", "I [분기] 호감도 세라=-5 (필요 20) → 실패",
                    "I [엔딩] 최종 판정: normal (세라 -5 / 초아 0)"},
                   {"W 알 수 없는 훅: dance"},
                   "ending_normal",
                   "평범한 나날이 이어졌다.",
                   300000,
                   -5,
                   0,
                   0,
                   0},
        ChoiceCase{"LunchWithChoa",
                   3,
                   {"I [질투] 초아 +100 → 100/100", "I [질투 페널티] 초아 호감도 -3 → -3",
                    "I [엔딩] 조기 배드 확정: bad_scandal (초아 질투 100)"},
                   {"I [분기] 호감도 세라=0 (필요 20) → 실패"},
                   "ending_bad_scandal",
                   "사내에 소문이 퍼졌다.",
                   300000,
                   0,
                   0,
                   -3,
                   100}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace Cubiclove
