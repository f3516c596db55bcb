// A short notice over the top of the story, under the HUD: what a quick save or load did. It fades out
// by itself.
#pragma once

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class GameObject;
class Image;
class Text;

class NoticeBanner : public Component, public SingleInstance<NoticeBanner> {
public:
    static constexpr float ShowSeconds = 2.0f;
    static constexpr float FadeSeconds = 0.3f;

    static NoticeBanner& Build(GameObject& canvas, GameObject& host);

    GameObject* banner = nullptr;
    Image* fill = nullptr;
    Text* label = nullptr;

    void Tell(const std::string& text);
    // The notice in view, or empty.
    std::string Shown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Fade();
    void SetAlpha(float a);

    RoutineHandle routine;
};

}  // namespace Cubiclove
