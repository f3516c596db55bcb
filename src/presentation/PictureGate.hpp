// Things that belong to the heroine's picture and show only while it does: her face overlays, tinted and
// faded with the picture, and the touch hint.
#pragma once

#include <vector>

#include "platform/scene/Component.hpp"

namespace Cubiclove {

class GameObject;
class Image;

class PictureGate : public Component {
public:
    Image* picture = nullptr;
    // Active only while the picture shows (it has a picture and some opacity).
    std::vector<GameObject*> followers;
    // Take the picture's colour, its fade and its dimming included.
    std::vector<Image*> tinted;

    bool PictureShown() const;

protected:
    // After every routine of the frame has set the picture's colour.
    void LateUpdate() override;
};

}  // namespace Cubiclove
