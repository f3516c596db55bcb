// Component activation and its routines.
#include "platform/scene/Component.hpp"

#include "platform/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {

// Passes a component's calls on to its owner and the owner's scene. Being active takes an owner,
// no destruction, the component's own flag and an active chain of objects; SetEnabled has the
// scene act on a change of that state, and StartRoutine refuses while it does not hold.
RectTransform& Component::Rect() const {
    return owner->Rect();
}
Scene& Component::GetScene() const {
    return owner->GetScene();
}

void Component::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    if (owner && !destroyed) owner->GetScene().RefreshActivation(*owner);
}

bool Component::IsActiveAndEnabled() const {
    return owner && !destroyed && enabled && owner->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        LogWarning("[Routine] 비활성 컴포넌트는 루틴을 시작할 수 없다: " + owner->Name());
        return {};
    }
    // Set before Start, since the routine runs inside that call and may already call
    // StopAllRoutines.
    startedRoutines = true;
    return GetScene().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (owner) GetScene().Routines().Stop(handle);
    handle.Reset();
}

void Component::StopAllRoutines() {
    // Most components never start a routine; they need not look through the scene's.
    if (owner && startedRoutines) GetScene().Routines().StopAll(this);
}

}  // namespace Cubiclove
