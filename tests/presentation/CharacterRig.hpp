// The heroine's picture as the game builds it: image, idle motion, warp and face parts, the character
// display wired to them, and a touch hint; on a runner scene so the mouth has typing to follow.
#pragma once

#include <string>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/FacePartsController.hpp"
#include "presentation/SpriteWarp.hpp"
#include "support/RunnerScene.hpp"

namespace Cubiclove {

class CharacterRig : public RunnerScene {
public:
    struct Parts {
        bool motion = true;
        bool warp = true;
        bool faceParts = true;
        bool hint = true;
    };

    explicit CharacterRig(Parts with) {
        picture = &scene->CreateObject("Character");
        picture->Rect().sizeDelta = {600, 1000};
        picture->Rect().anchoredPosition = {0, -200};
        image = &picture->AddComponent<Image>();
        image->SetColour({1, 1, 1, 0});
        if (with.motion) motion = &picture->AddComponent<CharacterMotion>();
        if (with.warp) warp = &picture->AddComponent<SpriteWarp>();
        if (with.faceParts) {
            GameObject& eye = picture->AddChild("Eye");
            GameObject& mouth = picture->AddChild("Mouth");
            faceParts = &picture->AddComponent<FacePartsController>();
            faceParts->characterImage = image;
            faceParts->eyeRect = &eye.Rect();
            faceParts->eyeImage = &eye.AddComponent<Image>();
            faceParts->mouthRect = &mouth.Rect();
            faceParts->mouthImage = &mouth.AddComponent<Image>();
            faceParts->dialogue = runner;
        }
        GameObject& display = scene->CreateObject("Display");
        characters = &display.AddComponent<CharacterManager>();
        characters->characterImage = image;
        characters->motion = motion;
        characters->warp = warp;
        characters->faceParts = faceParts;
        if (with.hint) {
            GameObject& hintObject = scene->CreateObject("TouchHint");
            hint = &hintObject.AddComponent<Text>();
            hint->SetText("터치해 보세요");
            hint->SetColour({0.9f, 0.8f, 0.7f, 1});
            hintObject.SetActive(false);
            characters->touchHint = hint;
        }
    }
    CharacterRig() : CharacterRig(Parts{}) {}

    // Puts a character picture under "Characters/" + name.
    std::shared_ptr<Picture> AddCharacter(const std::string& name) {
        return resources.AddPicture("Characters/" + name);
    }
    // Puts a face row and its overlays for key ("세라_happy") into the store; call before Start.
    void FaceRow(const std::string& key) {
        resources.AddPicture("Parts/" + key + "_eye");
        resources.AddPicture("Parts/" + key + "_mouth");
    }
    float Alpha() const { return image->Colour().a; }
    std::shared_ptr<Picture> ShownPicture() const { return image->Sprite(); }

    GameObject* picture = nullptr;
    Image* image = nullptr;
    CharacterMotion* motion = nullptr;
    SpriteWarp* warp = nullptr;
    FacePartsController* faceParts = nullptr;
    CharacterManager* characters = nullptr;
    Text* hint = nullptr;
};

}  // namespace Cubiclove
