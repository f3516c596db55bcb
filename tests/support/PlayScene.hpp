// A test scene of the whole game without pictures: runner, state managers, activities, menus, saves.
#pragma once

#include <string>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "activities/ShopManager.hpp"
#include "game/GameManager.hpp"
#include "presentation/AudioManager.hpp"
#include "save/SaveManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "support/MenuTestKit.hpp"
#include "support/RunnerScene.hpp"

namespace Cubiclove {

// A short story of two days: a prologue without a day label, then DAY 1 and DAY 2.
inline constexpr const char* TwoDayStory = R"({"startNode":"intro","nodeList":[
  {"key":"intro","text":"프롤로그","next":"d1"},
  {"key":"d1","dayLabel":"DAY 1","text":"첫날 아침","next":"d1b"},
  {"key":"d1b","text":"첫날 저녁","next":"d2"},
  {"key":"d2","dayLabel":"DAY 2","text":"둘째 날","next":"d2b"},
  {"key":"d2b","text":"둘째 날 저녁"}]})";

// Which managers a PlayScene holds.
struct PlaySceneManagers {
    // Each switch starts on, so a test clears just those it wants absent. The struct stands
    // outside PlayScene because its member defaults must be complete before the constructor there
    // can use {} as a default argument.
    bool affinity = true;
    bool inventory = true;
    bool flags = true;
    bool ending = true;
    bool dates = true;
    bool night = true;
    bool shop = true;
    bool menu = true;
    bool saves = true;
    bool game = true;
};

// Adds the game's managers to the object that already carries the base class's runner, so the base
// constructor has to finish first. A manager switched off leaves its pointer below null.
class PlayScene : public RunnerScene {
public:
    using With = PlaySceneManagers;

    // The audio manager has no switch, and the shop manager is added without a pointer being kept;
    // a test that needs either has to find it on managersObject.
    explicit PlayScene(With with = {}) {
        resources.AddClip("SE/se_click");
        GameObject& m = *managersObject;
        m.AddComponent<AudioManager>();
        if (with.affinity) affinity = &m.AddComponent<AffinityManager>();
        if (with.inventory) inventory = &m.AddComponent<InventoryManager>();
        if (with.flags) flags = &m.AddComponent<FlagManager>();
        if (with.ending) ending = &m.AddComponent<EndingManager>();
        if (with.dates) dates = &m.AddComponent<DateManager>();
        if (with.night) night = &m.AddComponent<NightManager>();
        if (with.shop) m.AddComponent<ShopManager>();
        if (with.menu) menu = &AddMenuPanel(*scene, m);
        if (with.saves) saves = &m.AddComponent<SaveManager>();
        if (with.game) {
            game = &m.AddComponent<GameManager>();
            // Points the game manager at the base class's runner, so that both work on the same
            // dialogue as Node() reads.
            game->dialogueManager = runner;
        }
        // Registers the default story's text without parsing it; a later SetStory with the same
        // name replaces it.
        SetStory("story.json", TwoDayStory);
    }

    // Puts a story file where StoryLoader finds it by this name.
    void SetStory(const std::string& fileName, const std::string& json) {
        // Cuts at the last dot: "story.json" has it at index 5, giving "story" and the key
        // "Dialogue/story". A name without a dot is kept whole, since rfind then yields npos.
        const std::string stem = fileName.substr(0, fileName.rfind('.'));
        resources.AddText("Dialogue/" + stem, json);
    }

    // The qualifier is needed because this member hides the free functions of the same name. The
    // menu switch must be on, as the pointer is dereferenced unchecked.
    void TapOption(const std::string& label) { Cubiclove::TapOption(*this, *menu, label); }
    void Press(Key key) {
        // The key goes in before the frame, so that frame is the one that can react to it.
        input.PressKey(key);
        Frame();
    }
    std::string Node() const { return runner->CurrentNodeKey(); }
    // Without a menu panel this answers false instead of dereferencing null.
    bool MenuOpen() const { return menu && menu->IsOpen(); }

    AffinityManager* affinity = nullptr;
    InventoryManager* inventory = nullptr;
    FlagManager* flags = nullptr;
    EndingManager* ending = nullptr;
    DateManager* dates = nullptr;
    NightManager* night = nullptr;
    MenuPanel* menu = nullptr;
    SaveManager* saves = nullptr;
    GameManager* game = nullptr;
};

}  // namespace Cubiclove
