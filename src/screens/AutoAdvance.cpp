// Auto-forward's wait after a typed line, and skip's steady run through read lines.
#include "screens/AutoAdvance.hpp"

#include "menu/MenuPanel.hpp"
#include "platform/Format.hpp"
#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/Scene.hpp"
#include "save/PlayerSettings.hpp"
#include "save/ReadLineRecord.hpp"
#include "screens/EndingCard.hpp"
#include "screens/LineVoice.hpp"
#include "screens/Panels.hpp"
#include "screens/PictureHold.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Moves the story on without taps, one decision per frame in Update. Update first settles the
// Control key and the reasons to end a skip, leaves early when Paused, and then runs StepSkip or
// StepAuto, with skip taking precedence. Both steps drive the shared DialogueManager through
// AdvanceQuietly and rely on Paused having checked that it and its current node exist. The
// observer callbacks restart the auto wait whenever the story shows something new. The small
// helpers here treat an absent singleton as a plain no.
bool SkipUnread() {
    const PlayerSettings* settings = PlayerSettings::Instance();
    return settings && settings->Current().skipUnread;
}

bool CurrentLineRead() {
    const ReadLineRecord* record = ReadLineRecord::Instance();
    return record && record->CurrentLineRead();
}

bool VoiceSpeaking() {
    const LineVoice* voice = LineVoice::Instance();
    return voice && voice->Speaking();
}

bool MenuOpen() {
    const MenuPanel* menu = MenuPanel::Instance();
    return menu && menu->IsOpen();
}

}  // namespace

void AutoAdvance::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void AutoAdvance::OnDestroy() {
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
}

void AutoAdvance::SetAuto(bool on) {
    autoOn = on;
    waited = 0;
}

void AutoAdvance::SetSkip(bool on) {
    skipOn = on;
    if (!on) toChoice = false;
    // A full clock lets the first skip step act on the next unpaused frame instead of after
    // another interval.
    skipClock = SkipInterval;
}

void AutoAdvance::SetSkipToChoice(bool on) {
    toChoice = on;
    skipClock = SkipInterval;
}

void AutoAdvance::StopSkip() {
    skipOn = false;
    toChoice = false;
    // Update derives controlSkip from the held key every frame, so without this mark a stopped
    // skip would resume on the next frame.
    if (controlSkip) controlSpent = true;
    controlSkip = false;
}

void AutoAdvance::OnStoryBegun(bool) {
    waited = 0;
}

void AutoAdvance::OnLineShown(const DialogueNode&) {
    waited = 0;
}

void AutoAdvance::OnChoicesShown(const DialogueNode&) {
    waited = 0;
}

bool AutoAdvance::Paused() const {
    const DialogueManager* dm = DialogueManager::Instance();
    // StepSkip and StepAuto dereference the manager and its node unchecked, so this test has to
    // run before them.
    if (!dm || !dm->CurrentNode() || MenuOpen() || AnyPanelOpen()) return true;
    const PictureHold* hold = PictureHold::Instance();
    return hold && hold->Hiding();
}

void AutoAdvance::Update() {
    const Input* input = Services().input;
    const bool control = input && input->GetKey(Key::Control);
    if (!control) controlSpent = false;
    controlSkip = control && !controlSpent;

    // Comes before the Paused return: a menu must end the skip, whereas a panel merely suspends it
    // until it closes.
    if (SkipOn() && (MenuOpen() || (EndingCard::Instance() && EndingCard::Instance()->IsOpen()))) StopSkip();
    if (Paused()) return;
    // The wait is counted here, frame by frame: a window that sleeps while nothing moves must wake
    // for it (skip at the normal rate, auto-forward's wait at the slow beat).
    if (SkipOn())
        GetScene().RequestFrame(FrameBeat::Full);
    else if (autoOn)
        GetScene().RequestFrame(FrameBeat::Idle);
    const float dt = Services().clock ? Services().clock->DeltaTime() : 0.0f;
    if (SkipOn())
        StepSkip(dt);
    else
        StepAuto(dt);
}

// Each line is shown whole for one interval; the run stops where the player has to read or decide.
void AutoAdvance::StepSkip(float dt) {
    DialogueManager* dm = DialogueManager::Instance();
    if (!dm->CurrentNode()->choices.empty()) return StopSkip();
    skipClock += dt;
    // The small tolerance accepts a float sum that lands a hair under the interval, such as five
    // frames of 0.01 s.
    if (skipClock + 1e-6f < SkipInterval) return;
    // Reset to zero, not reduced by the interval, so one long frame of 0.2 s passes a single step
    // and not four.
    skipClock = 0;
    const bool passUnread = toChoice || SkipUnread();
    const bool mayPass = passUnread || CurrentLineRead();
    if (dm->IsTyping()) {
        if (!mayPass) return StopSkip();
        dm->AdvanceQuietly();
        return;
    }
    if (!mayPass) return StopSkip();
    const DialogueNode* before = dm->CurrentNode();
    if (dm->MorePages()) {
        dm->AdvanceQuietly();
        // The new page has begun typing; the second call completes it, so that it stands whole for
        // the next interval.
        if (dm->IsTyping()) dm->AdvanceQuietly();
        return;
    }
    if (before->next.empty()) {
        GoOn();
        return StopSkip();
    }
    dm->AdvanceQuietly();
    const DialogueNode* now = dm->CurrentNode();
    if (!now || MenuOpen() || !now->choices.empty()) return StopSkip();
    // Asked again because the advance changed the line: mayPass spoke for the previous one. An
    // unread line is left typing at its own pace.
    if (!passUnread && !CurrentLineRead()) return StopSkip();
    if (dm->IsTyping()) dm->AdvanceQuietly();
}

// The delay starts once the line has typed out and the voice reading it has ended.
void AutoAdvance::StepAuto(float dt) {
    if (!autoOn) return;
    const DialogueManager* dm = DialogueManager::Instance();
    if (dm->IsTyping() || !dm->CurrentNode()->choices.empty() || VoiceSpeaking()) {
        waited = 0;
        return;
    }
    waited += dt;
    const PlayerSettings* settings = PlayerSettings::Instance();
    const PlayerSettings::Values values = settings ? settings->Current() : PlayerSettings::Values{};
    // The wait grows with the text: a delay of 1 s and 0.05 s per character would give a line of
    // 20 characters 2 s.
    const float due = values.autoDelay + PlayerSettings::AutoSecondsPerCharacter *
                                             static_cast<float>(Utf8Length(dm->FullText()));
    if (waited < due) return;
    waited = 0;
    GoOn();
}

void AutoAdvance::GoOn() {
    DialogueManager* dm = DialogueManager::Instance();
    // Pages come first, since a node without a successor can still have text to show.
    if (dm->MorePages() || !dm->CurrentNode()->next.empty()) {
        dm->AdvanceQuietly();
        return;
    }
    if (auto* card = EndingCard::Instance()) card->ShowIfDue();
}

}  // namespace Cubiclove
