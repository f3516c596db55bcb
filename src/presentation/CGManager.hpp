// Event pictures: shown and hidden with a fade, recorded as seen on the device; and the fade to black.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ResourceStore.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class AspectRatioFitter;
class Image;

class CGManager : public Component, public SingleInstance<CGManager> {
public:
    // Wired by the scene; cgFitter and fadeOverlay may be absent. The CG image's object is active only
    // while a picture is shown or fading; the overlay's colour is always black.
    Image* cgImage = nullptr;
    AspectRatioFitter* cgFitter = nullptr;
    Image* fadeOverlay = nullptr;
    // Settings: each CG fade and each half of the fade to black.
    float fadeTime = 0.6f;

    // Preference-store key prefix of the seen records; the value 1 means seen.
    static constexpr const char* UnlockPrefix = "cg_unlocked_";

    // Records "CG/" + key as seen and fades it in.
    void Show(const std::string& key);
    // Fades the shown picture out from the alpha it has; nothing when none is shown.
    void Hide();
    // Darkens the screen over fadeTime, holds black for duration seconds and clears it. Returns at once.
    void FadeOut(float duration);

    // The seen records. They outlive every run and save slot and are never deleted.
    void Unlock(const std::string& key);
    bool IsUnlocked(const std::string& key) const;
    std::vector<std::string> UnlockedAmong(const std::vector<std::string>& allKeys) const;

    // Key of the picture in view; empty while the CG image is inactive.
    std::string VisibleKey() const;
    // Key of the picture that stays in view once the running fade ends: empty while it fades out.
    std::string SettledKey() const;
    // Puts a saved view back at once: key in view (none when empty), no fade and no screen fade running.
    void ShowAtOnce(const std::string& key);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine FadeOutRoutine(float duration);
    void SetOverlayAlpha(float a);
    Routine FadeImage(Image* img, float from, float to, float dur, bool deactivateAtEnd);

    // The CG fade in progress, show or hide; the two replace each other.
    RoutineHandle routine;
    std::string shownKey;
    // True from Hide until the next Show: the picture in view is on its way out.
    bool leaving = false;
};

}  // namespace Cubiclove
