// The "go on" press of this frame, and the press over an event picture that waits for its release.
#include "screens/AdvanceInput.hpp"

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/EventSystem.hpp"
#include "presentation/CGManager.hpp"
#include "screens/PictureHold.hpp"
#include "screens/ScreenMirrorFeed.hpp"

namespace Cubiclove {
namespace {

bool PointerDown(const Input& input) {
    const bool touching = input.TouchCount() > 0 && input.GetTouch(0).phase != TouchPhase::Ended &&
                          input.GetTouch(0).phase != TouchPhase::Canceled;
    return touching || input.GetMouseButton(0);
}

bool PictureInView() {
    const CGManager* cg = CGManager::Instance();
    return cg && !cg->VisibleKey().empty();
}

}  // namespace

bool AdvancePress::Step(Scene& scene, bool taken) {
    const Input* input = Services().input;
    if (!input) return false;
    const float dt = Services().clock ? Services().clock->DeltaTime() : 0.0f;
    // The screen mirror's "다음" goes on as Space does: a tap on the box, with no finger to hold.
    const bool keyed = input->GetKeyDown(Key::Space) || input->GetKeyDown(Key::Return) ||
                       ScreenMirrorFeed::GoOnPressedThisFrame();
    if (pending) {
        if (PointerDown(*input)) {
            pressedFor += dt;
            // The look at the picture is timed here too: a window that sleeps must wake for its end.
            scene.RequestFrame(FrameBeat::Full);
            return keyed;
        }
        // Let go: a tap goes on, a look at the picture does not.
        pending = false;
        return keyed || pressedFor < PictureHold::HoldSeconds;
    }
    const bool began = ((input->TouchCount() > 0 && input->GetTouch(0).phase == TouchPhase::Began) ||
                        input->GetMouseButtonDown(0)) &&
                       !taken;
    if (began && PictureInView()) {
        pending = true;
        // Counted from the frame of the press, as the held look counts it.
        pressedFor = dt;
        scene.RequestFrame(FrameBeat::Full);
        return keyed;
    }
    return began || keyed;
}

bool AdvancePressedThisFrame(Scene& scene, AdvancePress& press) {
    return press.Step(scene, scene.Events().PressOnButtonThisFrame());
}

}  // namespace Cubiclove
