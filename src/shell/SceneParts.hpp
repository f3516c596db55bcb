// The scene builder's steps for each subsystem, each in a file of its own.
#pragma once

#include "shell/SceneBuilder.hpp"

namespace Cubiclove {

class AspectRatioFitter;

struct PresentationElements {
    Image* backgroundImage;
    AspectRatioFitter* backgroundFitter;
    Image* cgImage;
    AspectRatioFitter* cgFitter;
    GameObject* fade;
    Text* touchHint;
};

void AddGameStateManagers(GameObject& managers);
void AddPresentation(Scene& scene, GameSceneRefs& refs, const PresentationElements& elements);
void AddActivities(Scene& scene, GameSceneRefs& refs);
void AddComfort(Scene& scene, GameSceneRefs& refs);

}  // namespace Cubiclove
