// The scene's presentation: the heroine's display and motion, face parts, warp, backgrounds, pictures, sound.
#include "game/SceneParts.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/BottomFade.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/FacePartsController.hpp"
#include "presentation/SpriteWarp.hpp"
#include "screens/SceneLook.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

// Her picture's lowest band, inside the dialogue box at every text size: her edge stands 71 units above
// the box's bottom, and the band ends well below its top.
constexpr float HeroineFootFade = 200.0f;
static_assert(Look::CharacterBottom > Look::DialogueBottom &&
              Look::CharacterBottom + HeroineFootFade < Look::DialogueTop);

Image& Overlay(GameObject& parent, const char* name) {
    GameObject& o = parent.AddChild(name);
    o.Rect().anchorMin = {0, 0};
    o.Rect().anchorMax = {0, 0};
    o.Rect().pivot = {0.5f, 0.5f};
    // The face controller turns the overlay's image on and off; the object itself stays active.
    Image& image = o.AddComponent<Image>();
    image.raycastTarget = false;
    image.SetEnabled(false);
    return image;
}

}  // namespace

void AddPresentation(Scene&, GameSceneRefs& refs, const PresentationElements& elements) {
    GameObject& managers = *refs.managers;
    GameObject& character = *refs.characterObject;

    // On the heroine's picture: the idle motion, the mesh warp and the face overlays over the picture.
    auto& motion = character.AddComponent<CharacterMotion>();
    auto& warp = character.AddComponent<SpriteWarp>();
    // Her picture is cut off under the dialogue box; its lowest band fades in, so the cut never shows
    // as a line through the box, however thin the player makes it.
    character.AddComponent<BottomFade>().height = HeroineFootFade;
    GameObject& face = character.AddChild("FaceParts");
    face.Rect().Stretch();
    refs.faceParts = &face;
    Image& eye = Overlay(face, "Eyes");
    Image& mouth = Overlay(face, "Mouth");
    auto& faceParts = character.AddComponent<FacePartsController>();
    faceParts.characterImage = refs.characterImage;
    faceParts.eyeRect = &eye.Rect();
    faceParts.eyeImage = &eye;
    faceParts.mouthRect = &mouth.Rect();
    faceParts.mouthImage = &mouth;
    faceParts.dialogue = refs.dialogueManager;

    managers.AddComponent<AudioManager>();
    auto& background = managers.AddComponent<BackgroundManager>();
    background.backgroundImage = elements.backgroundImage;
    background.aspectFitter = elements.backgroundFitter;
    auto& cg = managers.AddComponent<CGManager>();
    cg.cgImage = elements.cgImage;
    cg.cgFitter = elements.cgFitter;
    cg.fadeOverlay = elements.fade->GetComponent<Image>();
    auto& display = managers.AddComponent<CharacterManager>();
    display.characterImage = refs.characterImage;
    display.motion = &motion;
    display.touchHint = elements.touchHint;
    display.warp = &warp;
    display.faceParts = &faceParts;
}

}  // namespace Cubiclove
