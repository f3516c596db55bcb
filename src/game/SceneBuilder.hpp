// Builds the game's one scene, the same on every backend: layout, look, managers and their wiring.
#pragma once

#include <string>

namespace Cubiclove {

class GameObject;
class Scene;
class Image;
class Text;
class GameManager;
class DialogueManager;
class TitleScreen;
class DayCard;
class FeedbackToasts;
class FocusRing;
class PictureShade;

// The elements that the backends and the scripted player need to find again.
struct GameSceneRefs {
    GameObject* managers = nullptr;
    GameObject* dialogueBox = nullptr;
    GameObject* characterObject = nullptr;
    Image* characterImage = nullptr;
    Text* dialogueText = nullptr;
    Text* nameText = nullptr;
    GameObject* namePanel = nullptr;
    Text* dayText = nullptr;
    Text* affinityText = nullptr;
    Text* moneyText = nullptr;
    GameObject* systemButton = nullptr;
    GameObject* faceParts = nullptr;
    GameObject* touchHintGate = nullptr;
    TitleScreen* titleScreen = nullptr;
    DayCard* dayCard = nullptr;
    FeedbackToasts* feedback = nullptr;
    GameManager* gameManager = nullptr;
    DialogueManager* dialogueManager = nullptr;
    FocusRing* focusRing = nullptr;
    PictureShade* pictureShade = nullptr;
};

struct SceneSettings {
    std::string startStoryFile = "story.json";
};

class SceneBuilder {
public:
    // Creates every object and component under the scene's canvas; the scene is not started here.
    static GameSceneRefs Build(Scene& scene, const SceneSettings& settings = {});
};

}  // namespace Cubiclove
