// The idle pose each frame, the enter rise, and the reset to the base pose when disabled.
#include "presentation/CharacterMotion.hpp"

#include <cmath>

#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Cubiclove {

void CharacterMotion::Awake() {
    rt = &Rect();
    baseScale = rt->localScale;
    basePos = rt->anchoredPosition;
    phase = Services().random ? Services().random->Range(0.0f, TwoPi) : 0.0f;
}

// Runs after every update and routine of the frame, so offsets set during the frame land in it. The
// pose depends on the ambient time alone, so it is the same whatever the frame rate; while she stands
// idle, frames come at the slower beat. While ambient motion rests (a menu over her) the pose stays as
// it is, unless a rise or a tap motion moves her.
void CharacterMotion::LateUpdate() {
    if (!rt) return;
    if (still) {
        rt->localScale = baseScale;
        rt->anchoredPosition = basePos;
        return;
    }
    const bool resting = GetScene().AmbientResting();
    if (resting && !enterRoutine && ExternalOffset == restedOffset && ExternalScale == restedScale) return;
    restedOffset = ExternalOffset;
    restedScale = ExternalScale;
    // Frames only while she shows: a hidden picture's pose is written but needs no frames of its own.
    const Graphic* picture = Object().GetComponent<Graphic>();
    const auto* image = dynamic_cast<const Image*>(picture);
    const bool shows = !picture || (picture->Colour().a > 0 && (!image || image->Sprite()));
    if (!resting && shows) GetScene().RequestFrame(FrameBeat::Idle);
    const double time = GetScene().AmbientTime();
    const float b = 0.5f + 0.5f * static_cast<float>(std::sin(phase + time * TwoPi / breathPeriod));
    rt->localScale = Vector3(baseScale.x * ExternalScale,
                             baseScale.y * (1 + breathAmplitude * b) * ExternalScale, baseScale.z);
    const float s = static_cast<float>(std::sin(SwayPhaseFactor * phase + time * TwoPi / swayPeriod));
    rt->anchoredPosition =
        basePos + Vector2(swayPixels * s, (b - 0.5f) * swayPixels * BobShare + enterOffsetY) + ExternalOffset;
}

// The scene stops this component's routines with it; a rise cut short must not leave her sunk.
void CharacterMotion::OnDisable() {
    enterRoutine.Reset();
    enterOffsetY = 0;
    if (!rt) return;
    rt->localScale = baseScale;
    rt->anchoredPosition = basePos;
}

void CharacterMotion::PlayEnter() {
    if (!IsActiveAndEnabled()) return;
    StopRoutine(enterRoutine);
    enterRoutine = StartRoutine(EnterRoutine());
}

// A quadratic ease-out from enterRise below; the first offset already includes one frame's step.
Routine CharacterMotion::EnterRoutine() {
    float t = 0;
    for (;;) {
        if (t >= enterTime) {
            enterRoutine.Reset();
            enterOffsetY = 0;
            co_return;
        }
        t += Services().clock->DeltaTime();
        const float a = Clamp(t / enterTime, 0, 1);
        const float e = 1 - (1 - a) * (1 - a);
        enterOffsetY = -enterRise + enterRise * Clamp(e, 0, 1);
        co_await NextFrame();
    }
}

}  // namespace Cubiclove
