// Auto-forward and skip: the story goes on by itself after a typed line has been read (and read aloud,
// when the voice is on), or runs through lines read before at about twenty a second. Both rest while a menu
// or panel is open.
#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class AutoAdvance : public Component, public SingleInstance<AutoAdvance>, public DialogueObserver {
public:
    // Seconds between two skipped lines.
    static constexpr float SkipInterval = 0.05f;

    bool AutoOn() const { return autoOn; }
    // Skip from its button, or from the Control key while it is held.
    bool SkipOn() const { return skipOn || controlSkip || toChoice; }
    // Skip to the next choice: on through read and unread lines alike, until a choice or a menu.
    bool SkipToChoiceOn() const { return toChoice; }
    void SetAuto(bool on);
    void SetSkip(bool on);
    void SetSkipToChoice(bool on);

    void OnStoryBegun(bool fresh) override;
    void OnLineShown(const DialogueNode& node) override;
    void OnChoicesShown(const DialogueNode& node) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool Paused() const;
    void StepSkip(float dt);
    void StepAuto(float dt);
    // Goes on from a finished line: the next node, or the ending card after an ending's last line.
    void GoOn();
    void StopSkip();

    bool autoOn = false;
    bool skipOn = false;
    bool controlSkip = false;
    bool toChoice = false;
    // Control held but stopped (at an unread line, a choice ...): it skips again once let go and pressed.
    bool controlSpent = false;
    // Seconds the finished line has been waiting, not counting pauses.
    float waited = 0;
    float skipClock = 0;
};

}  // namespace Cubiclove
