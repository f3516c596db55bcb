// Button clicks.
#include "platform/ui/Button.hpp"

namespace Cubiclove {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A listener may rebuild the menu this button belongs to; run a copy.
    const auto copy = listeners;
    for (const auto& listener : copy)
        if (listener) listener();
}

}  // namespace Cubiclove
