// The slider's pointer handling: a press on the track, the drag, the release.
#include "screens/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/EventSystem.hpp"

namespace Cubiclove {

// Fill width and knob position both scale with the track's sizeDelta.x: at 0.25 on a 400-wide
// track, the fill is 100 wide and the knob sits at 100.
void Slider::Show(float f) {
    fraction = std::clamp(f, 0.0f, 1.0f);
    const float width = Rect().sizeDelta.x;
    if (fill) fill->Rect().sizeDelta.x = width * fraction;
    if (knob) knob->Rect().anchoredPosition.x = width * fraction;
}

void Slider::Set(float f) {
    Show(f);
    if (onChange) onChange(fraction, true);
}

bool Slider::StepBy(int count) {
    // At least one step, since the count divides below.
    const int most = std::max(1, steps);
    // Rounding comes before the move, so an off-step value lands on a step: with 20 steps, 0.52
    // rounds to 10, and a count of 1 gives 11, or 0.55.
    const int at =
        std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(most))) + count, 0, most);
    const float to = static_cast<float>(at) / static_cast<float>(most);
    if (to == fraction) return false;
    Set(to);
    return true;
}

// Only a press on the track itself counts, not one on something drawn over it.
bool Slider::Hit(Vector2 point) {
    if (!Rect().WorldRect().Contains(point)) return false;
    // The topmost object may be a child of the track, so the walk up its parents accepts that too.
    for (GameObject* o = GetScene().Events().RaycastTop(point); o; o = o->Parent())
        if (o == &Object()) return true;
    return false;
}

float Slider::FractionAt(float x) const {
    const Rectangle r = Rect().WorldRect();
    // A track without width reads as 0 instead of dividing by zero.
    return r.width > 0 ? std::clamp((x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
}

void Slider::Update() {
    const Input* input = Services().input;
    if (!input) return;
    bool began = false, held = false, released = false;
    Vector2 at;
    if (input->TouchCount() > 0) {
        const Touch t = input->GetTouch(0);
        at = t.position;
        began = t.phase == TouchPhase::Began;
        released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        held = !began && !released;
    } else {
        at = input->MousePosition();
        began = input->GetMouseButtonDown(0);
        released = input->GetMouseButtonUp(0);
        held = input->GetMouseButton(0) && !began;
    }
    if (began) {
        dragging = Hit(at);
        // No fraction is negative, so the press itself is reported even where the value stays the
        // same.
        lastSent = -1;
    }
    if (!dragging) return;
    const float f = FractionAt(at.x);
    // The frame of release is left to the final call below, so a press and release within one
    // frame reports once.
    if (f != lastSent && !released) {
        Show(f);
        lastSent = f;
        if (onChange) onChange(f, false);
    }
    // The second case ends a drag whose pointer is gone without a release having been seen.
    if (released || (!held && !began)) {
        dragging = false;
        Show(f);
        if (onChange) onChange(f, true);
    }
}

}  // namespace Cubiclove
