// Showing and leaving the title screen around the title menu.
#include "shell/TitleScreen.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "shell/MenuPanel.hpp"

namespace Cubiclove {

void TitleScreen::Start() {
    // Show may have run before Start; the showing test keeps that title screen up.
    if (root && !showing) root->SetActive(false);
}

bool TitleScreen::Showing() const {
    return showing;
}

void TitleScreen::Show() {
    if (!root) return;
    // Above everything of the story; the menu, shown next, goes above this.
    root->SetAsLastSibling();
    root->SetActive(true);
    // A repeated Show only raises the root again. Going on would save the title's own layout and
    // colours as the ones to restore, and Hide could not bring back the earlier look.
    if (showing) return;
    showing = true;
    if (menu) {
        savedBottom = menu->areaBottom;
        savedTop = menu->areaTop;
        menu->areaBottom = menuAreaBottom;
        menu->areaTop = menuAreaTop;
    }
    if (menuDimmer) {
        savedDimmer = menuDimmer->Colour();
        menuDimmer->SetColour(dimmerOverArt);
    }
    if (menuCard) {
        savedCard = menuCard->Colour();
        menuCard->SetColour(cardOverArt);
    }
}

void TitleScreen::Hide() {
    showing = false;
    if (root) root->SetActive(false);
    if (menu) {
        menu->areaBottom = savedBottom;
        menu->areaTop = savedTop;
    }
    if (menuDimmer) menuDimmer->SetColour(savedDimmer);
    if (menuCard) menuCard->SetColour(savedCard);
}

void TitleScreen::LateUpdate() {
    // Leaving the title is noticed by polling, however the menu was closed. If one menu closes and
    // another opens before this check, the title stays.
    if (showing && (!menu || !menu->IsOpen())) Hide();
}

}  // namespace Cubiclove
