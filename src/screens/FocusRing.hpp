// The keyboard's focus ring: Tab and the arrows move it over the buttons and sliders a tap can reach,
// Return presses a button, and the left and right keys move a slider a step.
#pragma once

#include <array>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;
class Input;

class FocusRing : public Component {
public:
    // Canvas units the ring stands out around a button's hit area, and the width of its strokes.
    static constexpr float Margin = 6;
    static constexpr float Stroke = 8;

    // The ring's four strokes, drawn over everything and taking no pointer; built by Build.
    std::array<GameObject*, 4> strokes{};

    // Adds the ring over everything else on the canvas, to the object host.
    static FocusRing& Build(GameObject& canvas, GameObject& host);

    // This frame's keys and pointers: a touch or click hides the ring; Tab (Shift+Tab backwards) and the
    // arrows move it, but left and right on a slider move the slider; Return presses the button under it
    // as a tap does. True when the keys went to the
    // ring, so nothing else may take them this frame.
    bool Step(const Input& input);
    bool Shown() const { return focused != nullptr; }
    // The label of the focused button or slider, empty with no ring shown.
    const std::string& FocusedLabel() const { return label; }
    void Hide();

private:
    GameObject* focused = nullptr;
    std::string label;
    void Draw(const Rectangle& hit);
};

}  // namespace Cubiclove
