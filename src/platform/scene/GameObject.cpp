// Scene objects: hierarchy, activation and attaching components.
#include "platform/scene/GameObject.hpp"

#include <algorithm>

#include "platform/scene/Scene.hpp"

namespace Cubiclove {

// Holds the object tree: a parent owns its children and an object owns its components, while the
// scene decides when components wake, enable and end. Changes of activity go to RefreshActivation,
// new children to CreateObject and new components to Register.
GameObject::GameObject(Scene& s, std::string n) : scene(&s), name(std::move(n)) {
    rect.owner = this;
}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf || o->destroyed) return false;
    return true;
}

void GameObject::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    if (!destroyed) scene->RefreshActivation(*this);
}

GameObject& GameObject::AddChild(std::string childName) {
    return scene->CreateObject(std::move(childName), this);
}

void GameObject::DestroyChildren() {
    while (!children.empty()) scene->Destroy(*children.back());
}

void GameObject::SetAsLastSibling() {
    if (!parent) return;
    auto& siblings = parent->children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    // Taken out before the erase, which would otherwise destroy this object; the siblings behind
    // it keep their order.
    auto owned = std::move(*it);
    siblings.erase(it);
    siblings.push_back(std::move(owned));
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before Register, which in a started scene can run Awake at once.
    c.owner = this;
    components.push_back(std::move(component));
    scene->Register(c);
}

}  // namespace Cubiclove
