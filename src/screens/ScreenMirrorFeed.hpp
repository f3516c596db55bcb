// Tells the platform's screen mirror what is on screen: the line once it has typed out, a menu's title
// when it opens, and the buttons and sliders a tap can reach now (the focus ring's list, whose buttons
// are the state line's, after a "다음" entry for the tap on the dialogue box), a scrolling list's rows
// scrolled out of its view among them in the list's order; and plays the mirror's presses as taps and its
// sliders' moves as taps on their tracks, a row scrolled out first scrolled into view. Scrolling changes
// nothing told: a screen reader walks the whole list as it stands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ScreenMirror.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "story/DialogueObserver.hpp"

namespace Cubiclove {

class GameObject;

class ScreenMirrorFeed : public Component, public SingleInstance<ScreenMirrorFeed>, public DialogueObserver {
public:
    // The entry that does what a tap on the dialogue box does (the line finishes typing or the story
    // goes on); offered while the story takes such a tap: no menu, panel or choice in front.
    static constexpr const char* GoOnLabel = "다음";

    // Wired by the scene; without it there is no "다음" entry.
    GameObject* dialogueBox = nullptr;

    // Whether this frame's mirror press is the "다음" entry: the story takes it as a tap on the box.
    static bool GoOnPressedThisFrame();

    void OnLineShown(const DialogueNode& node) override;

protected:
    void Awake() override;
    // Plays the press that came in before this frame.
    void Update() override;
    // Tells the mirror what changed in this frame, and nothing when nothing did.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool GoOnOffered() const;
    void TellLine(ScreenMirror& mirror);
    void TellMenuTitle(ScreenMirror& mirror);
    void TellEntries(ScreenMirror& mirror);

    // The entries last told, with the object each stands for (null for "다음").
    std::vector<ScreenMirror::Entry> told;
    std::vector<const GameObject*> toldObjects;
    std::uint32_t generation = 0;
    bool entriesTold = false;
    // The lines begun so far, and what of the current one was read out (its count, page and text).
    std::uint64_t linesShown = 0;
    std::uint64_t lineAnnounced = 0;
    std::string pageAnnounced;
    std::string speakerAnnounced;
    std::string menuAnnounced;
};

}  // namespace Cubiclove
