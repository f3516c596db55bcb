// The dialogue text's and a choice label's boxes exactly as the scene builder makes them, for checks
// that measure the story's lines.
#pragma once

#include <optional>

#include "platform/TextLayout.hpp"

namespace Cubiclove {

struct SceneTextBoxes {
    LabelBox dialogue;
    LabelBox choice;
};

// Read from the game running on this thread, or from a scene built for the purpose when none runs.
// Nothing when the scene lacks either label.
std::optional<SceneTextBoxes> ReadSceneTextBoxes();

}  // namespace Cubiclove
