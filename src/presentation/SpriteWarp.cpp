// Weight texture loading, the two damped springs, and the warped grid mesh.
#include "presentation/SpriteWarp.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

void SpriteWarp::Awake() {
    MeshModifier::Awake();
    rt = &Rect();
    phase = Services().random ? Services().random->Range(0.0f, TwoPi) : 0.0f;
    lastAnchoredPos = rt->anchoredPosition;
}

void SpriteWarp::SetCharacter(const std::string& charId) {
    weights = nullptr;
    if (!charId.empty() && Services().resources)
        weights = Services().resources->LoadTexture("Warp/" + charId);
    weightPixels.clear();
    hasWeights = false;
    // The image goes back to its flat quad, or takes the new weights, at its next rebuild.
    MarkMeshDirty();
    if (!weights) return;

    const Picture& p = *weights;
    const std::size_t needed =
        static_cast<std::size_t>(std::max(p.width, 0)) * static_cast<std::size_t>(std::max(p.height, 0)) * 4;
    if (!p.readable || p.width <= 0 || p.height <= 0 || p.pixels.size() < needed) {
        LogWarning("[SpriteWarp] " + charId + " 가중치 텍스처를 읽을 수 없다 (Read/Write Enabled 확인)");
        weights = nullptr;
        return;
    }
    wW = p.width;
    wH = p.height;
    // The picture keeps its rows from the top; the weights are addressed from the bottom row.
    weightPixels.resize(static_cast<std::size_t>(wW) * static_cast<std::size_t>(wH));
    const std::size_t rowPixels = static_cast<std::size_t>(wW);
    for (std::size_t y = 0; y < static_cast<std::size_t>(wH); ++y) {
        const std::size_t sourceRow = static_cast<std::size_t>(wH) - 1 - y;
        const std::uint8_t* src = p.pixels.data() + sourceRow * rowPixels * 4;
        Pixel* dst = weightPixels.data() + y * rowPixels;
        for (std::size_t x = 0; x < rowPixels; ++x)
            dst[x] = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], src[x * 4 + 3]};
    }
    hasWeights = true;
}

// The rect's movement since the last step is the one the previous frame's idle pose made. A frame
// longer than MaxSpringStep is stepped in equal parts, each with its share of the movement and its own
// time, so that the springs come out the same at the slower idle beat as at the normal rate.
void SpriteWarp::Update() {
    if (!hasWeights || !rt) return;
    // Her hair rests with the rest of her ambient motion (a menu over her); a move of the picture
    // in the meantime reaches the springs once it ends.
    if (GetScene().AmbientResting()) return;
    if (!still) GetScene().RequestFrame(FrameBeat::Idle);
    const float dx = rt->anchoredPosition.x - lastAnchoredPos.x;
    lastAnchoredPos = rt->anchoredPosition;
    const double time = GetScene().AmbientTime();
    const float dt = Services().clock->DeltaTime();
    const int steps = dt > MaxSpringStep ? static_cast<int>(std::ceil(dt / MaxSpringStep - 1e-4f)) : 1;
    const float part = dt / static_cast<float>(steps);
    for (int k = 0; k < steps; ++k)
        StepSprings(time - static_cast<double>(part) * (steps - 1 - k), part, dx / static_cast<float>(steps));
    MarkMeshDirty();
}

void SpriteWarp::StepSprings(double time, float dt, float dx) {
    if (still) {
        hairVel = hairOffset = chestVel = chestOffset = 0;
        return;
    }
    const float hairTarget = hairSwayPixels * static_cast<float>(std::sin(phase + time * TwoPi / hairPeriod));
    hairVel = hairVel + hairLag * dt * (hairTarget - hairOffset) - HairKick * dx;
    hairVel *= std::exp(-HairDamping * dt);
    hairOffset += hairVel * dt;

    const float chestTarget = 0.5f + 0.5f * static_cast<float>(std::sin(phase + time * TwoPi / breathPeriod));
    chestVel = chestVel + chestLag * dt * (chestTarget - chestOffset) - ChestKick * chestBounce * dx;
    chestVel *= std::exp(-ChestDamping * dt);
    chestOffset += chestVel * dt;
}

float SpriteWarp::Sample(float u, float v, std::int32_t channel) const {
    if (!hasWeights) return 0;
    const std::int32_t x = std::clamp(static_cast<std::int32_t>(static_cast<float>(wW - 1) * u), 0, wW - 1);
    const std::int32_t y = std::clamp(static_cast<std::int32_t>(static_cast<float>(wH - 1) * v), 0, wH - 1);
    const Pixel& p = weightPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(wW) +
                                  static_cast<std::size_t>(x)];
    return static_cast<float>(channel == 0 ? p.r : p.g) / 255.0f;
}

// Rows of vertices from the bottom, each left to right; the texture coordinates are the undisplaced
// grid's, so the picture stretches over the moved vertices. The weight image is read with v = 1 - fy:
// the picture's top edge reads the weight image's bottom row.
void SpriteWarp::ModifyMesh(VertexHelper& mesh) {
    if (!IsActiveAndEnabled() || !hasWeights || mesh.CurrentVertCount() < 4) return;
    UIVertex a, c;
    mesh.PopulateUIVertex(a, 0);
    mesh.PopulateUIVertex(c, 2);
    const float minX = std::min(a.position.x, c.position.x), maxX = std::max(a.position.x, c.position.x);
    const float minY = std::min(a.position.y, c.position.y), maxY = std::max(a.position.y, c.position.y);
    const float minU = std::min(a.uv0.x, c.uv0.x), maxU = std::max(a.uv0.x, c.uv0.x);
    const float minV = std::min(a.uv0.y, c.uv0.y), maxV = std::max(a.uv0.y, c.uv0.y);
    const Color colour = a.color;
    mesh.Clear();
    if (gridX < 1 || gridY < 1) return;

    const std::int32_t w = gridX + 1;
    mesh.Reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(gridY + 1),
                 static_cast<std::size_t>(gridX) * static_cast<std::size_t>(gridY) * 6);
    for (std::int32_t i = 0; i <= gridY; ++i) {
        const float fy = static_cast<float>(i) / static_cast<float>(gridY);
        for (std::int32_t j = 0; j <= gridX; ++j) {
            const float fx = static_cast<float>(j) / static_cast<float>(gridX);
            const float red = Sample(fx, 1 - fy, 0);
            const float green = Sample(fx, 1 - fy, 1);
            UIVertex v;
            v.position = Vector3(minX + (maxX - minX) * Clamp01(fx) + red * hairOffset,
                                 minY + (maxY - minY) * Clamp01(fy) + green * chestOffset * chestPixels, 0);
            v.uv0 = {minU + (maxU - minU) * Clamp01(fx), minV + (maxV - minV) * Clamp01(fy), 0, 0};
            v.color = colour;
            mesh.AddVert(v);
        }
    }
    for (std::int32_t r = 0; r < gridY; ++r) {
        for (std::int32_t k = 0; k < gridX; ++k) {
            const std::int32_t b = r * w + k;
            mesh.AddTriangle(b, b + w, b + w + 1);
            mesh.AddTriangle(b, b + w + 1, b + 1);
        }
    }
}

void SpriteWarp::MarkMeshDirty() {
    if (Graphic* graphic = Object().GetComponent<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace Cubiclove
