// The image's quad: the whole rect, or the largest centred part of it with the picture's shape.
#include "platform/ui/Image.hpp"

#include "platform/ui/AlphaHitMask.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

// Builds the picture's quad and answers whether a pointer touches it. The setters mark the
// vertices dirty only on a real change. PopulateMesh then lets Graphic make its mesh and, if the
// aspect is kept, moves the first four vertices, leaving their colours and texture coordinates
// alone. HitsAt works apart from the mesh, from the rect and the picture's alpha mask.
void Image::SetSprite(std::shared_ptr<Picture> picture) {
    if (picture == sprite) return;
    sprite = std::move(picture);
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool on) {
    if (on == preserveAspect) return;
    preserveAspect = on;
    SetVerticesDirty();
}

void Image::PopulateMesh(VertexHelper& vh) {
    Graphic::PopulateMesh(vh);
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return;
    Rectangle r = Rect().LocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    const float pictureAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const float rectAspect = r.width / r.height;
    if (pictureAspect > rectAspect) {
        const float h = r.width / pictureAspect;
        // The spare height is shared out by the pivot. A 200 x 100 picture in a 100 x 100 rect
        // with pivot 0.5 gets h = 50, and y goes from -50 to -25.
        r.y += (r.height - h) * Rect().pivot.y;
        r.height = h;
    } else {
        const float w = r.height * pictureAspect;
        r.x += (r.width - w) * Rect().pivot.x;
        r.width = w;
    }
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Lower left, upper left, upper right, lower right: this must match the order of Graphic's
    // vertices, or the picture turns or flips.
    const Vector3 corners[4] = {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}};
    for (int i = 0; i < 4; ++i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        v.position = corners[i];
        vh.SetUIVertex(v, i);
    }
}

bool Image::HitsAt(Vector2 canvasPoint) const {
    if (alphaHitThreshold <= 0) return true;
    if (!sprite || Colour().a < alphaHitThreshold) return false;
    Vector2 local;
    if (!Rect().CanvasToLocal(canvasPoint, local)) return false;
    const Rectangle r = Rect().LocalRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const AlphaHitMask* mask = AlphaHitMask::For(*sprite);
    // Without a mask the picture counts as opaque everywhere.
    if (!mask) return true;
    const float u = (local.x - r.x) / r.width;
    const float v = (local.y - r.y) / r.height;
    return mask->AlphaAt(u, v) * Colour().a >= alphaHitThreshold;
}

}  // namespace Cubiclove
