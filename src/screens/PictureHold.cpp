// Hiding the screen's chrome while a press rests on an event picture.
#include "screens/PictureHold.hpp"

#include "menu/MenuPanel.hpp"
#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "presentation/CGManager.hpp"
#include "screens/Panels.hpp"

namespace Cubiclove {

// Update times a press frame by frame while an event picture is in view and hides the listed
// objects once HoldSeconds is reached. Letting go, a menu or panel opening, or the picture leaving
// sets the time back to zero and brings the objects back. SetHiding notes in wasActive which of
// them were on, so one that was already off stays off afterwards.
void PictureHold::Awake() {
    if (!ClaimInstance()) GetScene().Destroy(*this);
}

void PictureHold::OnDestroy() {
    ReleaseInstance();
}

void PictureHold::Update() {
    const Input* input = Services().input;
    const Clock* clock = Services().clock;
    if (!input || !clock) return;
    const bool pressed = (input->TouchCount() > 0 && input->GetTouch(0).phase != TouchPhase::Ended &&
                          input->GetTouch(0).phase != TouchPhase::Canceled) ||
                         input->GetMouseButton(0);
    const CGManager* cg = CGManager::Instance();
    const MenuPanel* menu = MenuPanel::Instance();
    const bool picture = cg && !cg->VisibleKey().empty() && !(menu && menu->IsOpen()) && !AnyPanelOpen();
    if (!pressed || !picture) {
        held = 0;
        if (hiding) SetHiding(false);
        return;
    }
    // The hold is timed here, frame by frame: a window that sleeps while nothing moves must wake for it.
    GetScene().RequestFrame(FrameBeat::Full);
    held += clock->DeltaTime();
    // Hiding again while hidden would note every object as off, and letting go would then bring
    // none of them back.
    if (!hiding && held >= HoldSeconds) SetHiding(true);
}

void PictureHold::SetHiding(bool on) {
    hiding = on;
    if (on) {
        wasActive.assign(hidden.size(), false);
        for (std::size_t i = 0; i < hidden.size(); ++i) {
            if (!hidden[i]) continue;
            wasActive[i] = hidden[i]->ActiveSelf();
            hidden[i]->SetActive(false);
        }
        return;
    }
    // The second bound covers objects added to the list during the hold: they have no noted state
    // and are left alone.
    for (std::size_t i = 0; i < hidden.size() && i < wasActive.size(); ++i)
        if (hidden[i] && wasActive[i]) hidden[i]->SetActive(true);
}

}  // namespace Cubiclove
