// Finding the reachable buttons and sliders through the same raycast a finger goes through.
#include "screens/ScreenButtons.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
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

// Top to bottom, then left to right.
bool ScreenOrder(const ScreenButton& a, const ScreenButton& b) {
    const float topA = a.hit.y + a.hit.height, topB = b.hit.y + b.hit.height;
    if (topA != topB) return topA > topB;
    return a.hit.x < b.hit.x;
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
    std::stable_sort(found.begin(), found.end(), ScreenOrder);
    return found;
}

// The scrolling list whose content (a child of the list's object) holds the object, or null.
ScrollView* ListOf(const GameObject& o) {
    for (const GameObject* p = &o; p->Parent(); p = p->Parent())
        if (ScrollView* list = p->Parent()->GetComponent<ScrollView>(); list && list->content == &p->Rect())
            return list;
    return nullptr;
}

// A list with rows out of its view, shown where a finger reaches it (not under a menu or panel).
bool ReachableList(EventSystem& events, ScrollView& list) {
    if (!list.IsActiveAndEnabled() || !list.content || list.MaxOffset() <= 0) return false;
    const Rectangle view = HitArea(list.Object());
    return !IsEmpty(view) && Within(events.RaycastTop(view.Center()), list.Object());
}

}  // namespace

std::vector<ScreenButton> ReachableButtons(Scene& scene) {
    return Reachable(scene, false);
}

std::vector<ScreenButton> ReachableControls(Scene& scene) {
    return Reachable(scene, true);
}

std::vector<ScreenButton> ControlsWithScrolledOut(Scene& scene) {
    std::vector<ScreenButton> shown = Reachable(scene, true);
    EventSystem& events = scene.Events();
    // Each reachable list with rows out of view: the rows it shows, and those scrolled out of it.
    struct List {
        ScrollView* view;
        std::vector<ScreenButton> rows;
    };
    std::vector<List> lists;
    scene.VisitDrawOrder([&](GameObject& o) {
        if (ScrollView* view = o.GetComponent<ScrollView>(); view && ReachableList(events, *view))
            lists.push_back({view, {}});
    });
    if (lists.empty()) return shown;
    scene.VisitDrawOrder([&](GameObject& o) {
        Button* button = o.GetComponent<Button>();
        Slider* slider = button ? nullptr : o.GetComponent<Slider>();
        if (!(button && button->IsActiveAndEnabled()) && !(slider && slider->IsActiveAndEnabled())) return;
        ScrollView* view = ListOf(o);
        auto list = std::find_if(lists.begin(), lists.end(), [&](const List& l) { return l.view == view; });
        if (list == lists.end()) return;
        auto at =
            std::find_if(shown.begin(), shown.end(), [&](const ScreenButton& b) { return b.object == &o; });
        if (at != shown.end()) {
            list->rows.push_back(*at);
            return;
        }
        // A row whose middle lies in the view but that a finger does not reach there is covered, not
        // scrolled out.
        const Rectangle where = o.Rect().WorldRect();
        if (list->view->Rect().WorldRect().Contains(where.Center())) return;
        const Text* label = o.GetComponentInChildren<Text>();
        list->rows.push_back({slider ? slider->label : (label ? label->GetText() : std::string()), where,
                              slider || button->interactable, &o, slider, true});
    });
    std::vector<ScreenButton> out;
    for (List& list : lists) {
        // In the list's order: where each row stands, the rows out of view above or below those in it.
        std::stable_sort(list.rows.begin(), list.rows.end(),
                         [](const ScreenButton& a, const ScreenButton& b) {
                             ScreenButton placedA = a, placedB = b;
                             placedA.hit = a.object->Rect().WorldRect();
                             placedB.hit = b.object->Rect().WorldRect();
                             return ScreenOrder(placedA, placedB);
                         });
    }
    // The list's rows stand where its first row in view stands among the reachable controls; a list
    // showing none of them, before the first control below its view's top.
    std::vector<bool> placed(lists.size(), false);
    const auto put = [&](std::size_t i) {
        if (placed[i]) return;
        placed[i] = true;
        out.insert(out.end(), lists[i].rows.begin(), lists[i].rows.end());
    };
    for (const ScreenButton& b : shown) {
        const ScrollView* view = ListOf(*b.object);
        bool inList = false;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const Rectangle r = lists[i].view->Rect().WorldRect();
            if (lists[i].view == view) {
                put(i);
                inList = true;
            } else if (!placed[i] && b.hit.y + b.hit.height <= r.y + r.height) {
                put(i);
            }
        }
        if (!inList) out.push_back(b);
    }
    for (std::size_t i = 0; i < lists.size(); ++i) put(i);
    return out;
}

bool BringIntoView(GameObject& control) {
    ScrollView* list = ListOf(control);
    if (!list) return false;
    list->ScrollIntoView(control.Rect());
    return true;
}

}  // namespace Cubiclove
