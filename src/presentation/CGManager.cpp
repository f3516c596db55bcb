// Showing and hiding event pictures, the fade to black and back, and the seen records.
#include "presentation/CGManager.hpp"

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Image.hpp"

namespace Cubiclove {
namespace {

float Dt() {
    return Services().clock->DeltaTime();
}

}  // namespace

void CGManager::Awake() {
    if (!ClaimOrStepAside("CGManager")) return;
    // An instance that fails the claim has already returned, so it cannot hide a picture the
    // claimed one is showing.
    if (cgImage) cgImage->Object().SetActive(false);
    SetOverlayAlpha(0);
}

void CGManager::OnDestroy() {
    ReleaseInstance();
}

// The record is written before any display step, so a picture counts as seen even without a CG image.
void CGManager::Show(const std::string& key) {
    // A failed load returns before any state changes: the old picture, its key and its running
    // fade stay, and nothing is recorded.
    auto picture = Services().resources ? Services().resources->LoadPicture("CG/" + key) : nullptr;
    if (!picture) {
        LogWarning("CG 없음: " + key);
        return;
    }
    Unlock(key);
    if (!cgImage) return;
    // A zero height would divide by zero. A picture of 1600 by 900 gives about 1.78.
    if (cgFitter && picture->height > 0)
        cgFitter->aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    cgImage->SetSprite(std::move(picture));
    // Transparent before the object is activated, so the new picture cannot appear at the alpha
    // the last fade left.
    cgImage->SetColour({1, 1, 1, 0});
    // The picture fills the rect; the fitter gives the rect the picture's shape.
    cgImage->SetPreserveAspect(false);
    cgImage->Object().SetActive(true);
    shownKey = key;
    // Showing during a Hide cancels it: the flag is cleared, and stopping the old fade keeps it
    // from deactivating the image at its end.
    leaving = false;
    StopRoutine(routine);
    if (IsActiveAndEnabled()) routine = StartRoutine(FadeImage(cgImage, 0, 1, fadeTime, false));
}

void CGManager::Hide() {
    if (!cgImage || !cgImage->Object().ActiveSelf()) return;
    // Starting from the present alpha avoids a jump: a Hide at 0.4 goes from 0.4 to 0, still over
    // the whole fadeTime.
    const float a = cgImage->Colour().a;
    leaving = true;
    StopRoutine(routine);
    if (IsActiveAndEnabled()) routine = StartRoutine(FadeImage(cgImage, a, 0, fadeTime, true));
}

// Not kept or stopped: a fade to black runs beside the CG fades and beside an earlier fade to black.
void CGManager::FadeOut(float duration) {
    if (!fadeOverlay || !IsActiveAndEnabled()) return;
    StartRoutine(FadeOutRoutine(duration));
}

// The end test comes first, so a dur of 0 goes straight to the final alpha without dividing. From
// 0.4 to 0 over 0.6 seconds, t = 0.3 gives 0.2.
Routine CGManager::FadeImage(Image* img, float from, float to, float dur, bool deactivateAtEnd) {
    float t = 0;
    for (;;) {
        if (t >= dur) {
            img->SetColour({1, 1, 1, to});
            if (deactivateAtEnd) img->Object().SetActive(false);
            co_return;
        }
        img->SetColour({1, 1, 1, from + (to - from) * Clamp01(t / dur)});
        co_await NextFrame();
        t += Dt();
    }
}

// With fadeTime 0.6 and duration 1 the whole run takes about 2.2 seconds. A fadeTime of 0 skips
// both loops, so black comes and goes at once and nothing is divided by zero.
Routine CGManager::FadeOutRoutine(float duration) {
    if (fadeOverlay) fadeOverlay->Object().SetActive(true);
    float t = 0;
    while (t < fadeTime) {
        SetOverlayAlpha(t / fadeTime);
        co_await NextFrame();
        t += Dt();
    }
    SetOverlayAlpha(1);
    co_await WaitSeconds(duration);
    t = 0;
    while (t < fadeTime) {
        SetOverlayAlpha(1 - t / fadeTime);
        co_await NextFrame();
        t += Dt();
    }
    SetOverlayAlpha(0);
    if (fadeOverlay) fadeOverlay->Object().SetActive(false);
}

void CGManager::SetOverlayAlpha(float a) {
    if (fadeOverlay) fadeOverlay->SetColour({0, 0, 0, a});
}

void CGManager::Unlock(const std::string& key) {
    // A picture already seen costs no further write or flush.
    if (IsUnlocked(key)) return;
    PreferenceStore* prefs = Services().prefs;
    if (!prefs) return;
    prefs->SetInt(UnlockPrefix + key, 1);
    // On the device at the end of this frame, with whatever else the frame changed.
    prefs->FlushSoon();
    LogInfo("[CG] 해금: " + key);
}

bool CGManager::IsUnlocked(const std::string& key) const {
    const PreferenceStore* prefs = Services().prefs;
    // Without a store, or without a record, the key counts as unseen.
    return prefs && prefs->GetInt(UnlockPrefix + key, 0) == 1;
}

std::vector<std::string> CGManager::UnlockedAmong(const std::vector<std::string>& allKeys) const {
    std::vector<std::string> seen;
    for (const std::string& key : allKeys)
        if (IsUnlocked(key)) seen.push_back(key);
    return seen;
}

void CGManager::ShowAtOnce(const std::string& key) {
    // This also ends fades to black, whose handles FadeOut does not keep. A stopped one never
    // reaches its closing lines, so the overlay is cleared and deactivated here.
    StopAllRoutines();
    SetOverlayAlpha(0);
    if (fadeOverlay) fadeOverlay->Object().SetActive(false);
    leaving = false;
    if (!cgImage) return;
    if (key.empty()) {
        cgImage->Object().SetActive(false);
        return;
    }
    // The same key still in view needs no reload; it only jumps to full alpha below. No seen
    // record is written on this path.
    if (key != shownKey || !cgImage->Object().ActiveSelf()) {
        auto picture = Services().resources ? Services().resources->LoadPicture("CG/" + key) : nullptr;
        if (!picture) {
            LogWarning("CG 없음: " + key);
            // Unlike Show, a missing picture hides the old one, which does not belong to the
            // restored view.
            cgImage->Object().SetActive(false);
            return;
        }
        if (cgFitter && picture->height > 0)
            cgFitter->aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
        cgImage->SetSprite(std::move(picture));
        cgImage->SetPreserveAspect(false);
        shownKey = key;
    }
    cgImage->SetColour({1, 1, 1, 1});
    cgImage->Object().SetActive(true);
}

std::string CGManager::VisibleKey() const {
    // Hiding leaves shownKey set, so the object's active state decides whether it counts.
    if (!cgImage || !cgImage->Object().ActiveSelf()) return {};
    return shownKey;
}

std::string CGManager::SettledKey() const {
    return leaving ? std::string() : VisibleKey();
}

}  // namespace Cubiclove
