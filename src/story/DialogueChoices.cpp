// The runner's choices: building the offer, picking one, applying its deltas.
#include <algorithm>
#include <cmath>

#include "menu/MenuPanel.hpp"
#include "platform/Platform.hpp"
#include "platform/TextLayout.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {

void DialogueManager::ShowChoices(const std::vector<Choice>& choices) {
    // Without a panel nothing is offered, and the list from an earlier offer is left as it was.
    if (!choicePanel) return;
    ShowNextIndicator(false);
    choicePanel->DestroyChildren();
    // The old entries point at the buttons just destroyed, so the list is emptied before new rows
    // are added.
    offered.clear();
    choicePanel->SetActive(true);
    // A choice that buys an item the player cannot buy now is shown disabled rather than picked for
    // nothing, unless every choice on offer would be so: then the story's own lines answer the purchase.
    const auto* inventory = InventoryManager::Instance();
    // Just the "buy" hook with an item named can make a choice unbuyable. A missing inventory
    // counts as buyable, so the row keeps taking taps.
    const auto buyable = [inventory](const Choice& c) {
        return c.hook != "buy" || c.hookArg.empty() || !inventory || inventory->CanBuy(c.hookArg);
    };
    // Rows hidden for want of their required item don't count here. If they did, a hidden row
    // could leave the visible ones all disabled and the player with nothing to pick.
    bool anyBuyable = false;
    for (const Choice& choice : choices)
        if ((choice.requiresItem.empty() || (inventory && inventory->CountOf(choice.requiresItem) > 0)) &&
            buyable(choice))
            anyBuyable = true;
    // Every row is as tall as the tallest label on offer needs at the text size in force (a label of two
    // lines at the largest size), and thumb-sized at least.
    float rowHeight = ChoiceHeight;
    const Text* prefabLabel =
        choiceButtonPrefab ? choiceButtonPrefab->GetComponentInChildren<Text>() : nullptr;
    // Without a text layout or a label in the prefab there is nothing to measure with, and the
    // rows keep the height of ChoiceHeight.
    if (TextLayout* layout = Services().textLayout; layout && prefabLabel) {
        const float size = prefabLabel->fontSize;
        const float width = prefabLabel->Rect().Size().x;
        for (const Choice& choice : choices) {
            // An empty label still counts as one line, which keeps the lines - 1 below from going
            // negative.
            const int lines = std::max(1, layout->LineCount(choice.text, {size, prefabLabel->lineSpacing,
                                                                          prefabLabel->bold, width, 100000}));
            // Two lines at size 48 with line spacing 1.2 need 57.6 + 72 + 16 = 145.6, rounded up
            // to 146, which beats the default 132. One line needs 72 + 16 = 88, so 132 stands.
            rowHeight = std::max(rowHeight,
                                 std::ceil(static_cast<float>(lines - 1) * size * prefabLabel->lineSpacing +
                                           size * 1.5f + 16));
        }
    }
    // The gap between rows stays 156 - 132 = 24 however tall they grow: a row height of 146 gives
    // a step of 170.
    const float spacing = rowHeight + (ChoiceSpacing - ChoiceHeight);
    float y = 0;
    for (const Choice& choice : choices) {
        if (!choiceButtonPrefab) continue;
        if (!choice.requiresItem.empty() && (!inventory || inventory->CountOf(choice.requiresItem) <= 0))
            continue;
        GameObject& clone = GetScene().Instantiate(*choiceButtonPrefab, *choicePanel);
        clone.SetActive(true);
        RectTransform& rt = clone.Rect();
        rt.anchorMin = {0.5f, 1.0f};
        rt.anchorMax = {0.5f, 1.0f};
        rt.pivot = {0.5f, 1.0f};
        // Rows hang from the panel's top centre and y counts downwards, hence the minus sign. At
        // the default height they sit at 0, -156, -312. Skipped choices don't move y, so they
        // leave no hole.
        rt.anchoredPosition = {0, -y};
        rt.sizeDelta.y = rowHeight;
        const bool takesTaps = !anyBuyable || buyable(choice);
        if (auto* label = clone.GetComponentInChildren<Text>()) {
            label->SetText(choice.text);
            if (choice.gag) label->SetColour(GagColour);
            // Set after the gag colour, so a disabled gag choice looks disabled.
            if (!takesTaps) label->SetColour(MenuPanel::DisabledColour);
        }
        y += spacing;
        if (auto* button = clone.GetComponent<Button>()) {
            // The pointer goes to the element in the caller's vector, since the loop variable is a
            // reference. That vector has to outlive the button's listener, and so must the choice
            // pointers kept in offered.
            const Choice* picked = &choice;
            button->AddListener([this, picked] { SelectChoice(*picked); });
            button->interactable = takesTaps;
        }
        offered.push_back({&choice, &clone, takesTaps});
    }
    // The last step added a gap with no row below it, which is taken off here. Three default rows
    // give 468 - 24 = 444, that is 3 x 132 + 2 x 24. With no rows the panel keeps its size.
    if (!offered.empty()) choicePanel->Rect().sizeDelta.y = y - (spacing - rowHeight);
}

void DialogueManager::HideChoices() {
    if (!choicePanel) return;
    choicePanel->SetActive(false);
    // The row objects stay under the inactive panel until the next ShowChoices destroys them.
    // Emptying the list is what makes PickOffered refuse from now on.
    offered.clear();
}

bool DialogueManager::PickOffered(std::size_t index) {
    // The index counts the rows built, not the node's choices: if the first choice was hidden for
    // its item, index 0 is the second choice.
    if (index >= offered.size() || !offered[index].enabled) return false;
    // A copy, because SelectChoice empties the list through HideChoices before it is done.
    const OfferedChoice picked = offered[index];
    if (picked.button) {
        // Besides the enabled mark noted when the row was built, the button's present state is
        // asked, so a pick fails when the panel is hidden or the button was switched off later.
        const auto* button = picked.button->GetComponent<Button>();
        if (!picked.button->ActiveInHierarchy() || (button && !button->interactable)) return false;
    }
    SelectChoice(*picked.choice);
    return true;
}

void DialogueManager::SelectChoice(const Choice& choice) {
    // The choice lives in the story; keep the story alive while the pick runs.
    const std::shared_ptr<const StoryData> story = currentStory;
    if (auto* a = AudioManager::Instance()) a->PlayClick();
    Notify([&choice](DialogueObserver& o) { o.OnChoicePicked(choice); });
    // The deltas come before the hook, so a hook that buys or decides an ending works with the
    // money and affinity this choice has just changed.
    ApplyChoiceEffects(choice);
    // The old offer goes before the hook or the next node runs, because either may put up choices
    // of its own, which a later hide would take away.
    HideChoices();
    // True means the hook has taken the story over. Entering next as well would run a second node
    // on top of whatever it opened.
    if (!RunHook(choice.hook, choice.hookArg)) GoToNode(choice.next);
}

void DialogueManager::ApplyChoiceEffects(const Choice& choice) {
    auto* affinity = AffinityManager::Instance();
    // An entry with an empty key is skipped, and without an affinity manager the three lists have
    // no effect.
    for (const AffinityDelta& d : choice.affinityDelta)
        if (!d.key.empty() && affinity) affinity->AddAffinity(d.key, d.value);
    for (const AffinityDelta& d : choice.jealousyDelta)
        if (!d.key.empty() && affinity) affinity->AddJealousy(d.key, d.value);
    for (const AffinityDelta& d : choice.distanceDelta)
        if (!d.key.empty() && affinity) affinity->AddDistance(d.key, d.value);
    if (choice.moneyDelta != 0)
        if (auto* inventory = InventoryManager::Instance()) inventory->AddMoney(choice.moneyDelta);
    UpdateHud();
}

}  // namespace Cubiclove
