// The load menu opened from the title: with the title's own row of buttons put away under it, its card
// reaches down over their place before it scrolls, so more slots show at once at every text size, and it
// still stands out of the bottom 4 % of the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

const char* const Steps[] = {"보통", "크게", "아주 크게"};

int ReachableRows(const PlayThrough::State& s, const std::string& start) {
    const std::string buttons = s.Json("/buttons");
    int rows = 0;
    for (auto at = buttons.find("\"label\":\"" + start); at != std::string::npos;
         at = buttons.find("\"label\":\"" + start, at + 1))
        ++rows;
    return rows;
}

class TitleLoadMenu : public ::testing::TestWithParam<int> {};

TEST_P(TitleLoadMenu, ShowsTheSlotsOverTheTitleButtonsPlaceAndStaysInTheSafeArea) {
    ComfortGame g;
    g.Run(std::string("wait 1\npress 설정\npress ") + Steps[GetParam()] + "\npress 닫기\n");
    // In the story the same menu stands in the story's own area: how many of its rows show there.
    g.Run("key Escape\noption 불러오기\nwait 0.5");
    const int inStory = ReachableRows(g.State(), "슬롯") + ReachableRows(g.State(), "자동저장");
    g.Run(
        "option 돌아가기\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\nwait 0.5\noption "
        "이어하기\nwait 0.5");
    const auto s = g.State();
    ASSERT_NE(s.Json("/menu"), "null");
    const int onTitle = ReachableRows(s, "슬롯") + ReachableRows(s, "자동저장");
    EXPECT_GE(onTitle, std::min(inStory, 2))
        << "rows over the title " << onTitle << ", in the story " << inStory;
    const MenuPanel* menu = MenuPanel::Instance();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->card, nullptr);
    const Rectangle card = menu->card->Rect().WorldRect();
    EXPECT_GE(card.y, 1920.0f * 0.04f) << "the card reaches down to " << card.y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, TitleLoadMenu, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace Cubiclove
