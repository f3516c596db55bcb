// The game's one modal menu: a title line over a column of option buttons, closed by any pick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "platform/ui/Vector.hpp"
#include "shell/MenuView.hpp"

namespace Cubiclove {

class GameObject;
class Text;

class MenuPanel : public Component, public SingleInstance<MenuPanel, DuplicateRule::RemoveComponent> {
public:
    struct Option {
        std::string label;
        bool enabled = true;
        // Runs after the menu has closed; empty means the option only closes the menu.
        std::function<void()> onClick;

        Option(std::string label, std::function<void()> onClick = {}, bool enabled = true);
    };

    // Scene elements, wired by the scene. buttonPrefab must not be a child of buttonParent.
    GameObject* root = nullptr;
    Text* titleText = nullptr;
    GameObject* buttonParent = nullptr;
    GameObject* buttonPrefab = nullptr;

    // Layout.
    static constexpr float ButtonSpacing = 84.0f;
    static constexpr Color DisabledColour{0.55f, 0.55f, 0.6f, 1.0f};

    // Showing and closing. Show replaces whatever menu is in view.
    // view says which menu this is, so that it can be opened again when the game is put back.
    void Show(const std::string& title, std::vector<Option> options, MenuView view = {MenuView::Kind::Other});
    void Hide();
    bool IsOpen() const;
    // The menu in view; kind None when no menu is open.
    MenuView View() const { return IsOpen() ? view : MenuView{}; }

    // The menu in view (or last shown), for the headless runner and the state line.
    const std::string& Title() const { return title; }
    const std::vector<Option>& Options() const { return options; }
    // The button cloned for option index, or null.
    GameObject* ButtonFor(std::size_t index) const;
    // Picks option index of the menu in view as a tap on its button does; false when it is not enabled.
    bool PickOption(std::size_t index);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pick(std::uint64_t shownAs, std::size_t index);
    void BlockPointersBeneath();

    std::string title;
    std::vector<Option> options;
    MenuView view;
    std::vector<GameObject*> buttons;
    // Counts Show calls, so a click meant for an earlier menu's button does nothing.
    std::uint64_t generation = 0;
};

}  // namespace Cubiclove
