// A newer build of the game that waits to be taken at the next start (in the browser, the service
// worker has it whole); the title screen says so.
#pragma once

namespace Cubiclove {

void SetNewVersionWaiting(bool waiting);
bool NewVersionWaiting();

}  // namespace Cubiclove
