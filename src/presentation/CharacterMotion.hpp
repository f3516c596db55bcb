// The heroine's idle breath and sway, her rise when she enters, and the offsets tap reactions add.
#pragma once

#include "platform/scene/Component.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class RectTransform;

// Sits on the character image and owns its rect: every frame, after all updates, it writes the rect's
// scale and anchored position from its own state. Anyone else who moves or scales the picture goes
// through ExternalOffset and ExternalScale.
class CharacterMotion : public Component {
public:
    // Settings.
    float breathAmplitude = 0.008f;
    float breathPeriod = 3.4f;
    float swayPixels = 2.2f;
    float swayPeriod = 5.7f;
    float enterRise = 26.0f;
    float enterTime = 0.28f;
    // Reduced motion: she stands still at her base pose (no breath, sway, rise or tap motions).
    bool still = false;

    // Set by the tap reactions; they stay in force until changed again.
    Vector2 ExternalOffset{0, 0};
    float ExternalScale = 1.0f;

    static constexpr float TwoPi = 6.2831855f;
    // The sway's phase runs this many times the breath's.
    static constexpr float SwayPhaseFactor = 1.7f;
    // The breathing bob, as a share of swayPixels.
    static constexpr float BobShare = 0.7f;

    // Starts the rise from enterRise below the picture's place; restarts one that is running.
    void PlayEnter();

    // Run-time state.
    Vector3 BaseScale() const { return baseScale; }
    Vector2 BasePos() const { return basePos; }
    float EnterOffsetY() const { return enterOffsetY; }
    float Phase() const { return phase; }
    bool Entering() const { return enterRoutine.Running(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Routine EnterRoutine();

    RectTransform* rt = nullptr;
    Vector3 baseScale{1, 1, 1};
    Vector2 basePos{0, 0};
    float enterOffsetY = 0;
    float phase = 0;
    RoutineHandle enterRoutine;
    // The outside offset and scale of the last pose, so that a tap motion still moves her at rest.
    Vector2 restedOffset{0, 0};
    float restedScale = 1;
};

}  // namespace Cubiclove
