// The "go on" press of this frame.
#include "screens/AdvanceInput.hpp"

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/EventSystem.hpp"
#include "screens/ScreenMirrorFeed.hpp"

namespace Cubiclove {

bool AdvancePressedThisFrame(Scene& scene) {
    // The screen mirror's "다음" is a tap on the box.
    if (ScreenMirrorFeed::GoOnPressedThisFrame()) return true;
    const Input* input = Services().input;
    if (!input) return false;
    const bool onButton = scene.Events().PressOnButtonThisFrame();
    const bool touched =
        input->TouchCount() > 0 && input->GetTouch(0).phase == TouchPhase::Began && !onButton;
    const bool clicked = input->GetMouseButtonDown(0) && !onButton;
    return touched || clicked || input->GetKeyDown(Key::Space) || input->GetKeyDown(Key::Return);
}

}  // namespace Cubiclove
