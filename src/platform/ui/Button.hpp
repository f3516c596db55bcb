// A button: runs its click listeners when clicked while interactable.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace Cubiclove {

class Button : public Cloneable<Button>, public PointerClickHandler {
public:
    Button() = default;
    // Listeners added at run time are not part of a template: a copy starts without them.
    Button(const Button& other) : Cloneable<Button>(other), interactable(other.interactable) {}

    bool interactable = true;
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    // What a click does; tests and the scripted player reach it through the pointer path.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace Cubiclove
