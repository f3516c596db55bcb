// Small builders of UI elements for the shell's panels: flat panels, labels and buttons with a label.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Text.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class Button;
class GameObject;
class Image;

namespace UiKit {

// An object under parent, placed by its anchors (both at anchor), pivot and position, of this size.
GameObject& Place(GameObject& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position,
                  Vector2 size);
// An object stretched over its parent with insets (left, bottom, right, top).
GameObject& Fill(GameObject& parent, const char* name, float left = 0, float bottom = 0, float right = 0,
                 float top = 0);
Image& Panel(GameObject& o, Color colour, bool takesPointers = true);
Text& Label(GameObject& o, const std::string& text, float size, Color colour, TextAlign align,
            bool bold = false);
// A filled button with its label centred inside; the label is the button's first text.
Button& LabelButton(GameObject& o, const std::string& label, float textSize, Color fill, Color text,
                    std::function<void()> onClick);

}  // namespace UiKit
}  // namespace Cubiclove
