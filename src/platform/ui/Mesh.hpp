// The vertex stream of a UI graphic, and the hook through which a component may rebuild it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

struct UIVertex {
    // In the element's local space, relative to its pivot.
    Vector3 position;
    Color color = Color::White();
    // First texture coordinates; (0, 0) is the picture's lower left corner.
    Vector4 uv0;
};

class VertexHelper {
public:
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices.size()); }
    void AddVert(const UIVertex& v) { vertices.push_back(v); }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(static_cast<std::uint32_t>(a));
        indices.push_back(static_cast<std::uint32_t>(b));
        indices.push_back(static_cast<std::uint32_t>(c));
    }
    void PopulateUIVertex(UIVertex& v, int i) const { v = vertices[static_cast<std::size_t>(i)]; }
    void SetUIVertex(const UIVertex& v, int i) { vertices[static_cast<std::size_t>(i)] = v; }
    void Reserve(std::size_t verts, std::size_t idx) {
        vertices.reserve(verts);
        indices.reserve(idx);
    }

    const std::vector<UIVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }

private:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// A component on the same object as a graphic that may replace the graphic's mesh when it is rebuilt.
class MeshModifier : public Component {
public:
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

}  // namespace Cubiclove
