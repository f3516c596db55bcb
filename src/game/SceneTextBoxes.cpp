// Building the game's scene on the headless backend, without starting it, to read its labels' boxes.
#include "game/SceneTextBoxes.hpp"

#include "game/Game.hpp"
#include "platform/Log.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// The scene's layout does not depend on its assets: nothing is found.
class NoResources : public ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) override { return std::nullopt; }
    std::shared_ptr<Picture> LoadPicture(std::string_view) override { return nullptr; }
    std::shared_ptr<Picture> LoadTexture(std::string_view) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadAudio(std::string_view) override { return nullptr; }
};

LabelBox BoxOf(const Text& label) {
    const Vector2 size = label.Rect().Size();
    // Plain numbers are copied out of the label, so a box stays valid after the scene it was read
    // from is gone.
    return {label.fontSize, label.lineSpacing, label.bold, size.x, size.y};
}

std::optional<SceneTextBoxes> FromRefs(const GameSceneRefs& refs) {
    const DialogueManager* dialogue = refs.dialogueManager;
    // The choice label is read from the button template, so no choice has to be on screen. A
    // missing manager, template or label each ends as null here.
    const Text* choiceLabel = dialogue && dialogue->choiceButtonPrefab
                                  ? dialogue->choiceButtonPrefab->GetComponentInChildren<Text>()
                                  : nullptr;
    // Both boxes or none: a caller never gets a result with one box left unfilled.
    if (!refs.dialogueText || !choiceLabel) return std::nullopt;
    return SceneTextBoxes{BoxOf(*refs.dialogueText), BoxOf(*choiceLabel)};
}

}  // namespace

std::optional<SceneTextBoxes> ReadSceneTextBoxes() {
    // A running game is only read; no second one is built beside it.
    if (Game* running = Game::Current()) return FromRefs(running->Refs());
    CapturedLog quiet;
    LogScope logScope(quiet);
    NoResources resources;
    MemoryPreferenceStore prefs;
    HeadlessPlatform platform(resources, prefs);
    // The services must be installed before the game below is built. Locals are destroyed in
    // reverse order, so the game goes first, then this scope, then the platform and stores it
    // refers to.
    ServicesScope services(platform.Services());
    Game game;
    if (!game.Ok()) return std::nullopt;
    return FromRefs(game.Refs());
}

}  // namespace Cubiclove
