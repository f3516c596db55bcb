// Finding the reachable buttons and sliders through the same raycast a finger goes through.
#include "screens/ScreenButtons.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Slider.hpp"

namespace Cubiclove {

namespace {

// The part of the object a finger can touch: its rectangle, clipped by the masks above it.
Rectangle HitArea(GameObject& o) {
    Rectangle hit = o.Rect().WorldRect();
    if (const auto clip = MaskClip(o)) hit = Intersect(hit, *clip);
    return hit;
}

bool Within(const GameObject* hit, const GameObject& object) {
    for (const GameObject* o = hit; o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

std::vector<ScreenButton> Reachable(Scene& scene, bool withSliders) {
    std::vector<ScreenButton> found;
    EventSystem& events = scene.Events();
    scene.VisitDrawOrder([&](GameObject& o) {
        if (Button* button = o.GetComponent<Button>(); button && button->IsActiveAndEnabled()) {
            const Rectangle hit = HitArea(o);
            if (IsEmpty(hit) || events.HandlerAt(hit.Center()) != static_cast<PointerClickHandler*>(button))
                return;
            const Text* label = o.GetComponentInChildren<Text>();
            found.push_back({label ? label->GetText() : std::string(), hit, button->interactable, &o});
            return;
        }
        Slider* slider = withSliders ? o.GetComponent<Slider>() : nullptr;
        if (!slider || !slider->IsActiveAndEnabled()) return;
        const Rectangle hit = HitArea(o);
        if (IsEmpty(hit) || !Within(events.RaycastTop(hit.Center()), o)) return;
        found.push_back({slider->label, hit, true, &o, slider});
    });
    std::stable_sort(found.begin(), found.end(), [](const ScreenButton& a, const ScreenButton& b) {
        const float topA = a.hit.y + a.hit.height, topB = b.hit.y + b.hit.height;
        if (topA != topB) return topA > topB;
        return a.hit.x < b.hit.x;
    });
    return found;
}

}  // namespace

std::vector<ScreenButton> ReachableButtons(Scene& scene) {
    return Reachable(scene, false);
}

std::vector<ScreenButton> ReachableControls(Scene& scene) {
    return Reachable(scene, true);
}

}  // namespace Cubiclove
