// A wired menu panel for tests, and the player's ways of reading and tapping it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {

// The panel as the game's scene lays it out: a full-screen dimmer that takes pointers, a title, a
// column of buttons below it and an inactive button template beside the column.
inline MenuPanel& AddMenuPanel(Scene& scene, GameObject& managers) {
    GameObject& root = scene.CreateObject("MenuPanel");
    root.Rect().Stretch();
    root.AddComponent<Image>().SetColour({0, 0, 0, 0.6f});
    GameObject& title = root.AddChild("Title");
    title.Rect().anchorMin = {0.5f, 1};
    title.Rect().anchorMax = {0.5f, 1};
    title.Rect().sizeDelta = {900, 150};
    Text& titleText = title.AddComponent<Text>();
    GameObject& column = root.AddChild("Buttons");
    column.Rect().anchorMin = {0.5f, 1};
    column.Rect().anchorMax = {0.5f, 1};
    column.Rect().pivot = {0.5f, 1};
    column.Rect().anchoredPosition = {0, -200};
    column.Rect().sizeDelta = {820, 10 * 84};
    GameObject& prefab = root.AddChild("ButtonTemplate");
    prefab.Rect().sizeDelta = {820, 76};
    prefab.AddComponent<Image>();
    prefab.AddComponent<Button>();
    prefab.AddChild("Label").AddComponent<Text>();
    prefab.SetActive(false);

    MenuPanel& menu = managers.AddComponent<MenuPanel>();
    menu.root = &root;
    menu.titleText = &titleText;
    menu.buttonParent = &column;
    menu.buttonPrefab = &prefab;
    return menu;
}

inline std::vector<std::string> MenuLabels(const MenuPanel& menu) {
    std::vector<std::string> labels;
    for (const auto& option : menu.Options()) labels.push_back(option.label);
    return labels;
}

inline std::vector<bool> MenuEnabled(const MenuPanel& menu) {
    std::vector<bool> enabled;
    for (const auto& option : menu.Options()) enabled.push_back(option.enabled);
    return enabled;
}

// Taps the centre of option i's button on the canvas, as a finger would.
inline void TapOption(TestScene& t, const MenuPanel& menu, std::size_t i) {
    GameObject* button = menu.ButtonFor(i);
    ASSERT_NE(button, nullptr) << "no button for option " << i;
    t.TapCanvas(button->Rect().WorldRect().Center());
}

// Taps the option with this label; the test fails when the open menu has none.
inline void TapOption(TestScene& t, const MenuPanel& menu, const std::string& label) {
    const auto& options = menu.Options();
    for (std::size_t i = 0; i < options.size(); ++i)
        if (options[i].label == label) return TapOption(t, menu, i);
    FAIL() << "no option " << label;
}

}  // namespace Cubiclove
