// How many cores this process may run on: its CPU affinity (taskset, a CI runner's limit), not the
// machine's count. The explorer's and the soak's default number of games side by side.
#pragma once

namespace Cubiclove {

int UsableCores();

}  // namespace Cubiclove
