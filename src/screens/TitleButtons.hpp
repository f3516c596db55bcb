// The title screen's "앨범" and "설정" buttons: drawn above the title menu's dimmer while the title menu
// shows, so they can be reached, and opening their panels over it.
#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "screens/ScaledLabels.hpp"

namespace Cubiclove {

class GameObject;

class TitleButtons : public Component, public SingleInstance<TitleButtons> {
public:
    // The title menu's title, as the title menu shows it.
    static constexpr const char* TitleMenuTitle = "칸막이 사이";

    static TitleButtons& Build(GameObject& canvas, GameObject& host);

    GameObject* row = nullptr;

    static bool TitleShowing();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ScaledLabels labels;
    float scaledAt = 1.0f;
};

}  // namespace Cubiclove
