// The name a slot gives the place it was saved in, from the background key in force.
#pragma once

#include <string>

namespace Cubiclove {

// The Korean name of a background the game ships; any other key is shown as it is.
std::string PlaceName(const std::string& backgroundKey);

}  // namespace Cubiclove
