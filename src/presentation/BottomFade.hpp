// Fading a picture's lowest band in from transparent, so that where the picture is cut off its edge
// never shows as a hard line through a translucent panel over it (the heroine under the dialogue box).
#pragma once

#include "platform/ui/Mesh.hpp"

namespace Cubiclove {

class BottomFade : public MeshModifier {
public:
    // Height of the band, in the element's local units from its bottom edge: transparent at the edge,
    // whole at the band's top. 0 leaves the picture as it is.
    float height = 0;
    // Rows a plain quad is cut into over the band, so the fade is smooth without a warp's grid.
    static constexpr int QuadRows = 6;

    void ModifyMesh(VertexHelper& mesh) override;

    // The alpha factor at a height above the bottom edge.
    float FactorAt(float above) const;
};

}  // namespace Cubiclove
