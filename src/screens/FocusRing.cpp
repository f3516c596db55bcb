// Moving the focus ring over the reachable buttons and sliders in their order (top to bottom, then left
// to right), and a focused slider by the left and right keys.
#include "screens/FocusRing.hpp"

#include <vector>

#include "platform/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "screens/Panels.hpp"
#include "screens/ScreenButtons.hpp"
#include "screens/Slider.hpp"
#include "screens/UiKit.hpp"

namespace Cubiclove {
namespace {

constexpr Color RingColour{1.0f, 0.78f, 0.2f, 1.0f};

void PlaceStroke(GameObject& o, float x, float y, float width, float height) {
    o.Rect().anchoredPosition = {x, y};
    o.Rect().sizeDelta = {width, height};
}

int IndexOf(const std::vector<ScreenButton>& buttons, const GameObject* object) {
    if (!object) return -1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].object == object) return static_cast<int>(i);
    return -1;
}

}  // namespace

FocusRing& FocusRing::Build(GameObject& canvas, GameObject& host) {
    FocusRing& ring = host.AddComponent<FocusRing>();
    const char* names[] = {"FocusRingBottom", "FocusRingTop", "FocusRingLeft", "FocusRingRight"};
    for (std::size_t i = 0; i < ring.strokes.size(); ++i) {
        GameObject& stroke = UiKit::Place(canvas, names[i], {0, 0}, {0, 0}, {0, 0}, {0, 0});
        UiKit::Panel(stroke, RingColour, false);
        stroke.SetActive(false);
        ring.strokes[i] = &stroke;
    }
    return ring;
}

void FocusRing::Hide() {
    focused = nullptr;
    label.clear();
    for (GameObject* s : strokes)
        if (s) s->SetActive(false);
}

bool FocusRing::Step(const Input& input) {
    const bool touched = input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began;
    if (touched || input.GetMouseButtonDown(0)) Hide();

    std::vector<ScreenButton> buttons;
    int index = -1;
    if (Shown()) {
        buttons = ReachableControls(GetScene());
        index = IndexOf(buttons, focused);
    }
    // On a slider the left and right keys move it a step, as a drag there would; Tab moves the ring on.
    const int across = input.GetKeyDown(Key::Right) ? 1 : (input.GetKeyDown(Key::Left) ? -1 : 0);
    if (index >= 0 && buttons[static_cast<std::size_t>(index)].slider && across != 0 &&
        !input.GetKeyDown(Key::Tab)) {
        buttons[static_cast<std::size_t>(index)].slider->StepBy(across);
        Draw(buttons[static_cast<std::size_t>(index)].hit);
        return true;
    }

    int step = 0;
    if (input.GetKeyDown(Key::Tab)) step = input.GetKey(Key::Shift) ? -1 : 1;
    if (input.GetKeyDown(Key::Right)) step = 1;
    if (input.GetKeyDown(Key::Left)) step = -1;
    // In an open panel the up and down keys scroll its list.
    if (!AnyPanelOpen()) {
        if (input.GetKeyDown(Key::Down)) step = 1;
        if (input.GetKeyDown(Key::Up)) step = -1;
    }
    const bool press = Shown() && input.GetKeyDown(Key::Return);
    if (step == 0 && !press && !Shown()) return false;

    if (!Shown()) buttons = ReachableControls(GetScene());
    const int count = static_cast<int>(buttons.size());
    if (press && index >= 0) {
        if (Button* button = buttons[static_cast<std::size_t>(index)].object->GetComponent<Button>();
            button && buttons[static_cast<std::size_t>(index)].enabled)
            button->Click();
        // The press may have opened a menu or a panel, or taken the button away: look again.
        buttons = ReachableControls(GetScene());
        index = IndexOf(buttons, focused);
    } else if (step != 0 && count > 0) {
        // From no focus, Tab starts at the first button and Shift+Tab at the last.
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
    }
    if (buttons.empty()) {
        Hide();
        return step != 0 || press;
    }
    // A focused button gone (a menu replaced by another) hands the ring to the first one.
    if (index < 0) index = 0;
    const ScreenButton& target = buttons[static_cast<std::size_t>(index)];
    focused = target.object;
    label = target.label;
    Draw(target.hit);
    return step != 0 || press;
}

void FocusRing::Draw(const Rectangle& hit) {
    if (!strokes[0]) return;
    // Around the hit area a thumb has, not the drawn face: the ring shows what a tap there would press.
    const float out = Margin + Stroke;
    const Rectangle r{hit.x - out, hit.y - out, hit.width + 2 * out, hit.height + 2 * out};
    PlaceStroke(*strokes[0], r.x, r.y, r.width, Stroke);
    PlaceStroke(*strokes[1], r.x, r.y + r.height - Stroke, r.width, Stroke);
    PlaceStroke(*strokes[2], r.x, r.y, Stroke, r.height);
    PlaceStroke(*strokes[3], r.x + r.width - Stroke, r.y, Stroke, r.height);
    // Menus, panels and toasts come to the front when they open; the ring stays in front of them.
    for (GameObject* s : strokes) {
        s->SetActive(true);
        GameObject* parent = s->Parent();
        if (parent && &parent->Child(parent->ChildCount() - 1) != strokes[3]) s->SetAsLastSibling();
    }
}

}  // namespace Cubiclove
