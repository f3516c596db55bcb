// Showing and leaving the title screen around the title menu.
#include "screens/TitleScreen.hpp"

#include <algorithm>

#include "menu/MenuPanel.hpp"
#include "platform/UpdateNotice.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "screens/TitleButtons.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

thread_local const TitleScreen* standing = nullptr;

}  // namespace

void TitleScreen::Start() {
    if (root && !showing) root->SetActive(false);
    if (menuButton) menuButton->SetActive(false);
}

void TitleScreen::OnDestroy() {
    if (standing == this) standing = nullptr;
}

bool TitleScreen::StandsWithoutMenu() {
    return standing != nullptr;
}

bool TitleScreen::Showing() const {
    return showing;
}

void TitleScreen::Show() {
    if (!root) return;
    // Above everything of the story; the menu, shown next, goes above this.
    root->SetAsLastSibling();
    root->SetActive(true);
    if (dialogue) startsAtShow = dialogue->Starts();
    if (showing) return;
    showing = true;
    if (menu) {
        savedBottom = menu->areaBottom;
        savedTop = menu->areaTop;
        savedOverflow = menu->overflowBottom;
        // The logo names the game over the art: the title menu's card does not say it again.
        menu->untitled = TitleButtons::TitleMenuTitle;
        menu->SetArea(menuAreaBottom, menuAreaTop);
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
    if (standing == this) standing = nullptr;
    if (menuButton) menuButton->SetActive(false);
    if (root) root->SetActive(false);
    // A menu the story opened as it began (a night, a weekend) moves back to the story's area.
    if (menu) {
        menu->untitled.clear();
        menu->SetArea(savedBottom, savedTop, savedOverflow);
    }
    if (menuDimmer) menuDimmer->SetColour(savedDimmer);
    if (menuCard) menuCard->SetColour(savedCard);
}

void TitleScreen::LateUpdate() {
    if (!showing) return;
    if (versionNote && versionNote->ActiveSelf() != NewVersionWaiting())
        versionNote->SetActive(NewVersionWaiting());
    const bool storyBegan = dialogue && dialogue->Starts() != startsAtShow;
    if (storyBegan || !menu) return Hide();
    // Over the place of the title's row of buttons only while they are put away, under another menu.
    const bool overButtons = menu->IsOpen() && !TitleButtons::TitleShowing();
    const float overflow = overButtons ? std::min(menuOverflowBottom, menuAreaBottom) : menuAreaBottom;
    if (menu->overflowBottom != overflow) menu->SetArea(menuAreaBottom, menuAreaTop, overflow);
    const bool alone = !menu->IsOpen();
    standing = alone ? this : (standing == this ? nullptr : standing);
    if (menuButton && menuButton->ActiveSelf() != alone) menuButton->SetActive(alone);
}

}  // namespace Cubiclove
