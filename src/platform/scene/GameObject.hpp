// A scene object: name, active flag, parent and children, its rect and its components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    Scene& GetScene() const { return *scene; }
    RectTransform& Rect() { return rect; }
    const RectTransform& Rect() const { return rect; }

    // Activation.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);
    bool Destroyed() const { return destroyed; }

    // Hierarchy.
    GameObject* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    GameObject& Child(std::size_t i) const { return *children[i]; }
    GameObject& AddChild(std::string childName);
    // Destroys every child; they leave the child list at once.
    void DestroyChildren();
    // Moves this object to the end of its parent's children, so it is drawn above its siblings.
    void SetAsLastSibling();

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->Destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first T on this object or its descendants, depth first, inactive ones included.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (!c->Destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children) child->GetComponentsInChildren(out);
    }
    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t i) const { return *components[i]; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);

    Scene* scene;
    std::string name;
    bool activeSelf = true;
    bool destroyed = false;
    GameObject* parent = nullptr;
    RectTransform rect;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace Cubiclove
