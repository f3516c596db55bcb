// Finding reachable buttons: a button counts when a press at its centre would land on it.
#include "tools/ReachableButtons.hpp"

#include <algorithm>
#include <cmath>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "screens/ScreenButtons.hpp"
#include "screens/Slider.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Turns what the scene shows now into controls a script can act on. Buttons arrive already
// filtered from ReachableButtons and gain a mark for choices and menu options, while a slider is
// matched by label and hit-tested here at its centre.
bool Reaches(Scene& scene, GameObject& object, Vector2 at) {
    GameObject* hit = nullptr;
    scene.Events().HandlerAt(at, &hit);
    // The hit may be a child of the object, so its parents count too; no hit skips the loop.
    for (GameObject* o = hit; o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

bool IsChoiceOrOption(const GameObject& o) {
    if (const DialogueManager* dm = DialogueManager::Instance())
        for (const auto& offered : dm->OfferedChoices())
            if (offered.button == &o) return true;
    if (const MenuPanel* menu = MenuPanel::Instance(); menu && menu->IsOpen())
        for (std::size_t i = 0; i < menu->Options().size(); ++i)
            if (menu->ButtonFor(i) == &o) return true;
    return false;
}

}  // namespace

std::vector<ReachableButton> PressableButtons(Scene& scene) {
    std::vector<ReachableButton> found;
    for (const ScreenButton& s : ReachableButtons(scene)) {
        ReachableButton b;
        // An entry without an object still keeps its label and area, so a caller must check button
        // for null.
        b.button = s.object ? s.object->GetComponent<Button>() : nullptr;
        b.label = s.label;
        b.rect = s.hit;
        b.enabled = s.enabled;
        b.choiceOrOption = s.object && IsChoiceOrOption(*s.object);
        found.push_back(std::move(b));
    }
    return found;
}

Slider* ReachableSlider(Scene& scene, const std::string& label) {
    Slider* found = nullptr;
    scene.VisitDrawOrder([&](GameObject& o) {
        Slider* slider = o.GetComponent<Slider>();
        // The first match in draw order wins. A slider covered at its centre is passed over, and a
        // later one with the same label can still be found.
        if (!found && slider && slider->IsActiveAndEnabled() && slider->label == label &&
            Reaches(scene, o, o.Rect().WorldRect().Center()))
            found = slider;
    });
    return found;
}

}  // namespace Cubiclove
