// Picture lookup, the fade-in, the cross-fade of an emotion change, the flash, and the one-time touch hint.
#include "presentation/CharacterManager.hpp"

#include <algorithm>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/FacePartsController.hpp"
#include "presentation/SpriteWarp.hpp"

namespace Cubiclove {
namespace {

float Dt() {
    return Services().clock->DeltaTime();
}
Color WhiteWithAlpha(float a) {
    return {1, 1, 1, a};
}

}  // namespace

void CharacterManager::Awake() {
    if (!ClaimOrStepAside("CharacterManager")) return;
}

void CharacterManager::OnDestroy() {
    ReleaseInstance();
}

std::shared_ptr<Picture> CharacterManager::LoadIn(const std::string& outfit, const std::string& charId,
                                                  const std::string& emotion) {
    ResourceStore* store = Services().resources;
    if (!store) return nullptr;
    // For "a" and "smile" the names tried are a_smile_blink, a_smile and a_neutral, all within the
    // one outfit.
    const std::string stem = charId + "_";
    if (auto p = store->LoadPicture(Wardrobe::PicturePath(outfit, stem + emotion + "_blink"))) return p;
    if (auto p = store->LoadPicture(Wardrobe::PicturePath(outfit, stem + emotion))) return p;
    return store->LoadPicture(Wardrobe::PicturePath(outfit, stem + "neutral"));
}

std::shared_ptr<Picture> CharacterManager::Load(const std::string& charId, const std::string& emotion) const {
    const std::string& outfit = wardrobe.OutfitOf(charId);
    // The outfit's own neutral picture wins over the exact emotion in the default outfit: clothes
    // are kept before expression. The default outfit is skipped here because the last line tries
    // it anyway.
    if (outfit != Wardrobe::DefaultOutfit)
        if (auto p = LoadIn(outfit, charId, emotion)) return p;
    return LoadIn(Wardrobe::DefaultOutfit, charId, emotion);
}

void CharacterManager::SetOutfit(const std::string& heroine, const std::string& outfit) {
    if (!Wardrobe::Has(heroine, outfit)) {
        LogWarning("[의상] " + heroine + "에게 없는 의상: " + outfit);
        return;
    }
    if (wardrobe.OutfitOf(heroine) == outfit) return;
    wardrobe.Put(heroine, outfit);
    // Only a warning: the outfit stays worn, and Load falls back to the default pictures.
    if (outfit != Wardrobe::DefaultOutfit && !LoadIn(outfit, heroine, "neutral"))
        LogWarning("[의상] " + heroine + " " + outfit + " 그림 없음: 기본 의상으로 보인다");
    // For a heroine who is not on screen the wardrobe entry is enough, since the next Load for her
    // reads it.
    if (heroine != currentChar || !characterImage) return;
    // She is on screen: the new clothes come in with the usual fade, face and hair settle on them.
    auto picture = Load(currentChar, currentEmotion);
    if (!picture) return;
    // The blink and mouth loops belong to the old picture; Settle applies the face again when the
    // fade ends.
    if (faceParts) faceParts->StopAll();
    StartFade(FadeIn(std::move(picture)));
}

void CharacterManager::RestoreOutfits(const Wardrobe& worn) {
    // A copy taken before the wardrobe is emptied, so the comparison at the end still knows what
    // she wore.
    const std::string before = wardrobe.OutfitOf(currentChar);
    wardrobe = {};
    // Saved entries are checked again, so an outfit the heroine does not have is dropped without a
    // warning.
    for (const Wardrobe::Worn& w : worn.list)
        if (Wardrobe::Has(w.id, w.outfit)) wardrobe.Put(w.id, w.outfit);
    // The picture in view is in the old clothes: the next ShowAtOnce draws it anew.
    if (!currentChar.empty() && wardrobe.OutfitOf(currentChar) != before) Clear();
}

void CharacterManager::SetEmotion(const std::string& charId, const std::string& emotion) {
    // Loaded before anything else changes, because a missing picture must end in Clear and not in
    // names without a picture.
    auto picture = Load(charId, emotion);
    if (!picture) {
        Clear();
        return;
    }
    // Both comparisons must come before the fields are overwritten, or every call would look like
    // a repeat.
    const bool sameChar = currentChar == charId;
    const bool sameEmotion = currentEmotion == emotion;
    currentChar = charId;
    currentEmotion = emotion;
    if (!characterImage) return;
    if (faceParts) faceParts->StopAll();

    // Repeating the same emotion does not come here: it fades in again from transparent, but
    // without the enter rise. The emotionFade test also keeps CrossFade from starting with a
    // length of 0.
    if (sameChar && !sameEmotion && emotionFade > 0) {
        StartFade(CrossFade(std::move(picture)));
        return;
    }
    StartFade(FadeIn(std::move(picture)));
    if (!sameChar && motion) motion->PlayEnter();
    // A cross-fade has returned by now, so it leaves a hint not yet shown for a later fade-in.
    if (!hintShown) {
        hintShown = true;
        if (IsActiveAndEnabled()) StartRoutine(ShowTouchHint());
    }
}

void CharacterManager::StartFade(Routine fade) {
    // A new fade does not stop those still running. Finished handles are dropped here so the list
    // does not grow with each change; the rest are kept so that Clear can stop them.
    std::erase_if(fades, [](const RoutineHandle& h) { return !h.Running(); });
    if (!IsActiveAndEnabled()) return;
    RoutineHandle h = StartRoutine(std::move(fade));
    if (h.Running()) fades.push_back(std::move(h));
}

// The touch hint is left to run out on its own: stopping it here would leave it on screen for good.
void CharacterManager::Clear() {
    currentChar.clear();
    currentEmotion.clear();
    // A flash left running would put a picture back on the cleared image when its time ran out.
    StopRoutine(flashRoutine);
    if (faceParts) faceParts->SetActive(false);
    if (warp) warp->SetCharacter({});
    if (!characterImage) return;
    // A fade left running would go on writing the image's colour and would settle on the emptied
    // names.
    for (RoutineHandle& h : fades) StopRoutine(h);
    fades.clear();
    characterImage->SetSprite(nullptr);
    characterImage->SetColour(WhiteWithAlpha(0));
}

void CharacterManager::ShowAtOnce(const std::string& charId, const std::string& emotion) {
    // Matching names do not prove the view is settled: a fade may be halfway, and a flash shows
    // another emotion without changing currentEmotion.
    const bool busy =
        flashRoutine.Running() ||
        std::any_of(fades.begin(), fades.end(), [](const RoutineHandle& h) { return h.Running(); });
    if (charId == currentChar && emotion == currentEmotion && !busy) return;
    // Clearing first means that an empty charId or a missing picture leaves nobody on screen, with
    // both names empty.
    Clear();
    if (charId.empty()) return;
    auto picture = Load(charId, emotion);
    if (!picture) return;
    currentChar = charId;
    currentEmotion = emotion;
    if (!characterImage) return;
    characterImage->SetSprite(std::move(picture));
    characterImage->SetColour(WhiteWithAlpha(1));
    // No fade runs here to settle the face and warp at its end, so it is done directly.
    Settle();
}

void CharacterManager::FlashEmotion(const std::string& charId, const std::string& emotion, float duration) {
    if (!characterImage) return;
    auto temp = Load(charId, emotion);
    if (!temp) return;
    // The stopped flash never restores its picture; the new one does so at its own end.
    // currentEmotion is not touched, so there is still an emotion to go back to.
    StopRoutine(flashRoutine);
    if (IsActiveAndEnabled()) flashRoutine = StartRoutine(FlashRoutine(std::move(temp), duration));
}

void CharacterManager::Settle() {
    // Reads the fields and not the values a fade began with, so when two fades overlap the first
    // to end already settles on the newest face.
    if (faceParts) faceParts->Apply(currentChar, currentEmotion);
    if (warp) warp->SetCharacter(currentChar);
}

// The old picture goes at once; the first step of alpha is taken in the frame the fade starts.
Routine CharacterManager::FadeIn(std::shared_ptr<Picture> sprite) {
    if (!characterImage) co_return;
    characterImage->SetSprite(std::move(sprite));
    float alpha = 0;
    characterImage->SetColour(WhiteWithAlpha(alpha));
    while (alpha < 1) {
        // With fadeTime 0.3, a frame of 0.03 seconds adds 0.1, about ten frames in all. A fadeTime
        // of 0 or less gives full alpha on the first pass and avoids the division.
        alpha = fadeTime > 0 ? alpha + Dt() / fadeTime : 1.0f;
        // The last step can pass 1, so the written alpha is capped while the loop still sees the
        // raw sum.
        characterImage->SetColour(WhiteWithAlpha(std::min(alpha, 1.0f)));
        co_await NextFrame();
    }
    characterImage->SetColour(WhiteWithAlpha(1));
    Settle();
}

// Darkens to 65 %, swaps the picture at the darkest point and brightens back; alpha stays 1.
Routine CharacterManager::CrossFade(std::shared_ptr<Picture> next) {
    // Taken once, so changing emotionFade during the fade does not unbalance the halves. The
    // default 0.15 gives 0.075 seconds each way.
    const float half = emotionFade * 0.5f;
    float t = 0;
    while (t < half) {
        // Halfway through this part, at t = 0.0375 with the default length, brightness is 1 - 0.35
        // * 0.5 = 0.825.
        const float b = 1 - CrossFadeDim * t / half;
        if (characterImage) characterImage->SetColour({b, b, b, 1});
        co_await NextFrame();
        t += Dt();
    }
    if (characterImage) characterImage->SetSprite(std::move(next));
    t = 0;
    while (t < half) {
        const float b = (1 - CrossFadeDim) + CrossFadeDim * t / half;
        if (characterImage) characterImage->SetColour({b, b, b, 1});
        co_await NextFrame();
        t += Dt();
    }
    if (characterImage) characterImage->SetColour(WhiteWithAlpha(1));
    Settle();
}

// The emotion to return to is looked up again at the end, so a SetEmotion during the flash wins.
Routine CharacterManager::FlashRoutine(std::shared_ptr<Picture> temp, float duration) {
    if (!characterImage) co_return;
    // Holding the pointer keeps the picture available as a fallback should the lookup at the end
    // find none.
    std::shared_ptr<Picture> previous = characterImage->Sprite();
    characterImage->SetSprite(std::move(temp));
    characterImage->SetColour(WhiteWithAlpha(1));
    co_await WaitSeconds(duration);
    if (!characterImage) co_return;
    // Loading anew also picks up an outfit changed during the flash.
    std::shared_ptr<Picture> restored = Load(currentChar, currentEmotion);
    if (!restored) restored = previous;
    const bool hidden = !restored;
    characterImage->SetSprite(std::move(restored));
    // With nothing to go back to, the image returns to its hidden look rather than a bare white block.
    characterImage->SetColour(WhiteWithAlpha(hidden ? 0.0f : 1.0f));
    // Flashing and the busy test in ShowAtOnce both read this handle.
    flashRoutine.Reset();
}

Routine CharacterManager::ShowTouchHint() {
    if (!touchHint) co_return;
    // Kept locally across the waits, so the text that was switched on is also the one faded and
    // switched off.
    Text* hint = touchHint;
    hint->Object().SetActive(true);
    co_await WaitSeconds(HintHoldTime);
    float t = 0;
    for (;;) {
        // The colour is read back each frame and only its alpha replaced, which keeps the text's
        // own tint.
        Color c = hint->Colour();
        c.a = 1 - t / HintFadeTime;
        hint->SetColour(c);
        co_await NextFrame();
        t += Dt();
        // Tested after the step, so t stays below HintFadeTime when alpha is computed and alpha
        // never falls below 0; t = 0.15 gives 0.75.
        if (t >= HintFadeTime) {
            hint->Object().SetActive(false);
            co_return;
        }
    }
}

}  // namespace Cubiclove
