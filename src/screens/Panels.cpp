// Asks each reading panel whether it is open; the first open one in drawing order, top first, wins.
#include "screens/Panels.hpp"

#include "screens/AlbumPanel.hpp"
#include "screens/EndingCard.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/SettingsPanel.hpp"

namespace Cubiclove {

std::string OpenPanelName() {
    if (const auto* p = SettingsPanel::Instance(); p && p->IsOpen()) return "settings";
    if (const auto* p = AlbumPanel::Instance(); p && p->IsOpen()) return "album";
    if (const auto* p = HistoryPanel::Instance(); p && p->IsOpen()) return "history";
    if (const auto* p = EndingCard::Instance(); p && p->IsOpen()) return "ending";
    return {};
}

}  // namespace Cubiclove
