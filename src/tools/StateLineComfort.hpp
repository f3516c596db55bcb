// The state line's members for the screen's buttons and the reading comforts, each as JSON text.
#pragma once

#include <string>

#include "game/SceneBuilder.hpp"

namespace Cubiclove::StateLineComfort {

std::string Panel();
std::string History();
std::string Auto();
std::string Skip();
std::string Read();
std::string Settings();
std::string Album();

}  // namespace Cubiclove::StateLineComfort
