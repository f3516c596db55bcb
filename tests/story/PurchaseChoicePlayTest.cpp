// A choice that buys what cannot be bought now is offered disabled: a tap on it does nothing, the choices
// beside it still work; when every choice on offer is such, it stays open and the story's lines answer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <simdjson.h>

#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

using PlayThrough::PlayScript;

// The enabled flag of the button with this label in a state line, as "true" or "false"; "" if none.
std::string EnabledOf(const PlayThrough::State& state, const std::string& label) {
    simdjson::dom::parser parser;
    simdjson::dom::array buttons;
    if (parser.parse(state.Json("/buttons")).get(buttons)) return "";
    for (simdjson::dom::element b : buttons) {
        std::string_view text;
        bool enabled = false;
        if (!b["label"].get(text) && text == label && !b["enabled"].get(enabled))
            return enabled ? "true" : "false";
    }
    return "";
}

TEST(PurchaseChoice, TheRingOutOfReachIsOfferedDisabledAndATapOnItDoesNothing) {
    const auto play = PlayScript("purchase",
                                 "tap\ntap\nstate\n"
                                 "choose 1\nstate\n"
                                 "choose 2\nstate\n");
    ASSERT_EQ(play.status, 0) << play.err;
    const auto offer = play.StateAt(0);
    ASSERT_EQ(offer.Text("/node"), "p_pick");
    // Still shown, so the player sees it is there; dimmed and out of reach.
    EXPECT_EQ(offer.Json("/choices"),
              R"j(["커플링을 산다 (450,000원)","캔커피를 뽑는다 (1,500원)","지나친다"])j");
    EXPECT_EQ(EnabledOf(offer, "커플링을 산다 (450,000원)"), "false");
    EXPECT_EQ(EnabledOf(offer, "캔커피를 뽑는다 (1,500원)"), "true");
    EXPECT_EQ(EnabledOf(offer, "지나친다"), "true");

    const auto tapped = play.StateAt(1);
    EXPECT_EQ(tapped.Text("/node"), "p_pick");
    EXPECT_EQ(tapped.Int("/money"), offer.Int("/money"));
    EXPECT_FALSE(play.Has("I [상점] 구매 불가: ring"));

    const auto coffee = play.StateAt(2);
    EXPECT_EQ(coffee.Text("/node"), "p_coffee");
    EXPECT_EQ(coffee.Int("/money"), offer.Int("/money") - 1500);
}

TEST(PurchaseChoice, WhenNothingOnOfferCanBeBoughtTheChoiceStaysOpenAndTheStoryAnswers) {
    const auto play = PlayScript("purchase",
                                 "tap\ntap\nchoose 3\ntap\ntap\nstate\n"
                                 "choose 1\ntap\nstate\n");
    ASSERT_EQ(play.status, 0) << play.err;
    const auto only = play.StateAt(0);
    ASSERT_EQ(only.Text("/node"), "p_only");
    EXPECT_EQ(EnabledOf(only, "그래도 커플링을 산다 (450,000원)"), "true");
    EXPECT_TRUE(play.Has("I [상점] 구매 불가: ring"));
    const auto answered = play.StateAt(1);
    EXPECT_EQ(answered.Text("/node"), "p_no");
    EXPECT_EQ(answered.Text("/text"), "점원이 고개를 저었다. 아직 살 수 없다.");
}

}  // namespace
}  // namespace Cubiclove
