// Finding the reachable buttons through the same raycast a finger goes through.
#include "screens/ScreenButtons.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/Text.hpp"

namespace Cubiclove {

std::vector<ScreenButton> ReachableButtons(Scene& scene) {
    std::vector<ScreenButton> found;
    EventSystem& events = scene.Events();
    scene.VisitDrawOrder([&](GameObject& o) {
        Button* button = o.GetComponent<Button>();
        if (!button || !button->IsActiveAndEnabled()) return;
        Rectangle hit = o.Rect().WorldRect();
        if (const auto clip = MaskClip(o)) hit = Intersect(hit, *clip);
        if (IsEmpty(hit)) return;
        if (events.HandlerAt(hit.Center()) != static_cast<PointerClickHandler*>(button)) return;
        const Text* label = o.GetComponentInChildren<Text>();
        found.push_back({label ? label->GetText() : std::string(), hit, button->interactable, &o});
    });
    std::stable_sort(found.begin(), found.end(), [](const ScreenButton& a, const ScreenButton& b) {
        const float topA = a.hit.y + a.hit.height, topB = b.hit.y + b.hit.height;
        if (topA != topB) return topA > topB;
        return a.hit.x < b.hit.x;
    });
    return found;
}

}  // namespace Cubiclove
