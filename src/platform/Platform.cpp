// The services in force.
#include "platform/Platform.hpp"

namespace Cubiclove {
namespace {
PlatformServices current;
}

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
