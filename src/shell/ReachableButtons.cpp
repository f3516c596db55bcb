// Finding reachable buttons: a button counts when a press at its centre would land on it.
#include "shell/ReachableButtons.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "shell/MenuPanel.hpp"
#include "shell/Slider.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Asks the event system which object a pointer at this point hits, then climbs from it through its
// parents. A hit on a button's own label therefore counts as the button, while a hit on something
// drawn over it climbs to the root without a match. No hit gives false.
bool Reaches(Scene& scene, GameObject& object, Vector2 at) {
    GameObject* hit = nullptr;
    scene.Events().HandlerAt(at, &hit);
    for (GameObject* o = hit; o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

bool IsChoiceOrOption(const GameObject& o) {
    if (const DialogueManager* dm = DialogueManager::Instance())
        for (const auto& offered : dm->OfferedChoices())
            if (offered.button == &o) return true;
    // A closed menu keeps its options and button list, so IsOpen must be asked before they are
    // compared.
    if (const MenuPanel* menu = MenuPanel::Instance(); menu && menu->IsOpen())
        for (std::size_t i = 0; i < menu->Options().size(); ++i)
            if (menu->ButtonFor(i) == &o) return true;
    return false;
}

}  // namespace

std::vector<ReachableButton> ReachableButtons(Scene& scene) {
    std::vector<ReachableButton> found;
    scene.VisitDrawOrder([&](GameObject& o) {
        Button* button = o.GetComponent<Button>();
        if (!button || !button->IsActiveAndEnabled()) return;
        const Rectangle r = o.Rect().WorldRect();
        if (r.width <= 0 || r.height <= 0 || !Reaches(scene, o, r.Center())) return;
        ReachableButton b;
        b.button = button;
        if (const Text* label = o.GetComponentInChildren<Text>()) b.label = label->GetText();
        b.rect = r;
        // Buttons that are not interactable are listed too, with enabled false.
        b.enabled = button->interactable;
        b.choiceOrOption = IsChoiceOrOption(o);
        found.push_back(std::move(b));
    });
    std::stable_sort(found.begin(), found.end(), [](const ReachableButton& a, const ReachableButton& b) {
        // The y axis points up, so y + height is the top edge and the larger one comes first: a
        // top of 900 goes before one of 700.
        const float ta = a.rect.y + a.rect.height, tb = b.rect.y + b.rect.height;
        if (std::fabs(ta - tb) > 0.5f) return ta > tb;
        return a.rect.x < b.rect.x;
    });
    return found;
}

Slider* ReachableSlider(Scene& scene, const std::string& label) {
    Slider* found = nullptr;
    scene.VisitDrawOrder([&](GameObject& o) {
        Slider* slider = o.GetComponent<Slider>();
        // The first match in draw order is kept; the visit still goes through the remaining
        // objects. The hit test stands last, so it runs only for an active slider with the right
        // label.
        if (!found && slider && slider->IsActiveAndEnabled() && slider->label == label &&
            Reaches(scene, o, o.Rect().WorldRect().Center()))
            found = slider;
    });
    return found;
}

}  // namespace Cubiclove
