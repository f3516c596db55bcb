// The global Instance of a manager: the first live one claims it, a later one steps aside. Instances are
// per thread, so games on several threads never see each other's managers.
#pragma once

#include <string_view>

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {

// What a manager that finds its Instance taken removes: its whole scene object, or only itself.
enum class DuplicateRule { RemoveObject, RemoveComponent };

template <class T, DuplicateRule Rule = DuplicateRule::RemoveObject>
class SingleInstance {
public:
    static T* Instance() { return instance; }

protected:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = default;
    ~SingleInstance() { ReleaseInstance(); }

    // True when this object now holds the Instance; false when another live one already does.
    bool ClaimInstance() {
        T* self = static_cast<T*>(this);
        if (instance && instance != self) return false;
        instance = self;
        return true;
    }
    // The one rule for a duplicate manager: it claims the Instance, or logs and removes itself by Rule.
    bool ClaimOrStepAside(std::string_view className) {
        if (ClaimInstance()) return true;
        T* self = static_cast<T*>(this);
        LogWarning(fmt::format("[씬] {0}가 이미 있어 새로 만든 것을 없앤다", className));
        if constexpr (Rule == DuplicateRule::RemoveObject)
            self->GetScene().Destroy(self->Object());
        else
            self->GetScene().Destroy(static_cast<Component&>(*self));
        return false;
    }
    void ReleaseInstance() {
        if (static_cast<void*>(instance) == static_cast<void*>(this)) instance = nullptr;
    }

private:
    static inline thread_local T* instance = nullptr;
};

}  // namespace Cubiclove
