// The base of every scene component: lifecycle steps, routines, and cloning for templates.
//
// Lifecycle, in order: Awake once the object is first active in the hierarchy; OnEnable whenever the
// component becomes active and enabled; Start once, before its first Update (for the components that
// exist when the scene starts, after every one of them has woken); Update and LateUpdate each frame;
// OnDisable when it stops being active and enabled; OnDestroy when it is destroyed. Routines of a
// component stop when it is disabled, deactivated or destroyed.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/scene/Routine.hpp"

namespace Cubiclove {

class GameObject;
class RectTransform;
class Scene;

// Maps objects and components of a template to their copies while a clone is made.
class CloneMap {
public:
    void Add(const void* original, void* copy) { map[original] = copy; }
    // The copy of p when p lies inside the cloned template; p itself otherwise.
    template <class T>
    T* Remap(T* p) const {
        if (!p) return nullptr;
        auto it = map.find(static_cast<const void*>(p));
        return it == map.end() ? p : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map;
};

class Component {
public:
    Component() = default;
    // A copy keeps the settings of the original but belongs to no object yet.
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Object() const { return *owner; }
    RectTransform& Rect() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool Destroyed() const { return destroyed; }

    // Routines started here run to their first wait before StartRoutine returns. An inactive component
    // starts nothing and gets an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine if it still runs and empties the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Templates: a component that can be cloned returns its copy; references to objects and components
    // inside the template are then moved onto the copies.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    virtual void RemapReferences(const CloneMap&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    bool startedRoutines = false;
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enabledCalled = false;
    bool started = false;
    bool destroyed = false;
};

// Gives a component type a copy for templates.
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace Cubiclove
