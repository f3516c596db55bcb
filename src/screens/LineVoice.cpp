// When a line is read aloud, what is said, and when the voice is stopped.
#include "screens/LineVoice.hpp"

#include "platform/Format.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/Scene.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/AutoAdvance.hpp"
#include "screens/TitleButtons.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

bool VoiceChosen() {
    const PlayerSettings* settings = PlayerSettings::Instance();
    return settings && settings->Current().voice;
}

// Skipped lines go by unread; the title has no line to read.
bool Skipping() {
    const AutoAdvance* pace = AutoAdvance::Instance();
    return (pace && pace->SkipOn()) || TitleButtons::TitleShowing();
}

double Now() {
    const Clock* clock = Services().clock;
    return clock ? clock->RealTime() : 0.0;
}

}  // namespace

std::string LineVoice::Unavailable() {
    const Speech* speech = Services().speech;
    return speech ? speech->Unavailable() : std::string("이 기기에서는 대사를 읽어 줄 수 없음");
}

void LineVoice::PrepareService() {
    if (Speech* speech = Services().speech) speech->Prepare();
}

bool LineVoice::ServicePreparing() {
    const Speech* speech = Services().speech;
    return speech && speech->Preparing();
}

std::string LineVoice::Utterance(const std::string& speaker, const std::string& text) {
    return speaker.empty() ? text : speaker + ". " + text;
}

void LineVoice::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void LineVoice::OnDestroy() {
    Hush();
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
}

void LineVoice::OnLineShown(const DialogueNode&) {
    ++lines;
}

bool LineVoice::Speaking() const {
    const Speech* speech = Services().speech;
    return ours && speech && speech->Speaking() && Now() < giveUpAt;
}

bool LineVoice::Wanted() const {
    if (!VoiceChosen() || Skipping()) return false;
    const Speech* speech = Services().speech;
    return speech && speech->Available();
}

void LineVoice::LateUpdate() {
    const DialogueManager* dm = DialogueManager::Instance();
    if (!dm) return;
    if (VoiceChosen()) PrepareService();
    const Moment now{dm->Starts(), lines, dm->PageIndex(), dm->CurrentNode()};
    // An advance that left the line where it was (a tap that completed the typing) stops the voice.
    const bool advanced = dm->Advances() != heardAdvances;
    heardAdvances = dm->Advances();
    if (now == heard) {
        if (advanced) waiting = false;
        if (advanced || !Wanted()) Hush();
        // A line shown while the service was still getting ready is read once it is; a window that
        // sleeps while nothing moves wakes now and then to see.
        if (waiting && Wanted()) {
            waiting = false;
            SayCurrent(*dm, waitingWithName);
        } else if (waiting && ServicePreparing()) {
            GetScene().RequestFrame(FrameBeat::Idle);
        }
        return;
    }
    const bool newLine = now.starts != heard.starts || now.lines != heard.lines;
    const bool newPage = !newLine && now.node == heard.node;
    heard = now;
    waiting = false;
    Hush();
    if (!(newLine || newPage) || !now.node) return;
    if (Wanted()) {
        SayCurrent(*dm, newLine);
    } else if (VoiceChosen() && !Skipping() && Services().speech) {
        waiting = true;
        waitingWithName = newLine;
        if (ServicePreparing()) GetScene().RequestFrame(FrameBeat::Idle);
    }
}

// The name goes before a line's first page; a later page is its text alone.
void LineVoice::SayCurrent(const DialogueManager& dm, bool withName) {
    const std::string& page = dm.PageText();
    if (page.empty()) return;
    std::string speaker;
    if (withName) {
        const DialogueManager::LineView line = dm.CurrentLine();
        speaker = line.namePlate ? line.name : std::string();
    }
    Say(Utterance(speaker, page));
}

void LineVoice::Say(const std::string& text) {
    Speech* speech = Services().speech;
    if (!speech) return;
    speech->Speak(text);
    ours = true;
    giveUpAt = Now() + GiveUpLeadSeconds + GiveUpSecondsPerCharacter * static_cast<double>(Utf8Length(text));
}

void LineVoice::Hush() {
    Speech* speech = Services().speech;
    if (ours && speech && speech->Speaking()) speech->Stop();
    ours = false;
}

}  // namespace Cubiclove
