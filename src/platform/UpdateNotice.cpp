// The flag of a newer build waiting.
#include "platform/UpdateNotice.hpp"

namespace Cubiclove {
namespace {

bool newVersion = false;

}  // namespace

void SetNewVersionWaiting(bool waiting) {
    newVersion = waiting;
}

bool NewVersionWaiting() {
    return newVersion;
}

}  // namespace Cubiclove
