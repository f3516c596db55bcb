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

// Top to bottom, then left to right.
std::vector<ReachableButton> ReachableButtons(Scene& scene);
// The reachable slider whose row label is label, or null.
Slider* ReachableSlider(Scene& scene, const std::string& label);

}  // namespace Cubiclove
