// Mesh rebuilding with the modifiers of the same object.
#include "platform/ui/Graphic.hpp"

#include "platform/scene/GameObject.hpp"

namespace Cubiclove {

// Keeps a graphic's mesh in step with its colour and rect. Changes only mark it dirty;
// RebuildIfDirty then calls PopulateMesh and lets the object's active modifiers edit the result in
// component order. A copy takes over no mesh and starts dirty.
Graphic::Graphic(const Graphic& other)
    : Component(other), raycastTarget(other.raycastTarget), color(other.color) {}

void Graphic::SetColour(Color c) {
    if (c == color) return;
    color = c;
    dirty = true;
}

void Graphic::PopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rectangle r = Rect().LocalRect();
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    vh.AddVert({{x0, y0, 0}, color, {0, 0, 0, 0}});
    vh.AddVert({{x0, y1, 0}, color, {0, 1, 0, 0}});
    vh.AddVert({{x1, y1, 0}, color, {1, 1, 0, 0}});
    vh.AddVert({{x1, y0, 0}, color, {1, 0, 0, 0}});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

void Graphic::RebuildIfDirty() {
    const Rectangle r = Rect().LocalRect();
    // Comparing with the rect last built catches a resize that nobody marked as dirty.
    if (!dirty && r.x == builtRect.x && r.y == builtRect.y && r.width == builtRect.width &&
        r.height == builtRect.height)
        return;
    // Cleared before the mesh is filled, so a mark set during the rebuild survives to the next
    // call.
    dirty = false;
    builtRect = r;
    PopulateMesh(mesh);
    GameObject& o = Object();
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (auto* modifier = dynamic_cast<MeshModifier*>(&c); modifier && modifier->IsActiveAndEnabled())
            modifier->ModifyMesh(mesh);
    }
    ++rebuilds;
}

}  // namespace Cubiclove
