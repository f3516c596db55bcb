// The shell panels' element builders.
#include "screens/UiKit.hpp"

#include <utility>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"

namespace Cubiclove::UiKit {

// With both anchors on one point there is no stretch, so sizeDelta is the object's size itself,
// whatever the parent measures.
GameObject& Place(GameObject& parent, const char* name, Vector2 anchor, Vector2 pivot, Vector2 position,
                  Vector2 size) {
    GameObject& o = parent.AddChild(name);
    o.Rect().anchorMin = anchor;
    o.Rect().anchorMax = anchor;
    o.Rect().pivot = pivot;
    o.Rect().anchoredPosition = position;
    o.Rect().sizeDelta = size;
    return o;
}

GameObject& Fill(GameObject& parent, const char* name, float left, float bottom, float right, float top) {
    GameObject& o = parent.AddChild(name);
    o.Rect().Stretch(left, bottom, right, top);
    return o;
}

Image& Panel(GameObject& o, Color colour, bool takesPointers) {
    Image& image = o.AddComponent<Image>();
    image.SetColour(colour);
    // When off, presses pass through to what lies beneath, as a purely decorative panel needs.
    image.raycastTarget = takesPointers;
    return image;
}

Text& Label(GameObject& o, const std::string& text, float size, Color colour, TextAlign align, bool bold) {
    Text& t = o.AddComponent<Text>();
    t.fontSize = size;
    t.SetColour(colour);
    t.align = align;
    t.bold = bold;
    t.SetText(text);
    return t;
}

// The background, the button and its listener share one object, while the text sits on a child. On
// a fresh object that label is child 0, where TitleButtons looks for the Text it scales.
Button& LabelButton(GameObject& o, const std::string& label, float textSize, Color fill, Color text,
                    std::function<void()> onClick) {
    Panel(o, fill);
    Button& button = o.AddComponent<Button>();
    // An empty onClick adds no listener, so the caller can wire the click later.
    if (onClick) button.AddListener(std::move(onClick));
    // The insets narrow the label: a 360-wide button leaves it 348.
    GameObject& l = Fill(o, "Label", 6, 4, 6, 4);
    Label(l, label, textSize, text, TextAlign::MiddleCenter, true);
    return button;
}

}  // namespace Cubiclove::UiKit
