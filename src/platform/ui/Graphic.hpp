// What the UI draws: a colour, a mesh in local space rebuilt when marked dirty, pointer targeting.
#pragma once

#include "platform/scene/Component.hpp"
#include "platform/ui/Mesh.hpp"

namespace Cubiclove {

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic& other);

    Color Colour() const { return color; }
    void SetColour(Color c);
    // Whether the pointer finds this graphic; a blocker with no picture still takes pointers.
    bool raycastTarget = true;
    // Whether a pointer at this canvas point, inside the rect, finds this graphic; the whole rect by default.
    virtual bool HitsAt(Vector2 /*canvasPoint*/) const { return true; }

    void SetVerticesDirty() { dirty = true; }
    void RebuildIfDirty();
    const VertexHelper& Mesh() const { return mesh; }
    // Counts rebuilds, so that tests and benchmarks can see when a mesh was made again.
    std::uint64_t RebuildCount() const { return rebuilds; }

protected:
    virtual void PopulateMesh(VertexHelper& vh);
    void OnEnable() override { dirty = true; }

    Color color = Color::White();

private:
    VertexHelper mesh;
    Rectangle builtRect{};
    bool dirty = true;
    std::uint64_t rebuilds = 0;
};

}  // namespace Cubiclove
