// A button: runs its click listeners when clicked while interactable.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace Cubiclove {

class Button : public Cloneable<Button>, public PointerClickHandler {
public:
    Button() = default;
    // Listeners added at run time are not part of a template: a copy starts without them.
    Button(const Button& other)
        : Cloneable<Button>(other), interactable(other.interactable), pressed(other.pressed) {}

    bool interactable = true;
    // For one of a row's buttons of which one is in force (a step of the text size): whether this is the
    // one, as a screen reader tells it; unset for a plain button.
    std::optional<bool> pressed;
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    // What a click does; tests and the scripted player reach it through the pointer path.
    void Click();
    void OnPointerClick(const PointerEventData&) override { Click(); }

private:
    std::vector<std::function<void()>> listeners;
};

}  // namespace Cubiclove
