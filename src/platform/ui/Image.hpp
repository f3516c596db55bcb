// A picture in a rect, tinted by its colour; without a picture it is a flat colour.
#pragma once

#include <memory>

#include "platform/ResourceStore.hpp"
#include "platform/ui/Graphic.hpp"

namespace Cubiclove {

class Image : public Cloneable<Image, Graphic> {
public:
    std::shared_ptr<Picture> Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Picture> picture);
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool on);
    // Above 0, a pointer finds the image only where its picture, times its colour, is at least this opaque,
    // and never without a picture: taps on the transparent parts of a cut-out fall through to what lies
    // beneath. Cloned with the image.
    float alphaHitThreshold = 0;
    bool HitsAt(Vector2 canvasPoint) const override;

protected:
    void PopulateMesh(VertexHelper& vh) override;

private:
    std::shared_ptr<Picture> sprite;
    bool preserveAspect = false;
};

}  // namespace Cubiclove
