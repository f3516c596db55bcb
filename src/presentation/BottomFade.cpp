// The bottom band's fade: a plain quad cut into rows over the band, then every vertex's alpha scaled.
#include "presentation/BottomFade.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Cubiclove {
namespace {

UIVertex Between(const UIVertex& a, const UIVertex& b, float t) {
    UIVertex v = a;
    v.position = Vector3(a.position.x + (b.position.x - a.position.x) * t,
                         a.position.y + (b.position.y - a.position.y) * t, a.position.z);
    v.uv0 = {a.uv0.x + (b.uv0.x - a.uv0.x) * t, a.uv0.y + (b.uv0.y - a.uv0.y) * t, a.uv0.z, a.uv0.w};
    return v;
}

// A quad of four vertices, lower left, upper left, upper right, lower right, as graphics build it,
// becomes strips: rows over the band and one above it.
void CutQuad(VertexHelper& mesh, float bottom, float top, float band) {
    UIVertex ll, ul, ur, lr;
    mesh.PopulateUIVertex(ll, 0);
    mesh.PopulateUIVertex(ul, 1);
    mesh.PopulateUIVertex(ur, 2);
    mesh.PopulateUIVertex(lr, 3);
    if (ll.position.y > ul.position.y) {
        std::swap(ll, ul);
        std::swap(lr, ur);
    }
    const float span = top - bottom;
    std::vector<float> cuts;
    for (int r = 0; r <= BottomFade::QuadRows; ++r)
        cuts.push_back(std::min(1.0f, band / span * static_cast<float>(r) / BottomFade::QuadRows));
    if (cuts.back() < 1.0f) cuts.push_back(1.0f);
    mesh.Clear();
    for (const float t : cuts) {
        mesh.AddVert(Between(ll, ul, t));
        mesh.AddVert(Between(lr, ur, t));
    }
    for (std::size_t r = 0; r + 1 < cuts.size(); ++r) {
        const int b = static_cast<int>(r * 2);
        mesh.AddTriangle(b, b + 2, b + 3);
        mesh.AddTriangle(b, b + 3, b + 1);
    }
}

}  // namespace

float BottomFade::FactorAt(float above) const {
    if (height <= 0) return 1.0f;
    return std::clamp(above / height, 0.0f, 1.0f);
}

void BottomFade::ModifyMesh(VertexHelper& mesh) {
    if (height <= 0 || mesh.CurrentVertCount() < 3) return;
    float bottom = 0, top = 0;
    for (int i = 0; i < mesh.CurrentVertCount(); ++i) {
        UIVertex v;
        mesh.PopulateUIVertex(v, i);
        bottom = i == 0 ? v.position.y : std::min(bottom, v.position.y);
        top = i == 0 ? v.position.y : std::max(top, v.position.y);
    }
    if (top <= bottom) return;
    if (mesh.CurrentVertCount() == 4 && mesh.CurrentIndexCount() == 6) CutQuad(mesh, bottom, top, height);
    for (int i = 0; i < mesh.CurrentVertCount(); ++i) {
        UIVertex v;
        mesh.PopulateUIVertex(v, i);
        v.color.a *= FactorAt(v.position.y - bottom);
        mesh.SetUIVertex(v, i);
    }
}

}  // namespace Cubiclove
