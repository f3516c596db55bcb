// The scene's save slots and activities: dates, nights, the shop, and touch reactions on the heroine.
#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "activities/ShopManager.hpp"
#include "activities/TouchReactionManager.hpp"
#include "game/SceneParts.hpp"
#include "platform/scene/GameObject.hpp"
#include "save/SaveManager.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {

void AddActivities(Scene&, GameSceneRefs& refs) {
    GameObject& managers = *refs.managers;
    managers.AddComponent<SaveManager>();
    managers.AddComponent<DateManager>();
    managers.AddComponent<NightManager>();
    managers.AddComponent<ShopManager>();

    auto& touch = refs.characterObject->AddComponent<TouchReactionManager>();
    touch.characterImage = refs.characterImage;
    touch.dialogueManager = refs.dialogueManager;
    refs.dialogueManager->touchReaction = &touch;
}

}  // namespace Cubiclove
