// A runner scene with the menu panel, the state managers and the activity managers, and helpers to read and
// pick menu options the way a player does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "activities/ShopManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/InventoryManager.hpp"
#include "support/RunnerScene.hpp"

namespace Cubiclove {

class ActivityScene : public RunnerScene {
public:
    struct Managers {
        bool affinity = true;
        bool inventory = true;
        bool ending = false;
        bool menu = true;
    };

    explicit ActivityScene(Managers with) {
        GameObject& state = scene->CreateObject("GameState");
        if (with.affinity) affinity = &state.AddComponent<AffinityManager>();
        if (with.inventory) inventory = &state.AddComponent<InventoryManager>();
        if (with.ending) ending = &state.AddComponent<EndingManager>();
        if (with.menu) BuildMenu();
        GameObject& activities = scene->CreateObject("Activities");
        dates = &activities.AddComponent<DateManager>();
        night = &activities.AddComponent<NightManager>();
        shop = &activities.AddComponent<ShopManager>();
    }
    ActivityScene() : ActivityScene(Managers{}) {}

    // Starts the scene and plays a story from JSON text; the log is cleared afterwards.
    void Play(const std::string& json) {
        Start();
        runner->StartStory(Story(json));
    }

    bool MenuOpen() const { return menu && menu->IsOpen(); }
    std::string Title() const { return menu ? menu->Title() : std::string(); }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        if (menu)
            for (const auto& o : menu->Options()) labels.push_back(o.label);
        return labels;
    }
    // Every option in view as label and enabled flag.
    std::vector<std::pair<std::string, bool>> Entries() const {
        std::vector<std::pair<std::string, bool>> entries;
        if (menu)
            for (const auto& o : menu->Options()) entries.emplace_back(o.label, o.enabled);
        return entries;
    }
    // Clicks the button of the option with this label; fails the test when the menu has no such option.
    void Pick(const std::string& label) {
        ASSERT_TRUE(MenuOpen()) << "no menu open to pick " << label;
        const auto& options = menu->Options();
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (options[i].label != label) continue;
            GameObject* button = menu->ButtonFor(i);
            ASSERT_NE(button, nullptr);
            button->GetComponent<Button>()->Click();
            return;
        }
        FAIL() << "no option " << label << " in menu " << menu->Title();
    }

    AffinityManager* affinity = nullptr;
    InventoryManager* inventory = nullptr;
    EndingManager* ending = nullptr;
    MenuPanel* menu = nullptr;
    DateManager* dates = nullptr;
    NightManager* night = nullptr;
    ShopManager* shop = nullptr;

private:
    void BuildMenu() {
        menu = &scene->CreateObject("MenuManager").AddComponent<MenuPanel>();
        GameObject& root = scene->CreateObject("Menu");
        menu->root = &root;
        menu->titleText = &root.AddChild("Title").AddComponent<Text>();
        menu->buttonParent = &root.AddChild("Buttons");
        GameObject& prefab = scene->CreateObject("MenuButton");
        prefab.AddComponent<Image>();
        prefab.AddComponent<Button>();
        prefab.AddChild("Label").AddComponent<Text>();
        prefab.SetActive(false);
        menu->buttonPrefab = &prefab;
    }
};

}  // namespace Cubiclove
