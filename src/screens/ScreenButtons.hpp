// The buttons a tap can reach now, wherever they come from: choices, menu options, the HUD, bars, panels.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;
class Scene;

struct ScreenButton {
    std::string label;
    // The hit area on the canvas (origin lower left, y up), clipped by the masks above the button.
    Rectangle hit;
    bool enabled = true;
    GameObject* object = nullptr;
};

// Every active button whose hit area shows and whose centre the pointer reaches (so not covered by an open
// menu or panel), top to bottom, then left to right. Its label is the first text inside it.
std::vector<ScreenButton> ReachableButtons(Scene& scene);

}  // namespace Cubiclove
