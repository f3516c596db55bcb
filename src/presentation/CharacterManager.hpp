// The heroine on screen: her picture by character and emotion, fades, the emotion flash and the touch hint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ResourceStore.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "presentation/Wardrobe.hpp"

namespace Cubiclove {

class CharacterMotion;
class FacePartsController;
class Image;
class SpriteWarp;
class Text;

class CharacterManager : public Component, public SingleInstance<CharacterManager> {
public:
    // Wired by the scene; every one but characterImage may be absent.
    Image* characterImage = nullptr;
    // Settings.
    float fadeTime = 0.3f;
    CharacterMotion* motion = nullptr;
    Text* touchHint = nullptr;
    SpriteWarp* warp = nullptr;
    FacePartsController* faceParts = nullptr;
    // Whole length of the dim-and-brighten when only the emotion changes; 0 or less turns it off.
    float emotionFade = 0.15f;

    static constexpr float CrossFadeDim = 0.35f;
    static constexpr float HintHoldTime = 3.2f;
    static constexpr float HintFadeTime = 0.6f;

    // Empty when no character is shown (at creation and after Clear).
    const std::string& CurrentCharacter() const { return currentChar; }
    const std::string& CurrentEmotion() const { return currentEmotion; }
    bool HintShown() const { return hintShown; }
    bool Flashing() const { return flashRoutine.Running(); }

    // Shows the character with this emotion: a new character fades in and rises, an emotion change of
    // the same one dims and brightens. Without any picture for her, acts as Clear.
    void SetEmotion(const std::string& charId, const std::string& emotion);
    // Hides the picture; the next SetEmotion counts as a new character.
    void Clear();
    // Puts a saved view back at once: this character and emotion fully shown (none when charId is
    // empty), no fade, no flash; nothing when exactly that is in view and settled.
    void ShowAtOnce(const std::string& charId, const std::string& emotion);
    // Shows another emotion for duration seconds of game time, then the current one again.
    void FlashEmotion(const std::string& charId, const std::string& emotion, float duration);

    // What each heroine wears. An outfit she does not have is refused with a warning; when she is on
    // screen her picture changes to the new outfit at once. Her pictures in an outfit that lacks one
    // fall back to the default outfit's.
    void SetOutfit(const std::string& heroine, const std::string& outfit);
    const Wardrobe& Outfits() const { return wardrobe; }
    // Puts saved outfits back (the pictures follow at the next change or ShowAtOnce).
    void RestoreOutfits(const Wardrobe& worn);
    void ResetOutfits() { wardrobe = {}; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // "_blink" picture, then the plain emotion, then "_neutral"; null when none exists.
    // The same in her outfit first, then in the default outfit.
    std::shared_ptr<Picture> Load(const std::string& charId, const std::string& emotion) const;
    static std::shared_ptr<Picture> LoadIn(const std::string& outfit, const std::string& charId,
                                           const std::string& emotion);
    void StartFade(Routine fade);
    // What every fade does when it ends, with the character and emotion current at that moment.
    void Settle();
    Routine CrossFade(std::shared_ptr<Picture> next);
    Routine ShowTouchHint();
    Routine FlashRoutine(std::shared_ptr<Picture> temp, float duration);
    Routine FadeIn(std::shared_ptr<Picture> sprite);

    Wardrobe wardrobe;
    std::string currentChar;
    std::string currentEmotion;
    RoutineHandle flashRoutine;
    bool hintShown = false;
    // Fades are not serialised: each runs to its end unless Clear stops them all.
    std::vector<RoutineHandle> fades;
};

}  // namespace Cubiclove
