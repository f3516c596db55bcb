// The menu panel: clones one button per option, greys the disabled ones, closes before an action runs.
#include "shell/MenuPanel.hpp"

#include <utility>

#include "platform/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AudioManager.hpp"

namespace Cubiclove {

MenuPanel::Option::Option(std::string label_, std::function<void()> onClick_, bool enabled_)
    : label(std::move(label_)), enabled(enabled_), onClick(std::move(onClick_)) {}

void MenuPanel::Awake() {
    if (!ClaimOrStepAside("MenuPanel")) return;
    // The game starts with no menu open.
    if (root) root->SetActive(false);
}

void MenuPanel::OnDestroy() {
    ReleaseInstance();
}

bool MenuPanel::IsOpen() const {
    return root && root->ActiveSelf();
}

GameObject* MenuPanel::ButtonFor(std::size_t index) const {
    return index < buttons.size() ? buttons[index] : nullptr;
}

void MenuPanel::Show(const std::string& menuTitle, std::vector<Option> menuOptions, MenuView menuView) {
    if (!root || !buttonParent || !buttonPrefab) {
        LogError("[MenuPanel] UI 참조가 비어 있다. SceneBuilder를 다시 돌려야 한다.");
        return;
    }
    ++generation;
    view = std::move(menuView);
    title = menuTitle;
    options = std::move(menuOptions);
    if (titleText) titleText->SetText(title);

    buttonParent->DestroyChildren();
    buttons.clear();
    buttons.reserve(options.size());
    float y = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        GameObject& clone = GetScene().Instantiate(*buttonPrefab, *buttonParent);
        clone.SetActive(true);
        buttons.push_back(&clone);

        RectTransform& rect = clone.Rect();
        rect.anchorMin = {0.5f, 1.0f};
        rect.anchorMax = {0.5f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.anchoredPosition = {0.0f, -y};

        if (Text* label = clone.GetComponentInChildren<Text>()) {
            label->SetText(option.label);
            if (!option.enabled) label->SetColour(DisabledColour);
        }
        y += ButtonSpacing;

        if (Button* button = clone.GetComponent<Button>()) {
            button->interactable = option.enabled;
            button->RemoveAllListeners();
            const std::uint64_t shownAs = generation;
            button->AddListener([this, shownAs, i] { Pick(shownAs, i); });
        }
    }
    BlockPointersBeneath();
    root->SetActive(true);
}

void MenuPanel::Hide() {
    if (root) root->SetActive(false);
}

bool MenuPanel::PickOption(std::size_t index) {
    if (index >= options.size() || !options[index].enabled || !IsOpen()) return false;
    Pick(generation, index);
    return true;
}

void MenuPanel::Pick(std::uint64_t shownAs, std::size_t index) {
    if (shownAs != generation || index >= options.size() || !options[index].enabled || !IsOpen()) return;
    // The action may show another menu, which replaces the options: keep this one's own copy.
    std::function<void()> action = options[index].onClick;
    if (auto* audio = AudioManager::Instance()) audio->PlayClick();
    Hide();
    if (action) action();
}

// The open menu is modal: it is drawn above everything else and its root takes every pointer that
// misses a button, so nothing beneath it can be tapped.
void MenuPanel::BlockPointersBeneath() {
    root->SetAsLastSibling();
    for (std::size_t i = 0; i < root->ComponentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&root->ComponentAt(i));
        if (graphic && !graphic->Destroyed() && graphic->raycastTarget && graphic->Enabled()) return;
    }
    Image& blocker = root->AddComponent<Image>();
    blocker.SetColour({0.0f, 0.0f, 0.0f, 0.0f});
}

}  // namespace Cubiclove
