// The services in force.
#include "platform/Platform.hpp"

namespace Cubiclove {
namespace {
// Each thread runs its own game on its own services.
thread_local PlatformServices current;
}  // namespace

PlatformServices& Services() {
    return current;
}

ServicesScope::ServicesScope(const PlatformServices& services) : previous(current) {
    current = services;
}
ServicesScope::~ServicesScope() {
    current = previous;
}

}  // namespace Cubiclove
