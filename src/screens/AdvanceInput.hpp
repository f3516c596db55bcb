// Whether this frame's input asks the story to go on: a new touch or mouse press that is not a button's,
// Space or Return, or the screen mirror's "다음". The same rule as the game's own input.
#pragma once

namespace Cubiclove {

class Scene;

bool AdvancePressedThisFrame(Scene& scene);

}  // namespace Cubiclove
