// The ending card: recording an ending when it begins, and the card after its last line.
#include "screens/EndingCard.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "save/EndingRecord.hpp"
#include "save/SaveManager.hpp"
#include "screens/AdvanceInput.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/Panels.hpp"
#include "screens/TitleHost.hpp"
#include "screens/UiKit.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryCatalog.hpp"

namespace Cubiclove {
namespace {

namespace L = ComfortLook;

// Remembers which ending the run has entered and offers a card once its last line is finished.
// OnNodeEntered stores and records the ending, Due judges whether the story rests at its end, and
// ShowIfDue fills and opens the card. A press reaches ShowIfDue through Update, but only after
// LateUpdate has found the card due in an earlier frame; auto-forward and skip call it directly.
// OnStoryBegun clears the remembered ending, so PutBack has to follow it when a save is loaded.
constexpr Color CardDim{0, 0, 0, 0.72f};

}  // namespace

EndingCard& EndingCard::Build(GameObject& canvas, GameObject& host) {
    GameObject& root = UiKit::Fill(canvas, "EndingCard");
    UiKit::Panel(root, CardDim);
    GameObject& card = UiKit::Place(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {960, 760});
    UiKit::Panel(card, L::PanelFill);
    GameObject& band = UiKit::Place(card, "Band", {0.5f, 1}, {0.5f, 1}, {0, 0}, {960, 12});
    UiKit::Panel(band, L::AccentFill, false);
    GameObject& heading = UiKit::Place(card, "Heading", {0.5f, 1}, {0.5f, 1}, {0, -60}, {860, 70});
    UiKit::Label(heading, "THE END", 40, L::PanelDim, TextAlign::MiddleCenter, true);
    GameObject& name = UiKit::Place(card, "Name", {0.5f, 1}, {0.5f, 1}, {0, -150}, {860, 200});
    Text& nameText = UiKit::Label(name, "", 58, L::PanelTitle, TextAlign::MiddleCenter, true);
    GameObject& count = UiKit::Place(card, "Count", {0.5f, 1}, {0.5f, 1}, {0, -370}, {860, 80});
    Text& countText = UiKit::Label(count, "", 44, L::PanelText, TextAlign::MiddleCenter);
    // An ending is over: a run goes on only from a save or from the start. The card offers the saves
    // (the last day's automatic one among them) and the title, where a new run begins.
    GameObject& load =
        UiKit::Place(card, "Load", {0.5f, 0}, {1, 0}, {-Look::TargetGap / 2, 70}, {400, Look::MinTarget});
    // The pivots face each other across the centre line: one button ends half a gap to its left
    // and this one starts half a gap to its right, leaving exactly TargetGap between them.
    GameObject& back =
        UiKit::Place(card, "ToTitle", {0.5f, 0}, {0, 0}, {Look::TargetGap / 2, 70}, {400, Look::MinTarget});
    EndingCard& panel = host.AddComponent<EndingCard>();
    panel.root = &root;
    panel.nameText = &nameText;
    panel.countText = &countText;
    // The button handlers keep this raw pointer, so the component must live as long as they can be
    // pressed.
    EndingCard* self = &panel;
    panel.loadButton =
        &UiKit::LabelButton(load, "불러오기", 44, L::ButtonFill, L::PanelText, [self] { self->ShowLoads(); });
    UiKit::LabelButton(back, "타이틀로", 44, L::AccentFill, L::PanelText, [self] { self->ToTitle(); });
    return panel;
}

void EndingCard::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    ReadingPanel::Awake();
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void EndingCard::OnDestroy() {
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
}

void EndingCard::OnStoryBegun(bool) {
    ending.clear();
    wasDue = false;
    Close();
}

void EndingCard::OnNodeEntered(const DialogueNode& node) {
    const DialogueManager* dm = DialogueManager::Instance();
    const auto story = dm ? dm->CurrentStory() : nullptr;
    if (!story) return;
    // The list of ending keys is rebuilt only when the story object changes, not at every node.
    // The stored pointer is just compared, never followed.
    if (story.get() != catalogued) {
        catalogued = story.get();
        endings = StoryCatalog::EndingKeys(*story);
    }
    if (std::find(endings.begin(), endings.end(), node.key) == endings.end()) return;
    // Kept while later nodes of the ending are entered, because only OnStoryBegun clears it.
    ending = node.key;
    // Recorded on entry, so the count on the card already includes this ending.
    EndingRecord::MarkSeen(node.key);
}

bool EndingCard::Due() const {
    const DialogueManager* dm = DialogueManager::Instance();
    // These guards also protect the node dereference below. Unfinished typing or remaining pages
    // mean the player has not reached the end of the text.
    if (ending.empty() || !dm || !dm->CurrentNode() || dm->IsTyping() || dm->MorePages()) return false;
    const DialogueNode& node = *dm->CurrentNode();
    return node.next.empty() && node.choices.empty();
}

std::string EndingCard::CountText(const StoryData& story) {
    const std::vector<std::string> all = StoryCatalog::EndingKeys(story);
    // Counts over this story's own keys, so the first number cannot exceed the second.
    const auto seen =
        std::count_if(all.begin(), all.end(), [](const std::string& k) { return EndingRecord::IsSeen(k); });
    return fmt::format("엔딩 {0} / {1}", seen, all.size());
}

void EndingCard::ShowIfDue() {
    if (IsOpen() || !Due()) return;
    const auto story = DialogueManager::Instance()->CurrentStory();
    if (nameText) nameText->SetText(StoryCatalog::EndingName(*story, ending));
    if (countText) countText->SetText(CountText(*story));
    if (loadButton) loadButton->interactable = SaveManager::AnySaveExists();
    Show();
}

void EndingCard::PutBack(const std::string& enteredEnding, bool open) {
    if (!enteredEnding.empty()) ending = enteredEnding;
    // Opening still goes through Due, so a restored line that is typing or has more pages does not
    // bring the card up.
    if (open) ShowIfDue();
}

// The load menu over the ending; its way back brings the card back.
void EndingCard::ShowLoads() {
    auto* saves = SaveManager::Instance();
    if (!saves || !SaveManager::AnySaveExists()) return;
    // Closed before the load menu opens, because ShowIfDue does nothing while the card is open and
    // the way back would then have no effect.
    Close();
    saves->ShowLoadMenu([this] { ShowIfDue(); });
}

void EndingCard::ToTitle() {
    Close();
    // The title is looked up on this component's own object, which is why Build needs the host
    // that holds it.
    if (auto* game = Object().GetComponent<TitleHost>()) game->ShowTitle();
}

void EndingCard::Update() {
    const MenuPanel* menu = MenuPanel::Instance();
    if (IsOpen() || !wasDue || !Due() || (menu && menu->IsOpen()) || AnyPanelOpen()) {
        // Drops a press begun while the card was not due or something lay over it, so that its
        // release does not open the card.
        press.Forget();
        return;
    }
    if (AdvancePressedThisFrame(GetScene(), press)) ShowIfDue();
}

// Due only from the frame after the line typed out, so the tap that finishes the line is not the card's.
void EndingCard::LateUpdate() {
    wasDue = Due() && !IsOpen();
}

}  // namespace Cubiclove
