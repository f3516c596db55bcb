// The game's own menus: the title, the in-game system menu and the two confirmations behind it.
#include <utility>
#include <vector>

#include "activities/ShopManager.hpp"
#include "game/GameManager.hpp"
#include "menu/MenuPanel.hpp"
#include "save/SaveManager.hpp"
#include "screens/TitleScreen.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {

using Option = MenuPanel::Option;

// Every option closes the panel before its action runs, so an action that shows a menu replaces this one.

void GameManager::ShowTitle() {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    if (titleScreen) titleScreen->Show();
    std::vector<Option> options;
    options.emplace_back(
        "이어하기",
        [this] {
            if (auto* saves = SaveManager::Instance()) saves->ShowLoadMenu([this] { ShowTitle(); });
        },
        SaveManager::AnySaveExists());
    // Without a story that read at boot there is nothing to start anew; a save can still be loaded.
    options.emplace_back(
        "처음부터",
        [this] {
            if (dialogueManager && story) dialogueManager->StartStory(story);
        },
        story != nullptr);
    options.emplace_back("게임 종료", [this] { QuitGame(); });
    menu->Show("칸막이 사이", std::move(options));
}

void GameManager::ShowSystemMenu() {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    options.emplace_back("상점", [this] {
        if (auto* shop = ShopManager::Instance())
            shop->ShowShop([this] { ShowSystemMenu(); }, {MenuView::Kind::System});
    });
    options.emplace_back("선물하기", [this] {
        if (auto* shop = ShopManager::Instance())
            shop->ShowGift([this] { ShowSystemMenu(); }, {MenuView::Kind::System});
    });
    options.emplace_back("저장", [] {
        if (auto* saves = SaveManager::Instance()) saves->ShowSaveMenu();
    });
    options.emplace_back("불러오기", [] {
        if (auto* saves = SaveManager::Instance()) saves->ShowLoadMenu();
    });
    options.emplace_back("타이틀로", [this] { ConfirmToTitle(); });
    options.emplace_back("게임 종료", [this] { ConfirmQuit(); });
    options.emplace_back("돌아가기");
    menu->Show("메뉴", std::move(options), {MenuView::Kind::System});
}

void GameManager::ConfirmToTitle() {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    options.emplace_back("타이틀로 돌아간다", [this] { ShowTitle(); });
    options.emplace_back("취소", [this] { ShowSystemMenu(); });
    menu->Show("타이틀로 돌아갈까요?\n저장하지 않은 진행은 사라집니다", std::move(options));
}

void GameManager::ConfirmQuit() {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    options.emplace_back("종료한다", [this] { QuitGame(); });
    options.emplace_back("취소", [this] { ShowSystemMenu(); });
    menu->Show("게임을 종료할까요?\n저장하지 않은 진행은 사라집니다", std::move(options));
}

}  // namespace Cubiclove
