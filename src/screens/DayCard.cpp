// The day card: noticing a new day label, the fade in, the hold, the fade away, the early dismissal.
#include "screens/DayCard.hpp"

#include <array>

#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

float Step() {
    return Services().clock ? Services().clock->DeltaTime() : 0.0f;
}

void SetAlphaOf(Graphic* g, float a, float base) {
    if (!g) return;
    Color c = g->Colour();
    c.a = a * base;
    g->SetColour(c);
}

// The band is a translucent strip; its labels are opaque at full strength.
constexpr float BandAlpha = 0.72f;

}  // namespace

std::string DayCard::WeekdayOf(const std::string& label, const std::string& firstLine) {
    static constexpr std::array<const char*, 7> Days{"월요일", "화요일", "수요일", "목요일",
                                                     "금요일", "토요일", "일요일"};
    for (const std::string* text : {&label, &firstLine}) {
        std::size_t best = std::string::npos;
        const char* found = nullptr;
        for (const char* day : Days)
            if (const std::size_t at = text->find(day); at < best) {
                best = at;
                found = day;
            }
        if (found) return found;
    }
    return {};
}

bool DayCard::Showing() const {
    return root && root->ActiveSelf();
}

bool DayCard::HoldsLine() const {
    if (!loaded || !dialogue || !root) return false;
    const std::string& label = dialogue->CurrentDayLabel();
    if (label != shownLabel) return !label.empty();
    return Showing() && !leaving;
}

void DayCard::OnStoryBegun(bool fresh) {
    loaded = !fresh;
}

void DayCard::OnDestroy() {
    if (observed) observed->RemoveObserver(this);
    observed = nullptr;
}

void DayCard::Start() {
    if (root) root->SetActive(false);
    if (dialogue) {
        dialogue->AddObserver(this);
        observed = dialogue;
    }
    // A label already in force when the scene starts is not news.
    if (dialogue) shownLabel = dialogue->CurrentDayLabel();
}

void DayCard::Follow(bool showing) {
    if (!dialogue || !root) return;
    if (routine) StopRoutine(routine);
    if (showing) {
        // Noticed as a new label at the end of this frame.
        shownLabel.clear();
        return;
    }
    shownLabel = dialogue->CurrentDayLabel();
    leaving = false;
    SetAlpha(0);
    root->SetActive(false);
}

void DayCard::LateUpdate() {
    if (!dialogue || !root) return;
    const std::string& label = dialogue->CurrentDayLabel();
    if (label != shownLabel) {
        shownLabel = label;
        if (!label.empty()) {
            const DialogueNode* node = dialogue->CurrentNode();
            if (dayText) dayText->SetText(label);
            if (weekdayText) weekdayText->SetText(WeekdayOf(label, node ? node->text : std::string()));
            advancesAtShow = dialogue->Advances();
            leaving = false;
            if (routine) StopRoutine(routine);
            routine = StartRoutine(Play());
            return;
        }
    }
    // A load's hold ends with the card, or at once when its day brings none.
    if (loaded && (!Showing() || leaving)) loaded = false;
    // The tap that moves the story on takes the card with it.
    if (Showing() && !leaving && dialogue->Advances() != advancesAtShow) {
        leaving = true;
        if (routine) StopRoutine(routine);
        routine = StartRoutine(FadeAway(dismissTime));
    }
}

void DayCard::SetAlpha(float a) {
    alpha = a;
    SetAlphaOf(band, a, BandAlpha);
    SetAlphaOf(dayText, a, 1.0f);
    SetAlphaOf(weekdayText, a, 1.0f);
}

Routine DayCard::Play() {
    root->SetActive(true);
    SetAlpha(0);
    for (float t = 0; t < fadeIn; t += Step()) {
        SetAlpha(t / fadeIn);
        co_await NextFrame();
    }
    SetAlpha(1);
    co_await WaitSeconds(hold);
    leaving = true;
    for (float t = 0; t < fadeOut; t += Step()) {
        SetAlpha(1 - t / fadeOut);
        co_await NextFrame();
    }
    SetAlpha(0);
    root->SetActive(false);
}

Routine DayCard::FadeAway(float seconds) {
    const float from = alpha;
    for (float t = 0; t < seconds; t += Step()) {
        SetAlpha(from * (1 - t / seconds));
        co_await NextFrame();
    }
    SetAlpha(0);
    root->SetActive(false);
}

}  // namespace Cubiclove
