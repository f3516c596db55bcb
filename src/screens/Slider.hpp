// A slider: a track that takes a tap or a drag along its width and reports the fraction from its left end.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;

// It takes the drags that start on its track itself (following the pointer in Update), so that a list it
// stands in does not scroll under the finger.
class Slider : public Component, public PointerDragHandler {
public:
    void OnBeginDrag(Vector2) override {}
    void OnDrag(Vector2) override {}
    void OnEndDrag() override {}

    // The row label the slider is found by.
    std::string label;
    // The filled part and the knob, moved as the value changes; wired when built.
    GameObject* fill = nullptr;
    GameObject* knob = nullptr;
    // Called with the new fraction while the pointer moves (final false) and once when it lets go (true).
    std::function<void(float fraction, bool final)> onChange;
    // How many steps a key moves it over its whole width (the focus ring's arrows, a screen reader's swipe).
    int steps = 20;
    // The value as a reader says it ("초당 40자"), kept by the owner as it shows the value.
    std::string valueText;

    float Fraction() const { return fraction; }
    // Moves the knob without telling onChange.
    void Show(float fraction);
    // Moves the knob there and tells onChange once, final, as a tap on the track there does.
    void Set(float fraction);
    // Moves it by that many steps from the step nearest its value, as Set does; false when it is at that
    // end already.
    bool StepBy(int count);

protected:
    void Update() override;

private:
    bool Hit(Vector2 point);
    float FractionAt(float x) const;

    float fraction = 0;
    bool dragging = false;
    float lastSent = -1;
};

}  // namespace Cubiclove
