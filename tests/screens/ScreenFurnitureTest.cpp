// The screen around the story: the day card, the screen fade under the dialogue box, face overlays and the
// touch hint that follow the heroine's picture, and the toasts and hearts of feedback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/ShopManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "screens/DayCard.hpp"
#include "screens/FeedbackToasts.hpp"
#include "screens/ScreenButtons.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"
#include "support/GameScreen.hpp"

namespace Cubiclove {
namespace {

const std::filesystem::path TouchFixture = std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "plays" / "touch";

class ScreenFurniture : public ::testing::Test {
protected:
    std::string Node() const { return DialogueManager::Instance()->CurrentNodeKey(); }
    // Every object, inactive ones included, in drawing order: parents before children, siblings in order.
    std::vector<GameObject*> All() {
        std::vector<GameObject*> all;
        std::vector<GameObject*> stack{&game.GetScene().Canvas()};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            all.push_back(o);
            for (std::size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
        }
        return all;
    }
    int DrawIndex(const GameObject* object) {
        const auto all = All();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == object) return static_cast<int>(i);
        return -1;
    }
    GameObject* Named(const std::string& name) {
        for (GameObject* o : All())
            if (o->Name() == name) return o;
        return nullptr;
    }
    GameScreen game{TouchFixture};
};

struct WeekdayCase {
    const char* label;
    const char* line;
    const char* weekday;
};

class DayCardWeekday : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(DayCardWeekday, ComesFromTheLabelElseFromTheDaysFirstLine) {
    EXPECT_EQ(DayCard::WeekdayOf(GetParam().label, GetParam().line), GetParam().weekday);
}

INSTANTIATE_TEST_SUITE_P(Cases, DayCardWeekday,
                         ::testing::Values(WeekdayCase{"DAY 3 (수요일)", "금요일 아침.", "수요일"},
                                           WeekdayCase{"DAY 3", "금요일 아침, 토요일 약속.", "금요일"},
                                           WeekdayCase{"DAY 3", "아침이다.", ""}, WeekdayCase{"", "", ""}));

TEST_F(ScreenFurniture, TheDayCardComesWithANewDayTakesNoInputAndGoesWithTheTapThatAdvances) {
    game.Play("wait 0.5\n");
    DayCard* card = game.refs.dayCard;
    ASSERT_TRUE(card->Showing());
    EXPECT_EQ(card->dayText->GetText(), "DAY 1");
    EXPECT_EQ(card->weekdayText->GetText(), "월요일");
    EXPECT_EQ(Node(), "t_start");

    // It lies over the pictures and under the dialogue box, and a tap on the picture area reaches the story.
    EXPECT_GT(DrawIndex(card->root), DrawIndex(game.refs.characterObject));
    EXPECT_LT(DrawIndex(card->root), DrawIndex(game.refs.dialogueBox));
    game.Play("tap 540 700\n");
    EXPECT_EQ(Node(), "t_sera");
    game.Play("wait 0.3\n");
    EXPECT_FALSE(card->Showing());

    // Left alone, a card holds and fades away by itself; the same label again brings no card.
    game.Play("wait 2\ntap\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 0.5\n");
    ASSERT_EQ(Node(), "t_d2");
    EXPECT_TRUE(card->Showing());
    EXPECT_EQ(card->weekdayText->GetText(), "화요일");
    game.Play("wait 3\n");
    EXPECT_FALSE(card->Showing());
}

TEST_F(ScreenFurniture, TheScreenFadeDarkensThePicturesAndLeavesTheLineReadable) {
    GameObject* fade = Named("Fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(DrawIndex(fade), DrawIndex(game.refs.characterObject));
    EXPECT_GT(DrawIndex(fade), DrawIndex(Named("CG")));
    EXPECT_LT(DrawIndex(fade), DrawIndex(game.refs.dialogueBox));
    game.Play("wait 2\ntap\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\nwait 1\n");
    ASSERT_EQ(Node(), "t_d2");
    ASSERT_TRUE(fade->ActiveInHierarchy());
    EXPECT_GT(fade->GetComponent<Image>()->Colour().a, 0.99f);
    EXPECT_EQ(game.refs.dialogueText->GetText().empty(), false);
}

TEST_F(ScreenFurniture, FaceOverlaysAndTheHintShowOnlyWithTheHeroinesPictureAndFadeWithIt) {
    // Before anyone speaks: neither the overlays nor the hint.
    game.Play("wait 0.5\n");
    EXPECT_FALSE(game.refs.faceParts->ActiveSelf());
    EXPECT_FALSE(game.refs.touchHintGate->ActiveSelf());

    // While her picture fades in, the overlays fade with it.
    game.Play("tap\nframes 6\n");
    ASSERT_EQ(Node(), "t_sera");
    const float alpha = game.refs.characterImage->Colour().a;
    ASSERT_GT(alpha, 0.0f);
    ASSERT_LT(alpha, 1.0f);
    EXPECT_TRUE(game.refs.faceParts->ActiveSelf());
    std::vector<Image*> overlays;
    game.refs.faceParts->GetComponentsInChildren(overlays);
    ASSERT_FALSE(overlays.empty());
    for (const Image* o : overlays) EXPECT_FLOAT_EQ(o->Colour().a, alpha);
    game.Play("wait 1\n");
    EXPECT_TRUE(game.refs.touchHintGate->ActiveSelf());

    // Once she is hidden, both go with her in the same frame.
    game.Play("tap\nwait 1\ntap\nwait 1\ntap\nwait 1\ntap\n");
    ASSERT_EQ(Node(), "t_away");
    EXPECT_FALSE(game.refs.faceParts->ActiveSelf());
    EXPECT_FALSE(game.refs.touchHintGate->ActiveSelf());
}

TEST_F(ScreenFurniture, PurchasesGiftsPaydaysAndAffinityShowAsToastsAndHeartsOffTheButtons) {
    FeedbackToasts* feedback = game.refs.feedback;
    game.Play("wait 1\n");
    EXPECT_EQ(feedback->ToastText(), "") << "a new game is no news";

    game.Play("tap\nwait 1.5\nkey Escape\noption 상점\noption #1\nframes 3\n");
    EXPECT_EQ(feedback->ToastText(), "캔커피 구입  −₩1,500");
    const Rectangle toast = feedback->toast->Rect().WorldRect();
    for (const ScreenButton& b : ReachableButtons(game.GetScene())) {
        const bool apart = toast.x + toast.width <= b.hit.x || b.hit.x + b.hit.width <= toast.x ||
                           toast.y + toast.height <= b.hit.y || b.hit.y + b.hit.height <= toast.y;
        EXPECT_TRUE(apart) << "the toast covers " << b.label;
    }
    const Rectangle box = game.refs.dialogueBox->Rect().WorldRect();
    EXPECT_TRUE(toast.y + toast.height <= box.y || box.y + box.height <= toast.y)
        << "the toast lies over the dialogue box's lines";
    // It takes no tap: the shop's options under the screen still work.
    game.Play("option 돌아가기\noption 선물하기\noption #1\noption 세라\nframes 3\n");
    EXPECT_EQ(feedback->FloatText(0), "♥ +1");
    game.Play("wait 2\n");
    EXPECT_EQ(feedback->ToastText(), "세라에게 캔커피 선물");
    game.Play("option 돌아가기\noption 돌아가기\n");

    // Her touch costs two hearts, shown by her name.
    game.Play("wait 2\ntouch body\nframes 3\n");
    EXPECT_EQ(feedback->FloatText(0), "♥ −2");
    EXPECT_EQ(feedback->FloatText(1), "");

    game.Play("wait 3\ntap\nwait 1\ntap\nwait 1\ntap\nframes 3\n");
    ASSERT_EQ(Node(), "t_pay");
    EXPECT_EQ(feedback->ToastText(), "월급날  +₩400,000");
    EXPECT_EQ(game.Said(), "");
}

}  // namespace
}  // namespace Cubiclove
