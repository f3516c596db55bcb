// An interface that one object of this thread's game stands behind: a lower layer reaches the part
// above it through the interface, and the part publishes itself when it claims its instance.
#pragma once

namespace Cubiclove {

template <class Interface>
class Published {
public:
    // The object standing behind Interface on this thread, or nullptr.
    static Interface* Current() { return current; }

protected:
    Published() = default;
    Published(const Published&) = default;
    Published& operator=(const Published&) = default;
    ~Published() { Withdraw(); }

    void Publish() { current = static_cast<Interface*>(this); }
    void Withdraw() {
        if (current == static_cast<Interface*>(this)) current = nullptr;
    }

private:
    static inline thread_local Interface* current = nullptr;
};

}  // namespace Cubiclove
