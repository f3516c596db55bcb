// A component that sets its rect in the frame's layout pass, after the late updates.
#pragma once

#include "platform/scene/Component.hpp"

namespace Cubiclove {

class LayoutElement : public Component {
public:
    using Component::Component;
    virtual void ApplyLayout() = 0;
};

}  // namespace Cubiclove
