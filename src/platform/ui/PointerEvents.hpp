// Pointer clicks as the UI delivers them to the element under the finger or the mouse.
#pragma once

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

struct PointerEventData {
    // Canvas point of the release, origin lower left, y up.
    Vector2 position;
    Vector2 pressPosition;
    int pointerId = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace Cubiclove
