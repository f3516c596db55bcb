// Pointer routing: raycast over the drawing order, bubble to the nearest handler.
#include "platform/ui/EventSystem.hpp"

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"

namespace Cubiclove {
namespace {

constexpr int MousePointerId = -1;

}  // namespace

GameObject* EventSystem::RaycastTop(Vector2 point) {
    GameObject* top = nullptr;
    scene.VisitDrawOrder([&](GameObject& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
            if (!g || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
            if (o.Rect().WorldRect().Contains(point)) top = &o;
        }
    });
    return top;
}

PointerClickHandler* EventSystem::HandlerAt(Vector2 point, GameObject** hitObject) {
    GameObject* hit = RaycastTop(point);
    if (hitObject) *hitObject = hit;
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if (!c.IsActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerClickHandler*>(&c)) return h;
        }
    }
    return nullptr;
}

void EventSystem::Press(int pointerId, Vector2 position) {
    PointerClickHandler* handler = HandlerAt(position);
    if (dynamic_cast<Button*>(handler)) pressOnButton = true;
    pressed[pointerId] = {handler, position};
}

void EventSystem::Release(int pointerId, Vector2 position) {
    auto it = pressed.find(pointerId);
    if (it == pressed.end()) return;
    const Pressed p = it->second;
    pressed.erase(it);
    if (!p.handler) return;
    if (HandlerAt(position) != p.handler) return;
    p.handler->OnPointerClick({position, p.position, pointerId});
}

void EventSystem::Process() {
    pressOnButton = false;
    const Input* input = Services().input;
    if (!input) return;
    for (int i = 0; i < input->TouchCount(); ++i) {
        const Touch t = input->GetTouch(i);
        if (t.phase == TouchPhase::Began)
            Press(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Ended)
            Release(t.fingerId, t.position);
        else if (t.phase == TouchPhase::Canceled)
            pressed.erase(t.fingerId);
    }
    // A touch screen may also report its touches as mouse presses; the backend reports one or the other.
    if (input->GetMouseButtonDown(0)) Press(MousePointerId, input->MousePosition());
    if (input->GetMouseButtonUp(0)) Release(MousePointerId, input->MousePosition());
}

}  // namespace Cubiclove
