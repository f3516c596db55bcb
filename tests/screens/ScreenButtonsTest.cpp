// Thumb-sized targets: on every view that has buttons, each reachable button is at least 132 x 132 (44 px
// of a phone held upright), at least 24 from the next, all inside the safe area; and the state line
// reports them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuPanel.hpp"
#include "platform/ui/ScrollView.hpp"
#include "screens/SceneLook.hpp"
#include "screens/ScreenButtons.hpp"
#include "story/DialogueManager.hpp"
#include "support/GameScreen.hpp"
#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

constexpr float Target = 132.0f;
constexpr float Apart = 24.0f;
// Nothing to reach in the top or bottom 4 % of the screen's height.
constexpr float SafeBottom = 1920.0f * 0.04f;
constexpr float SafeTop = 1920.0f - SafeBottom;
constexpr float Slack = 0.01f;

std::string Describe(const ScreenButton& b) {
    return "\"" + b.label + "\" at " + std::to_string(b.hit.x) + "," + std::to_string(b.hit.y) + " size " +
           std::to_string(b.hit.width) + "x" + std::to_string(b.hit.height);
}

::testing::AssertionResult ThumbSized(const std::vector<ScreenButton>& buttons, const std::string& view) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Rectangle& r = buttons[i].hit;
        if (r.width + Slack < Target || r.height + Slack < Target)
            return ::testing::AssertionFailure() << view << ": too small: " << Describe(buttons[i]);
        if (r.y + Slack < SafeBottom || r.y + r.height > SafeTop + Slack || r.x < -Slack ||
            r.x + r.width > 1080.0f + Slack)
            return ::testing::AssertionFailure()
                   << view << ": outside the safe area: " << Describe(buttons[i]);
        for (std::size_t k = i + 1; k < buttons.size(); ++k) {
            const Rectangle& o = buttons[k].hit;
            const bool apart = r.x + r.width + Apart <= o.x + Slack || o.x + o.width + Apart <= r.x + Slack ||
                               r.y + r.height + Apart <= o.y + Slack || o.y + o.height + Apart <= r.y + Slack;
            if (!apart)
                return ::testing::AssertionFailure()
                       << view << ": " << Describe(buttons[i]) << " is closer than " << Apart << " to "
                       << Describe(buttons[k]);
        }
    }
    return ::testing::AssertionSuccess();
}

class ScreenButtons : public ::testing::Test {
protected:
    std::vector<ScreenButton> Buttons() { return ReachableButtons(game.GetScene()); }
    bool Has(const std::string& labelStart) {
        for (const auto& b : Buttons())
            if (b.label.starts_with(labelStart)) return true;
        return false;
    }
    void Check(const std::string& view) {
        const auto buttons = Buttons();
        EXPECT_FALSE(buttons.empty()) << view;
        EXPECT_TRUE(ThumbSized(buttons, view));
    }
    // During play, on a line or at a choice, every button of the quick bar is there to press.
    void CheckQuickBar(const std::string& view) {
        for (const char* label : QuickBarLabels) EXPECT_TRUE(Has(label)) << view << ": no " << label;
    }
    static constexpr const char* QuickBarLabels[] = {"뒤로",        "기록",   "자동",   "스킵",
                                                     "다음 선택지", "퀵저장", "퀵로드", "설정"};
    std::string MenuTitle() {
        const MenuPanel* menu = MenuPanel::Instance();
        return menu && menu->IsOpen() ? menu->Title() : std::string();
    }
    GameScreen game;
};

// Plays the shipped story on, taking the first choice and sleeping at night, until the first weekend's menu,
// and checks every view on the way: lines, choices, the night menu, the date menu.
TEST_F(ScreenButtons, EveryViewOfTheStoryHasThumbSizedTargetsApart) {
    game.Play("wait 1\n");
    int lines = 0, choiceViews = 0, menus = 0;
    for (int step = 0; step < 1200; ++step) {
        const DialogueManager* dm = DialogueManager::Instance();
        ASSERT_NE(dm, nullptr);
        const std::string view = dm->CurrentNodeKey() + " / " + MenuTitle();
        if (!MenuTitle().empty())
            ++menus;
        else if (!dm->OfferedChoices().empty())
            ++choiceViews;
        else
            ++lines;
        Check(view);
        if (MenuTitle().empty()) CheckQuickBar(view);
        if (HasFailure()) return;
        if (MenuTitle().starts_with("주말이다")) break;
        static const char* const Verbs[] = {"tap\n", "choose 1\n", "option 잠든다\n"};
        game.Play(Verbs[step % 3]);
    }
    EXPECT_GT(lines, 0);
    EXPECT_GT(choiceViews, 0);
    EXPECT_GT(menus, 0);
}

// The menus behind the system menu, the shop scrolled to its end, gifts, slots, confirmations, the title.
TEST_F(ScreenButtons, EveryMenuHasThumbSizedTargetsApart) {
    game.Play("wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 3\nkey Escape\n");
    Check("system menu");
    game.Play("option 상점\n");
    Check("shop");
    EXPECT_FALSE(Has("돌아가기")) << "the shop's way back lies below the fold";
    // The catalogue's last item, 우산, lies below the fold: the option is scrolled into view and bought.
    game.Play("option #10\n");
    Check("shop after buying its last item");
    EXPECT_TRUE(Has("우산")) << "the shop reopens where it was, at its end";
    EXPECT_FALSE(Has("캔커피"));
    game.Play("option 돌아가기\noption 선물하기\n");
    Check("gift list");
    game.Play("option #1\n");
    Check("gift target");
    game.Play("option 그만둔다\noption 돌아가기\noption 저장\n");
    Check("save slots");
    game.Play("option 슬롯 1 — 비어 있음\nkey Escape\noption 불러오기\n");
    Check("load slots");
    game.Play("option 돌아가기\nkey Escape\noption 게임 종료\n");
    Check("quit confirmation");
    game.Play("option 취소\noption 타이틀로\n");
    Check("return confirmation");
    game.Play("option 타이틀로 돌아간다\n");
    EXPECT_EQ(MenuTitle(), "칸막이 사이");
    Check("title");
    game.Play("option 이어하기\n");
    Check("load slots over the title");
    EXPECT_EQ(game.Said(), "");
}

// At the largest text size the box grows and the choices stand higher, still apart and in the safe area.
TEST_F(ScreenButtons, TheLargestTextSizeKeepsEveryViewOfTheStoryApart) {
    game.Play("wait 1\npress 설정\npress 아주 크게\npress 닫기\n");
    int choiceViews = 0;
    for (int step = 0; step < 600; ++step) {
        const DialogueManager* dm = DialogueManager::Instance();
        ASSERT_NE(dm, nullptr);
        if (!dm->OfferedChoices().empty()) ++choiceViews;
        Check(dm->CurrentNodeKey() + " / " + MenuTitle() + " at the largest size");
        if (MenuTitle().empty()) CheckQuickBar(dm->CurrentNodeKey() + " at the largest size");
        if (HasFailure()) return;
        if (MenuTitle().starts_with("주말이다")) break;
        static const char* const Verbs[] = {"tap\n", "choose 1\n", "option 잠든다\n"};
        game.Play(Verbs[step % 3]);
    }
    EXPECT_GT(choiceViews, 0);
}

// The quick bar's panels and the title's: every button, slider track and album tile.
TEST_F(ScreenButtons, EveryPanelHasThumbSizedTargetsApart) {
    game.Play("wait 1.5\nkey Space\nwait 1.5\n");
    Check("a line with the quick bar");
    CheckQuickBar("a line");
    game.Play("press 설정\n");
    Check("settings");
    game.Play("press 닫기\npress 기록\n");
    Check("history");
    game.Play("press 닫기\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\n");
    Check("title with its buttons");
    // Over the title the settings also carry the saves' export and import.
    game.Play("press 설정\n");
    Check("settings over the title");
    game.Play("press 닫기\npress 앨범\n");
    Check("album");
    EXPECT_EQ(game.Said(), "");
}

// The card's options scroll with a finger and with the wheel, come to rest on whole rows, and a drag is
// no pick.
TEST_F(ScreenButtons, TheShopScrollsByDragAndWheelAndADragPicksNothing) {
    game.Play("wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 3\nkey Escape\noption 상점\n");
    MenuPanel* menu = MenuPanel::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->scroll, nullptr);
    ASSERT_FALSE(Has("돌아가기"));

    // A finger on 립스틱 pulls the list up by a row and a bit.
    HeadlessInput& input = game.platform.input;
    const Vector2 from = menu->ButtonFor(3)->Rect().WorldRect().Center();
    const float step = 1.2f * MenuPanel::ButtonSpacing / 8;
    input.AddTouch({0, TouchPhase::Began, from});
    game.Frame();
    for (int i = 1; i <= 8; ++i) {
        input.AddTouch({0, TouchPhase::Moved, from + Vector2{0, step * static_cast<float>(i)}});
        game.Frame();
    }
    input.AddTouch({0, TouchPhase::Ended, from + Vector2{0, step * 8}});
    game.Frame();
    EXPECT_FLOAT_EQ(menu->scroll->Offset(), MenuPanel::ButtonSpacing);
    EXPECT_TRUE(Has("마카롱"));
    EXPECT_FALSE(Has("캔커피"));
    EXPECT_EQ(MenuTitle(), "상점    소지금 ₩300,000") << "the drag bought nothing";
    Check("shop dragged down");
    ASSERT_LT(menu->scroll->Offset(), menu->scroll->MaxOffset());

    // The wheel turned towards the player scrolls on down, away from it back up, a row a notch, never past
    // either end.
    input.TurnWheel(
        static_cast<int>(-(menu->scroll->MaxOffset() - menu->scroll->Offset()) / MenuPanel::ButtonSpacing),
        {540, 960});
    game.Frame();
    EXPECT_FLOAT_EQ(menu->scroll->Offset(), menu->scroll->MaxOffset());
    EXPECT_TRUE(Has("돌아가기"));
    Check("shop at its end");
    input.TurnWheel(1, {540, 960});
    game.Frame();
    EXPECT_FLOAT_EQ(menu->scroll->Offset(), menu->scroll->MaxOffset() - MenuPanel::ButtonSpacing);
    input.TurnWheel(5, {540, 960});
    game.Frame();
    EXPECT_FLOAT_EQ(menu->scroll->Offset(), 0);
    EXPECT_TRUE(Has("캔커피"));
    input.TurnWheel(-9, {540, 960});
    game.Frame();
    EXPECT_FLOAT_EQ(menu->scroll->Offset(), menu->scroll->MaxOffset());

    // Nothing of the card reaches below the area a card may take when it does not fit above the box.
    const Rectangle card = menu->card->Rect().WorldRect();
    EXPECT_GE(card.y, Look::MenuOverflowBottom);
    for (const auto& b : Buttons()) {
        EXPECT_GE(b.hit.y, card.y) << b.label;
        EXPECT_LE(b.hit.y + b.hit.height, card.y + card.height) << b.label;
    }
}

// The state line lists what a tap can reach: the HUD's button and the choices, not what a menu covers.
TEST(ScreenButtonsState, TheStateLineListsTheReachableButtonsTopFirst) {
    const auto play =
        PlayThrough::PlayScript("choices", "wait 1\ntap\nwait 1\ntap\nstate\nkey Escape\nstate\n");
    ASSERT_EQ(play.status, 0) << play.err;
    const auto offered = play.StateAt(0);
    EXPECT_EQ(offered.Text("/buttons/0/label"), "메뉴");
    EXPECT_EQ(offered.Text("/buttons/1/label"), "같이 먹자");
    EXPECT_EQ(offered.Int("/buttons/1/w"), 900);
    EXPECT_EQ(offered.Int("/buttons/1/h"), 132);
    EXPECT_EQ(offered.Json("/buttons/3"),
              R"j({"label":"초아와 먹는다","x":90,"y":973.2,"w":900,"h":132,"enabled":true})j");

    const auto menu = play.StateAt(1);
    EXPECT_EQ(menu.Text("/buttons/0/label"), "상점");
    EXPECT_EQ(menu.Text("/buttons/6/label"), "돌아가기");
    EXPECT_EQ(menu.Json("/buttons").find("같이 먹자"), std::string::npos) << "the menu covers the choices";
}

}  // namespace
}  // namespace Cubiclove
