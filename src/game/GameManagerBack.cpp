// The back button of a phone or a browser: it steps back inside the game during play, and leaves on the
// title.
#include <string>

#include "game/GameManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "screens/AlbumPanel.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/Panels.hpp"
#include "screens/SettingsPanel.hpp"
#include "screens/TitleScreen.hpp"

namespace Cubiclove {
namespace {

// Closes the open reading panel, top first; the ending card stays, as it does for Escape.
void CloseOpenPanel() {
    const std::string open = OpenPanelName();
    if (open == "settings") SettingsPanel::Instance()->Close();
    if (open == "album") AlbumPanel::Instance()->Close();
    if (open == "history") HistoryPanel::Instance()->Close();
}

// The index of the menu's own way back, or -1 when it has none.
int WayBack(const MenuPanel& menu) {
    const auto& options = menu.Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].enabled && (options[i].label == "돌아가기" || options[i].label == "취소"))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

bool GameManager::Back() {
    if (AnyPanelOpen()) {
        CloseOpenPanel();
        return true;
    }
    MenuPanel* menu = MenuPanel::Instance();
    if (menu && menu->IsOpen()) {
        if (const int way = WayBack(*menu); way >= 0) {
            menu->PickOption(static_cast<std::size_t>(way));
            return true;
        }
    }
    if (titleScreen && titleScreen->Showing()) {
        LogInfo("[게임] 타이틀에서 뒤로: 게임을 떠남");
        return false;
    }
    ShowSystemMenu();
    return true;
}

}  // namespace Cubiclove
