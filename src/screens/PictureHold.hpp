// Looking at an event picture: a press held for half a second while one shows hides the dialogue box,
// the HUD and the quick bar until the finger or the button lets go.
#pragma once

#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class GameObject;

class PictureHold : public Component, public SingleInstance<PictureHold> {
public:
    static constexpr float HoldSeconds = 0.5f;

    // What a held press hides; wired by the scene.
    std::vector<GameObject*> hidden;

    bool Hiding() const { return hiding; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetHiding(bool on);

    float held = 0;
    bool hiding = false;
    std::vector<bool> wasActive;
};

}  // namespace Cubiclove
