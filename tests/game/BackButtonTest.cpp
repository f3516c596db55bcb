// The back button of a phone or browser, case by case: what it closes, picks or opens, and where it leaves.
#include <gtest/gtest.h>

#include "game/GameManager.hpp"
#include "menu/MenuPanel.hpp"
#include "screens/Panels.hpp"
#include "screens/TitleScreen.hpp"
#include "support/GameScreen.hpp"

namespace Cubiclove {
namespace {

struct BackCase {
    const char* name;
    // Script lines that bring the screen to the case, from the first line of play.
    const char* setup;
    bool stays;
    // The menu open after back ("" for none), and the panel open after back ("" for none).
    const char* menuAfter;
    const char* panelAfter;
};

class BackButtonTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackButtonTest, StaysInTheGameDuringPlayAndLeavesOnTheTitle) {
    GameScreen game(std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "headless");
    game.Play(std::string("wait 1\n") + GetParam().setup);
    ASSERT_EQ(game.Said(), "") << GetParam().name;
    ASSERT_NE(game.refs.gameManager, nullptr);
    EXPECT_EQ(game.refs.gameManager->Back(), GetParam().stays) << GetParam().name;
    game.Play("frames 1");
    const MenuPanel* menu = MenuPanel::Instance();
    const std::string open = menu && menu->IsOpen() ? menu->Title() : std::string();
    EXPECT_EQ(open.substr(0, open.find('\n')), GetParam().menuAfter) << GetParam().name;
    EXPECT_EQ(OpenPanelName(), GetParam().panelAfter) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackButtonTest,
    ::testing::Values(BackCase{"play opens the system menu", "frames 1", true, "메뉴", ""},
                      BackCase{"the system menu takes its 돌아가기", "key Escape", true, "", ""},
                      BackCase{"a question takes its 취소", "key Escape\noption 타이틀로", true, "메뉴", ""},
                      BackCase{"the save slots take their 돌아가기", "key Escape\noption 저장", true, "", ""},
                      BackCase{"the settings panel closes", "press 설정", true, "", ""},
                      BackCase{"the history panel closes", "press 기록", true, "", ""},
                      BackCase{"the title leaves", "key Escape\noption 타이틀로\noption 타이틀로 돌아간다",
                               false, "칸막이 사이", ""},
                      BackCase{"a panel over the title closes first",
                               "key Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 설정", true,
                               "칸막이 사이", ""}));

}  // namespace
}  // namespace Cubiclove
