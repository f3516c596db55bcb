// The shade's ramp under the dialogue box: rows of vertex colours from clear above the box to whole.
#include "presentation/PictureShade.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

float PictureShade::RampAt(float canvasY, float boxTop) {
    const float top = boxTop + ClearAbove;
    const float t = std::clamp((top - canvasY) / (ClearAbove + WholeBelow), 0.0f, 1.0f);
    // With boxTop at 400 the ramp runs from 460 down to 160: at the box's edge t is 0.2 and the
    // result 0.104, at 310 both are 0.5.
    return t * t * (3 - 2 * t);
}

float PictureShade::BoxTop() const {
    if (!box) return 0;
    const Rectangle r = box->Rect().WorldRect();
    return r.y + r.height;
}

bool PictureShade::Showing() const {
    return picture && box && picture->Object().ActiveInHierarchy() && picture->Colour().a > 0 &&
           box->ActiveInHierarchy();
}

void PictureShade::Awake() {
    raycastTarget = false;
}

void PictureShade::LateUpdate() {
    Color c = shade;
    c.a = Showing() ? shade.a * picture->Colour().a : 0.0f;
    SetColour(c);
    // builtTop is the edge the last mesh was built for, so an unmoved box asks for no rebuild
    // here; the exact comparison works because both values come from BoxTop().
    if (c.a > 0 && BoxTop() != builtTop) SetVerticesDirty();
}

void PictureShade::PopulateMesh(VertexHelper& vh) {
    vh.Clear();
    builtTop = BoxTop();
    const Rectangle canvas = Rect().WorldRect();
    const float top = std::min(builtTop + ClearAbove, canvas.y + canvas.height);
    const float bottom = canvas.y;
    if (top <= bottom || color.a <= 0) return;
    // A box top less than WholeBelow above the foot cuts the ramp short: with the foot at 0 and a
    // top of 180, t reaches only 0.8 there.
    const float whole = std::max(bottom, builtTop - WholeBelow);
    const auto row = [&](float y) {
        const Vector2 left = Vector2{canvas.x, y}, right = Vector2{canvas.x + canvas.width, y};
        Vector2 l, r;
        Rect().CanvasToLocal(left, l);
        Rect().CanvasToLocal(right, r);
        Color c = color;
        c.a *= RampAt(y, builtTop);
        vh.AddVert({{l.x, l.y, 0}, c, {0, 0, 0, 0}});
        vh.AddVert({{r.x, r.y, 0}, c, {0, 0, 0, 0}});
    };
    // Rows from the foot up, as graphics build their quads.
    if (whole > bottom) row(bottom);
    // Counts down from whole to top, so heights keep rising after the foot row; the triangles
    // below rely on each row being one left and right pair.
    for (int i = RampRows; i >= 0; --i)
        row(top + (whole - top) * static_cast<float>(i) / static_cast<float>(RampRows));
    for (int i = 0; i + 1 < vh.CurrentVertCount() / 2; ++i) {
        const int a = 2 * i;
        vh.AddTriangle(a, a + 2, a + 3);
        vh.AddTriangle(a, a + 3, a + 1);
    }
}

}  // namespace Cubiclove
