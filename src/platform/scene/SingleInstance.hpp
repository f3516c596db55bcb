// The global Instance of a manager: the first live one claims it, a later one is told to step aside.
#pragma once

namespace Cubiclove {

template <class T>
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
    void ReleaseInstance() {
        if (static_cast<void*>(instance) == static_cast<void*>(this)) instance = nullptr;
    }

private:
    static inline T* instance = nullptr;
};

}  // namespace Cubiclove
