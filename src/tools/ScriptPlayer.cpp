// The script's verbs: frames, waits, keys, taps and clicks, choices, menu options, touches, state.
#include "tools/ScriptPlayer.hpp"

#include <istream>
#include <ostream>
#include <string>

#include "activities/TouchReactionManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "screens/Slider.hpp"
#include "story/DialogueManager.hpp"
#include "tools/ReachableButtons.hpp"
#include "tools/StateLine.hpp"

namespace Cubiclove {

// Carries out play-script commands by putting touches, mouse moves and keys into the host's
// headless input and then running frames, since the game takes in input only as frames pass. Run
// picks the verb. Those that name something on screen look it up at that moment and, if it is
// absent, write a "! " line through Refuse instead of acting. Most of the rest end in Tap. The
// host, refs and output stream are held by reference, so they must outlive the player. ReadScript
// is separate and parses a whole script before any command is run.
ScriptPlayer::ScriptPlayer(ScriptHost& h, const GameSceneRefs& r, std::ostream& o)
    : host(h), refs(r), out(o) {}

bool ScriptPlayer::Run(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    HeadlessInput& input = host.ScriptInput();
    switch (c.kind) {
        case K::Frames:
            // The quit request is tested before each frame, so a quit in the middle of a long
            // count stops the loop there.
            for (int i = 0; i < c.count && !host.QuitRequested(); ++i) host.Frame();
            break;
        case K::Wait: {
            // The small slack absorbs rounding in summed frame times. Ten steps of 0.1 add up to
            // 0.9999999999999999, so without it a one second wait would run an eleventh frame.
            const double until = host.GameTime() + c.seconds - 1e-9;
            while (host.GameTime() < until && !host.QuitRequested()) host.Frame();
            break;
        }
        case K::Key:
            // BackTab is Tab with Shift held, as Shift+Tab on a keyboard.
            if (c.text == "BackTab") {
                // Shift has to stay down through the frame that sees Tab, and is let go afterwards
                // so that later keys are not shifted.
                input.HoldKey(Key::Shift, true);
                input.PressKey(Key::Tab);
                host.Frame();
                input.HoldKey(Key::Shift, false);
                break;
            }
            // A text of one character is read as a digit, so "7" gives 7. The last arm has no
            // test: a name matched by none of the others presses PageDown, so a new key name needs
            // its own arm.
            input.PressKey(c.text == "Tab"      ? Key::Tab
                           : c.text == "Left"   ? Key::Left
                           : c.text == "Right"  ? Key::Right
                           : c.text.size() == 1 ? DigitKey(c.text[0] - '0')
                           : c.text == "Escape" ? Key::Escape
                           : c.text == "Space"  ? Key::Space
                           : c.text == "Return" ? Key::Return
                           : c.text == "Up"     ? Key::Up
                           : c.text == "Down"   ? Key::Down
                           : c.text == "PageUp" ? Key::PageUp
                                                : Key::PageDown);
            host.Frame();
            break;
        case K::Tap:
            // Without a dialogue box the tap goes to a fixed point, the middle of a 1080 by 1920
            // area.
            Tap(refs.dialogueBox ? refs.dialogueBox->Rect().WorldRect().Center() : Vector2{540, 960});
            break;
        case K::Taps:
            // The box is looked up again for each tap, because the frames run by the one before
            // can move it. Each tap costs two frames, so a count of 3 runs six.
            for (int i = 0; i < c.count && !host.QuitRequested(); ++i)
                Tap(refs.dialogueBox ? refs.dialogueBox->Rect().WorldRect().Center() : Vector2{540, 960});
            break;
        case K::TapAt:
            Tap(FromScript(c.x, c.y));
            break;
        case K::Click: {
            const Vector2 p = FromScript(c.x, c.y);
            input.MouseDown(p);
            host.Frame();
            input.MouseUp(p);
            host.Frame();
            break;
        }
        case K::Choose:
            Choose(c.count);
            break;
        case K::Option:
            OptionByLabel(c.text);
            break;
        case K::OptionIndex:
            OptionByIndex(c.count);
            break;
        case K::Touch:
            TouchZone(c.text);
            break;
        case K::Press:
            Press(c.text);
            break;
        case K::Slide:
            // The command has no field of its own for the fraction along the slider; it travels in
            // seconds.
            Slide(c.text, c.seconds);
            break;
        case K::Wheel:
            Wheel(c.count);
            break;
        case K::State:
            out << "S " << BuildStateLine(refs) << '\n';
            break;
        case K::Quit:
            return false;
    }
    // Flushed after each command, so that a reader of the output has the answer before the next
    // command runs.
    out.flush();
    // A refused command does not end the run; only Quit or the host's own quit request does.
    return !host.QuitRequested();
}

// Script points have their origin at the top left with y down; the canvas has y up.
Vector2 ScriptPlayer::FromScript(float x, float y) {
    // With a canvas height of 1920, a script y of 100 becomes 1820. BuildStateLine makes the
    // opposite turn for button positions.
    return {x, RectTransform::CanvasHeight - y};
}

// Press and release fall in separate frames with the same touch id and point, so the game sees a
// finger go down and then lift.
void ScriptPlayer::Tap(Vector2 p) {
    HeadlessInput& input = host.ScriptInput();
    input.AddTouch({0, TouchPhase::Began, p});
    host.Frame();
    input.AddTouch({0, TouchPhase::Ended, p});
    host.Frame();
}

void ScriptPlayer::Refuse(const std::string& why) {
    out << "! " << why << '\n';
}

// n counts from 1, the first offered choice, and must not be lower, as it is reduced by one to
// make the index.
void ScriptPlayer::Choose(int n) {
    const DialogueManager* dm = DialogueManager::Instance();
    if (!dm || n > static_cast<int>(dm->OfferedChoices().size())) return Refuse("no such choice");
    GameObject* button = dm->OfferedChoices()[static_cast<std::size_t>(n - 1)].button;
    // A choice can be on offer while its button is missing or hidden; a tap there would land on
    // whatever else is at that place.
    if (!button || !button->ActiveInHierarchy()) return Refuse("no such choice");
    Tap(button->Rect().WorldRect().Center());
}

void ScriptPlayer::OptionByIndex(int n) {
    const MenuPanel* menu = MenuPanel::Instance();
    if (!menu || !menu->IsOpen()) return Refuse("no menu open");
    if (n > static_cast<int>(menu->Options().size())) return Refuse("no such option");
    TapOptionButton(static_cast<std::size_t>(n - 1));
}

void ScriptPlayer::OptionByLabel(const std::string& label) {
    const MenuPanel* menu = MenuPanel::Instance();
    if (!menu || !menu->IsOpen()) return Refuse("no menu open");
    const auto& options = menu->Options();
    // The first option with exactly this label wins. The loop returns with the tap, since the
    // frames it runs can change the menu being walked.
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].label == label) return TapOptionButton(i);
    Refuse("no such option: " + label);
}

// An option below the card's fold is scrolled into view first, as a player's drag would bring it.
void ScriptPlayer::TapOptionButton(std::size_t index) {
    MenuPanel* menu = MenuPanel::Instance();
    GameObject* button = menu ? menu->ButtonFor(index) : nullptr;
    if (!button) return Refuse("no such option");
    // Scrolling comes before the rectangle is read; otherwise the tap would go to where the button
    // was.
    menu->ScrollIntoView(index);
    Tap(button->Rect().WorldRect().Center());
}

void ScriptPlayer::TouchZone(const std::string& zone) {
    GameObject* picture = refs.characterObject;
    TouchReactionManager* touch = picture ? picture->GetComponent<TouchReactionManager>() : nullptr;
    const Image* image = refs.characterImage;
    // The missing component is tested first: it also covers a null picture, which the next test
    // dereferences. A fully transparent image counts as nobody there.
    if (!touch || !picture->ActiveInHierarchy() || !image || !image->Sprite() || image->Colour().a <= 0.0f)
        return Refuse("no heroine on screen");
    Tap(touch->ZoneCentre(zone));
}

// Any on-screen button but a choice or a menu option, found by its label among the reachable ones.
void ScriptPlayer::Press(const std::string& label) {
    if (!refs.managers) return Refuse("no such button");
    // Of several buttons with the same label the first is tapped. A disabled one is tapped too,
    // not refused.
    for (const ReachableButton& b : PressableButtons(refs.managers->GetScene()))
        if (!b.choiceOrOption && b.label == label) return Tap(b.rect.Center());
    Refuse("no such button");
}

void ScriptPlayer::Slide(const std::string& label, double fraction) {
    Slider* slider = refs.managers ? ReachableSlider(refs.managers->GetScene(), label) : nullptr;
    if (!slider) return Refuse("no such slider");
    const Rectangle r = slider->Rect().WorldRect();
    // 0 is the left edge and 1 the right: a slider at x 200, 400 wide, is tapped at 300 for 0.25.
    // The tap is halfway up its height.
    Tap({r.x + static_cast<float>(fraction) * r.width, r.y + r.height / 2});
}

void ScriptPlayer::Wheel(int notches) {
    HeadlessInput& input = host.ScriptInput();
    // The pointer is put in the middle of the canvas first, so the wheel turns over that point
    // wherever an earlier click left the mouse.
    input.MoveMouse({RectTransform::CanvasWidth / 2, RectTransform::CanvasHeight / 2});
    input.TurnWheel(static_cast<float>(notches));
    host.Frame();
}

std::optional<std::vector<ScriptCommand>> ReadScript(std::istream& in, std::ostream& err) {
    std::vector<ScriptCommand> commands;
    std::string line;
    // Blank and comment lines are counted too, so the number reported matches the line in the
    // script.
    for (int number = 1; std::getline(in, line); ++number) {
        std::string error;
        auto command = ParseScriptLine(line, error);
        // The parser gives no command both for a blank line and for an unreadable one; only the
        // error text tells them apart, so it is tested first. One bad line rejects the whole
        // script.
        if (!error.empty()) {
            err << "script line " << number << ": " << error << '\n';
            return std::nullopt;
        }
        if (command) commands.push_back(*command);
    }
    return commands;
}

}  // namespace Cubiclove
