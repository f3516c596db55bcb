// The heroine's hair and chest on springs: the picture's quad becomes a grid warped by a weight texture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ResourceStore.hpp"
#include "platform/ui/Mesh.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class RectTransform;

// A mesh modifier on the character image. Red of the weight texture is hair (moved sideways by
// hairOffset), green is chest (moved up by chestOffset x chestPixels). The springs step in Update, the
// idle pose moves the rect in the late update, and the image rebuilds its mesh after both.
class SpriteWarp : public MeshModifier {
public:
    // Settings. gridX and gridY must be at least 1; otherwise nothing is drawn while the warp is on.
    std::int32_t gridX = 14;
    std::int32_t gridY = 20;
    float hairSwayPixels = 3.0f;
    float hairPeriod = 2.9f;
    float hairLag = 6.0f;
    float chestPixels = 9.0f;
    float chestLag = 7.0f;
    float chestBounce = 1.6f;
    float breathPeriod = 3.4f;
    // Reduced motion: the springs rest and the picture is drawn unwarped.
    bool still = false;

    static constexpr float TwoPi = 6.2831855f;
    // How hard the picture's sideways movement kicks each spring, and how fast each spring loses speed.
    static constexpr float HairKick = 2.2f;
    static constexpr float ChestKick = 0.01f;
    static constexpr float HairDamping = 4.0f;
    static constexpr float ChestDamping = 5.0f;
    // The longest single spring step; longer frames are stepped in parts.
    static constexpr float MaxSpringStep = 1.0f / 60.0f;

    struct Pixel {
        std::uint8_t r, g, b, a;
    };

    // Loads "Warp/" + charId; an empty id, a missing texture or unreadable pixels switch the warp off.
    // The springs keep their state across characters.
    void SetCharacter(const std::string& charId);
    void ModifyMesh(VertexHelper& mesh) override;

    // Run-time state.
    bool On() const { return hasWeights; }
    std::int32_t WeightWidth() const { return wW; }
    std::int32_t WeightHeight() const { return wH; }
    float Phase() const { return phase; }
    float HairVel() const { return hairVel; }
    float HairOffset() const { return hairOffset; }
    float ChestVel() const { return chestVel; }
    float ChestOffset() const { return chestOffset; }
    Vector2 LastAnchoredPos() const { return lastAnchoredPos; }
    // Nearest weight pixel at (u, v), v = 0 being the weight image's bottom row; channel 0 is red,
    // any other green.
    float Sample(float u, float v, std::int32_t channel) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void StepSprings(double time, float dt, float dx);
    void MarkMeshDirty();

    std::shared_ptr<Picture> weights;
    // Rows from the bottom row of the weight image, each left to right; valid while hasWeights.
    std::vector<Pixel> weightPixels;
    bool hasWeights = false;
    std::int32_t wW = 0;
    std::int32_t wH = 0;
    float phase = 0;
    float hairVel = 0;
    float hairOffset = 0;
    float chestVel = 0;
    float chestOffset = 0;
    Vector2 lastAnchoredPos{0, 0};
    RectTransform* rt = nullptr;
};

}  // namespace Cubiclove
