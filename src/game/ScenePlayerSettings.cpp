// The scene builder's step that puts the player's settings of the screen into its parts: the dialogue
// box's opacity, and reduced motion for the heroine, her springs and the fades.
#include <algorithm>
#include <memory>
#include <optional>

#include "game/SceneParts.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/SpriteWarp.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/DialogueBoxLook.hpp"

namespace Cubiclove {
namespace {

// Fades under reduced motion: a short cross-fade, no slow darkening.
constexpr float ReducedFade = 0.15f;

struct FadeTimes {
    float background = 0, cg = 0, character = 0;
};

}  // namespace

void WirePlayerSettings(GameSceneRefs& refs) {
    auto* settings = refs.managers ? refs.managers->GetComponent<PlayerSettings>() : nullptr;
    if (!settings) return;
    Image* box = refs.dialogueBox ? refs.dialogueBox->GetComponent<Image>() : nullptr;
    GameObject* character = refs.characterObject;
    // The fades' own times, read the first time the settings apply (every manager exists by then).
    auto normal = std::make_shared<std::optional<FadeTimes>>();
    settings->AddApplier([box, character, normal](const PlayerSettings::Values& v) {
        if (box) {
            Color c = box->Colour();
            c.a = std::clamp(v.boxOpacity, DialogueBoxLook::MinOpacity(), 1.0f);
            box->SetColour(c);
        }
        if (character) {
            if (auto* motion = character->GetComponent<CharacterMotion>()) motion->still = v.reducedMotion;
            if (auto* warp = character->GetComponent<SpriteWarp>()) warp->still = v.reducedMotion;
        }
        auto* background = BackgroundManager::Instance();
        auto* cg = CGManager::Instance();
        auto* characters = CharacterManager::Instance();
        if (!normal->has_value())
            *normal = FadeTimes{background ? background->fadeTime : 0, cg ? cg->fadeTime : 0,
                                characters ? characters->fadeTime : 0};
        const FadeTimes& n = **normal;
        const auto pick = [&](float usual) { return v.reducedMotion ? std::min(usual, ReducedFade) : usual; };
        if (background) background->fadeTime = pick(n.background);
        if (cg) cg->fadeTime = pick(n.cg);
        if (characters) characters->fadeTime = pick(n.character);
    });
}

}  // namespace Cubiclove
