// The state line's slots member: each save slot as the menus show it, as JSON text.
#pragma once

#include <string>

namespace Cubiclove::StateLineSlots {

// The automatic slot, the manual slots and the quick slot, in that order.
std::string Slots();

}  // namespace Cubiclove::StateLineSlots
