// The scene's backdrop: the background picture by key, faded in each time it is set.
#pragma once

#include <memory>
#include <string>

#include "platform/ResourceStore.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class AspectRatioFitter;
class Image;

class BackgroundManager : public Component, public SingleInstance<BackgroundManager> {
public:
    // Wired by the scene; aspectFitter may be absent.
    Image* backgroundImage = nullptr;
    // Settings.
    float fadeTime = 0.5f;
    AspectRatioFitter* aspectFitter = nullptr;

    // Fades in "Backgrounds/" + key, the key in view included; a missing picture leaves the old one.
    void SetBackground(const std::string& key);
    // Shows key at once, without a fade (putting a saved view back); nothing when it is in view.
    void ShowAtOnce(const std::string& key);
    // The key last set, or empty.
    const std::string& CurrentKey() const { return currentKey; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string currentKey;
    Routine FadeTo(std::shared_ptr<Picture> sprite);
};

}  // namespace Cubiclove
