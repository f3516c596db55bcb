// Working out what the screen mirror is told, and playing its presses and its sliders' moves.
#include "screens/ScreenMirrorFeed.hpp"

#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "screens/Panels.hpp"
#include "screens/ScreenButtons.hpp"
#include "screens/Slider.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// The texts a button shows after its label, joined: a switch's state, for one.
std::string DetailOf(const GameObject& button) {
    std::vector<Text*> texts;
    button.GetComponentsInChildren(texts);
    std::string detail;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (!texts[i]->IsActiveAndEnabled() || texts[i]->GetText().empty()) continue;
        if (!detail.empty()) detail += ", ";
        detail += texts[i]->GetText();
    }
    return detail;
}

}  // namespace

void ScreenMirrorFeed::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void ScreenMirrorFeed::OnDestroy() {
    if (Instance() != this) return;
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
}

void ScreenMirrorFeed::OnLineShown(const DialogueNode&) {
    ++linesShown;
}

bool ScreenMirrorFeed::GoOnOffered() const {
    const DialogueManager* dm = DialogueManager::Instance();
    if (!dm || !dialogueBox || !dialogueBox->ActiveInHierarchy()) return false;
    if (const MenuPanel* menu = MenuPanel::Instance(); menu && menu->IsOpen()) return false;
    return !AnyPanelOpen() && dm->OfferedChoices().empty();
}

bool ScreenMirrorFeed::GoOnPressedThisFrame() {
    const ScreenMirror* mirror = Services().mirror;
    const ScreenMirrorFeed* feed = Instance();
    if (!mirror || !feed || !mirror->PressThisFrame()) return false;
    const ScreenMirror::EntryPress& press = *mirror->PressThisFrame();
    return !press.fraction && press.generation == feed->generation &&
           press.index < feed->toldObjects.size() && feed->toldObjects[press.index] == nullptr;
}

void ScreenMirrorFeed::Update() {
    const ScreenMirror* mirror = Services().mirror;
    if (!mirror || !mirror->PressThisFrame()) return;
    const ScreenMirror::EntryPress& press = *mirror->PressThisFrame();
    // A press of a list no longer shown, or of "다음" (the story's own input takes that), is not a button's.
    if (press.generation != generation || press.index >= toldObjects.size() || !toldObjects[press.index])
        return;
    // A row of a list scrolled out of its view is scrolled into it first, as a player's drag would.
    for (const ScreenButton& b : ControlsWithScrolledOut(GetScene()))
        if (b.object == toldObjects[press.index] && b.label == told[press.index].label && b.scrolledOut)
            BringIntoView(*b.object);
    // The button or slider told may be gone since: only one still reachable now is pressed, as a tap on
    // it would, or moved, as a tap on its track there would.
    for (const ScreenButton& b : ReachableControls(GetScene()))
        if (b.object == toldObjects[press.index] && b.label == told[press.index].label) {
            if (b.slider && press.fraction)
                b.slider->Set(*press.fraction);
            else if (Button* button = b.object->GetComponent<Button>();
                     button && b.enabled && !press.fraction)
                button->Click();
            return;
        }
}

void ScreenMirrorFeed::LateUpdate() {
    ScreenMirror* mirror = Services().mirror;
    if (!mirror) return;
    TellMenuTitle(*mirror);
    TellLine(*mirror);
    TellEntries(*mirror);
}

void ScreenMirrorFeed::TellLine(ScreenMirror& mirror) {
    const DialogueManager* dm = DialogueManager::Instance();
    if (!dm || dm->IsTyping() || !dm->dialogueText || !dialogueBox || !dialogueBox->ActiveInHierarchy())
        return;
    const std::string& page = dm->dialogueText->GetText();
    if (page.empty()) return;
    const bool named = dm->namePanel && dm->namePanel->ActiveInHierarchy() && dm->nameText;
    const std::string speaker = named ? dm->nameText->GetText() : std::string();
    if (linesShown == lineAnnounced && page == pageAnnounced && speaker == speakerAnnounced) return;
    lineAnnounced = linesShown;
    pageAnnounced = page;
    speakerAnnounced = speaker;
    mirror.Announce(speaker, page);
}

void ScreenMirrorFeed::TellMenuTitle(ScreenMirror& mirror) {
    const MenuPanel* menu = MenuPanel::Instance();
    const std::string title = menu && menu->IsOpen() ? menu->Title() : std::string();
    if (title == menuAnnounced) return;
    menuAnnounced = title;
    if (!title.empty()) mirror.Announce({}, title);
}

void ScreenMirrorFeed::TellEntries(ScreenMirror& mirror) {
    std::vector<ScreenMirror::Entry> entries;
    std::vector<const GameObject*> objects;
    if (GoOnOffered()) {
        entries.push_back({GoOnLabel, true, {}, {}, {}});
        objects.push_back(nullptr);
    }
    for (const ScreenButton& b : ControlsWithScrolledOut(GetScene())) {
        ScreenMirror::Entry& e = entries.emplace_back();
        e.label = b.label;
        e.enabled = b.enabled;
        if (b.slider) {
            e.slider = ScreenMirror::SliderValue{b.slider->Fraction(), b.slider->steps, b.slider->valueText};
        } else {
            e.detail = DetailOf(*b.object);
            if (const Button* button = b.object->GetComponent<Button>()) e.pressed = button->pressed;
        }
        objects.push_back(b.object);
    }
    // Another button under the same label (a menu replaced by one of the same rows) is a new list too,
    // so that a press made for the old one does not land on the new.
    if (entriesTold && entries == told && objects == toldObjects) return;
    told = std::move(entries);
    toldObjects = std::move(objects);
    ++generation;
    entriesTold = true;
    mirror.ShowEntries(told, generation);
}

}  // namespace Cubiclove
