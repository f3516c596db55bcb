// The buttons a tap can reach now: active, under no menu or panel, each with its label and hit area.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class Button;
class Scene;
class Slider;

struct ReachableButton {
    Button* button = nullptr;
    std::string label;
    // Canvas units, origin at the lower left.
    Rectangle rect;
    bool enabled = true;
    // A choice button or a menu option: the script reaches those with choose and option.
    bool choiceOrOption = false;
};

// The reachable buttons (see ScreenButtons), with what the scripted player needs to press them; top to
// bottom, then left to right.
std::vector<ReachableButton> PressableButtons(Scene& scene);
// The reachable slider whose row label is label, or null.
Slider* ReachableSlider(Scene& scene, const std::string& label);

}  // namespace Cubiclove
