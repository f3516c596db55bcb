// The scripted player's state line: one JSON object describing what the game shows and holds now.
#pragma once

#include <string>

#include "game/SceneBuilder.hpp"

namespace Cubiclove {

std::string BuildStateLine(const GameSceneRefs& refs);

}  // namespace Cubiclove
