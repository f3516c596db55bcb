// The dialogue box's timed behaviour: typing a line, the next indicator's blink, interjections.
#include <cmath>

#include "platform/Clock.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Bytes of the UTF-8 sequence that starts at text[i]; a stray byte counts as one.
std::size_t SequenceLength(const std::string& text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// A step due within this much of the frame's time is due in that frame.
constexpr double TypingEpsilon = 1e-6;

}  // namespace

// One step per UTF-16 code unit, as the line's timing is reckoned; a character outside the basic
// plane takes its two steps but appears whole at the first, so the box never shows half of it.
// Each step is due typeSpeed after the one before it, counted from when the line began and not from
// the frame that showed it, so that every speed keeps its pace: at a speed faster than the frames, a
// frame shows every character that has come due since the last one.
Routine DialogueManager::TypeText() {
    isTyping = true;
    ShowNextIndicator(false);
    if (dialogueText) dialogueText->SetText(std::string());
    const std::string text = PageText();
    std::string shown;
    shown.reserve(text.size());
    while (holdLine && holdLine()) co_await NextFrame();
    const Clock* clock = Services().clock;
    double due = clock ? clock->GameTime() : 0.0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceLength(text, i);
        shown.append(text, i, n);
        i += n;
        due += (n == 4 ? 2.0 : 1.0) * typeSpeed;
        const double now = clock ? clock->GameTime() : due;
        // Characters already due come in this frame; the box shows them together.
        if (now + TypingEpsilon >= due && i < text.size()) continue;
        if (dialogueText) dialogueText->SetText(shown);
        co_await WaitSeconds(clock ? due - now : typeSpeed * (n == 4 ? 2.0 : 1.0));
    }
    if (dialogueText) dialogueText->SetText(shown);
    isTyping = false;
    ShowNextIndicator(true);
}

void DialogueManager::ShowNextIndicator(bool on) {
    if (!nextIndicator) return;
    nextIndicator->Object().SetActive(on);
    if (on) {
        if (blinkRoutine) StopRoutine(blinkRoutine);
        if (IsActiveAndEnabled()) blinkRoutine = StartRoutine(Blink());
    } else if (blinkRoutine) {
        StopRoutine(blinkRoutine);
    }
}

// Dim for the first half of each cycle, bright for the second: two timed steps, so that a line waiting
// for the player costs a few frames a second and the game sleeps between them.
Routine DialogueManager::Blink() {
    bool bright = false;
    while (nextIndicator) {
        // Under a menu the marker rests with the heroine, and the screen with them.
        if (GetScene().AmbientResting()) {
            co_await WaitSeconds(IndicatorStep);
            continue;
        }
        Color c = nextIndicator->Colour();
        c.a = bright ? 1.0f : 0.25f;
        nextIndicator->SetColour(c);
        co_await WaitSeconds(IndicatorStep);
        bright = !bright;
    }
}

void DialogueManager::ShowInterjection(const std::string& who, const std::string& line) {
    if (!dialogueText) return;
    if (typeRoutine) GetScene().Routines().Stop(typeRoutine);
    isTyping = false;
    if (nameText) nameText->SetText(who);
    if (namePanel) namePanel->SetActive(true);
    dialogueText->SetText(line);
    if (IsActiveAndEnabled()) StartRoutine(RestoreAfter(2.0f));
}

Routine DialogueManager::RestoreAfter(float delay) {
    co_await WaitSeconds(delay);
    if (currentNode && dialogueText) {
        if (nameText) nameText->SetText(currentNode->speaker);
        if (namePanel) namePanel->SetActive(!currentNode->speaker.empty());
        dialogueText->SetText(PageText());
    }
}

}  // namespace Cubiclove
