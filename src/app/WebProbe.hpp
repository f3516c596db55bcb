// What the browser tests read from the running page: the state line and where its targets are.
#pragma once

#include "game/SceneBuilder.hpp"

namespace Cubiclove {

// Makes cubiclove_probe() answer for this scene, which must outlive the page's use of it.
void InstallWebProbe(const GameSceneRefs& refs);

}  // namespace Cubiclove
