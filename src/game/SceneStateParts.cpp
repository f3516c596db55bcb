// The scene's game-state managers.
#include "game/SceneParts.hpp"
#include "platform/scene/GameObject.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"

namespace Cubiclove {

// Attaches the affinity, flag, inventory and ending managers, in that order, to the one object the
// caller passes in, which is changed in place.
void AddGameStateManagers(GameObject& managers) {
    managers.AddComponent<AffinityManager>();
    managers.AddComponent<FlagManager>();
    managers.AddComponent<InventoryManager>();
    managers.AddComponent<EndingManager>();
}

}  // namespace Cubiclove
