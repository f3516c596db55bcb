// The buttons a tap can reach now, wherever they come from: choices, menu options, the HUD, bars, panels;
// and with them the sliders, for the keyboard's focus ring and the screen reader's copy of the screen.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;
class Scene;
class Slider;

struct ScreenButton {
    std::string label;
    // The hit area on the canvas (origin lower left, y up), clipped by the masks above the button.
    Rectangle hit;
    bool enabled = true;
    GameObject* object = nullptr;
    // For a slider (among the controls): the slider, its label its row's, its hit area its track's.
    Slider* slider = nullptr;
    // For a row of a scrolling list that lies scrolled out of its view (ControlsWithScrolledOut): its hit
    // area is where it stands, outside the view; brought into view, a tap reaches it.
    bool scrolledOut = false;
};

// Every active button whose hit area shows and whose centre the pointer reaches (so not covered by an open
// menu or panel), top to bottom, then left to right. Its label is the first text inside it.
std::vector<ScreenButton> ReachableButtons(Scene& scene);
// The reachable buttons and sliders (a slider reachable where a press at its track's centre lands on it),
// in the same order.
std::vector<ScreenButton> ReachableControls(Scene& scene);
// The reachable controls, with every row of a scrolling list a finger can reach in place of the rows it
// shows: those scrolled out of it too, in the list's order, for the screen reader's copy of the screen.
std::vector<ScreenButton> ControlsWithScrolledOut(Scene& scene);
// Scrolls the list that holds the control, as little as shows it whole; false where no list holds it.
bool BringIntoView(GameObject& control);

}  // namespace Cubiclove
