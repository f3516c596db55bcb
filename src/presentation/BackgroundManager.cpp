// Loading a background and its fade-in; earlier fades are not stopped and run out beside the new one.
#include "presentation/BackgroundManager.hpp"

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Image.hpp"

namespace Cubiclove {

void BackgroundManager::Awake() {
    if (!ClaimOrStepAside("BackgroundManager")) return;
}

void BackgroundManager::OnDestroy() {
    ReleaseInstance();
}

// The same key again loads and fades again, unlike in ShowAtOnce. A missing picture leaves the
// current key, ratio and image untouched.
void BackgroundManager::SetBackground(const std::string& key) {
    auto picture = Services().resources ? Services().resources->LoadPicture("Backgrounds/" + key) : nullptr;
    if (!picture) {
        LogWarning("배경 이미지 없음: " + key);
        return;
    }
    currentKey = key;
    // The ratio changes at once, ahead of the fade; a picture of height 0 keeps the old ratio
    // instead of dividing by zero.
    if (aspectFitter && picture->height > 0)
        aspectFitter->aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    if (backgroundImage && IsActiveAndEnabled()) StartRoutine(FadeTo(std::move(picture)));
}

void BackgroundManager::ShowAtOnce(const std::string& key) {
    // Returns before any routine is stopped, so a fade already bringing in this key runs on to its
    // end.
    if (key.empty() || key == currentKey) return;
    auto picture = Services().resources ? Services().resources->LoadPicture("Backgrounds/" + key) : nullptr;
    if (!picture) {
        LogWarning("배경 이미지 없음: " + key);
        return;
    }
    currentKey = key;
    // A fade left running would write its own partial alpha over the full opacity set below. It is
    // stopped only once the new picture has loaded, so a failed load does not cut it short.
    StopAllRoutines();
    if (aspectFitter && picture->height > 0)
        aspectFitter->aspectRatio = static_cast<float>(picture->width) / static_cast<float>(picture->height);
    if (!backgroundImage) return;
    backgroundImage->SetSprite(std::move(picture));
    backgroundImage->SetColour({1, 1, 1, 1});
}

// The previous background goes at once; the first step of alpha is taken in the frame the fade starts.
Routine BackgroundManager::FadeTo(std::shared_ptr<Picture> sprite) {
    if (!backgroundImage) co_return;
    backgroundImage->SetSprite(std::move(sprite));
    float alpha = 0;
    backgroundImage->SetColour({1, 1, 1, alpha});
    for (;;) {
        if (alpha >= 1) {
            backgroundImage->SetColour({1, 1, 1, 1});
            co_return;
        }
        // With fadeTime 1 and frames of 0.25 s, alpha goes 0.25, 0.5, 0.75, 1, and the fifth pass
        // ends the routine. A fadeTime of 0 or less jumps straight to 1 and avoids the division.
        alpha = fadeTime > 0 ? alpha + Services().clock->DeltaTime() / fadeTime : 1.0f;
        // A long frame can carry alpha past 1, so the colour is capped while alpha itself keeps
        // the overshoot for the end test.
        backgroundImage->SetColour({1, 1, 1, alpha < 1 ? alpha : 1.0f});
        co_await NextFrame();
    }
}

}  // namespace Cubiclove
