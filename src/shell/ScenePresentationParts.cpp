// The scene's presentation: the heroine's display and motion, face parts, warp, backgrounds, pictures, sound.
#include "platform/scene/GameObject.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "shell/SceneParts.hpp"

namespace Cubiclove {

void AddPresentation(Scene&, GameSceneRefs& refs, const PresentationElements&) {
    GameObject& managers = *refs.managers;
    managers.AddComponent<AudioManager>();
    managers.AddComponent<BackgroundManager>();
    managers.AddComponent<CGManager>();
    managers.AddComponent<CharacterManager>();
}

}  // namespace Cubiclove
