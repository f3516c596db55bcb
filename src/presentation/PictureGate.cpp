// Following the heroine's picture: shown with it, faded and dimmed with it.
#include "presentation/PictureGate.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"

namespace Cubiclove {

bool PictureGate::PictureShown() const {
    return picture && picture->IsActiveAndEnabled() && picture->Sprite() && picture->Colour().a > 0.0f;
}

void PictureGate::LateUpdate() {
    const bool shown = PictureShown();
    for (GameObject* o : followers)
        if (o && o->ActiveSelf() != shown) o->SetActive(shown);
    if (!shown) return;
    const Color c = picture->Colour();
    for (Image* image : tinted)
        if (image) image->SetColour(c);
}

}  // namespace Cubiclove
