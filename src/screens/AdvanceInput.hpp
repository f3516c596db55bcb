// Whether this frame's input asks the story to go on: a new touch or mouse press that is not a button's,
// Space or Return, or the screen mirror's "다음". The same rule as the game's own input, with one
// exception: over an event picture a press goes on only when it lets go before the held look begins,
// so that a finger held on the picture hides the box and never also moves the story.
#pragma once

namespace Cubiclove {

class Scene;

class AdvancePress {
public:
    // Called once a frame; taken tells whether an element (a button, the heroine) took this frame's press.
    bool Step(Scene& scene, bool taken);
    // A frame in which the press is not looked at (a menu or a panel is open) forgets a press under way.
    void Forget() { pending = false; }

private:
    bool pending = false;
    float pressedFor = 0;
};

// The press of this frame with the rule above, for a caller that takes what a button takes.
bool AdvancePressedThisFrame(Scene& scene, AdvancePress& press);

}  // namespace Cubiclove
