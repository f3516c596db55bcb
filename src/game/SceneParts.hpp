// The scene builder's steps for each subsystem, each in a file of its own.
#pragma once

#include <string>
#include <vector>

#include "game/SceneBuilder.hpp"
#include "platform/SceneCapture.hpp"

namespace Cubiclove {

class AspectRatioFitter;
class Button;
class MenuPanel;

struct PresentationElements {
    Image* backgroundImage;
    AspectRatioFitter* backgroundFitter;
    Image* cgImage;
    AspectRatioFitter* cgFitter;
    GameObject* fade;
    Text* touchHint;
};

// The screen's furniture around the story: title screen, day card, toasts. Each Add makes its objects
// where it is called in the drawing order; WireScreen adds their components once the managers exist.
struct TitleElements {
    GameObject* root;
    // The title's own 메뉴 button, for when no menu stands over it; its click is wired by the builder.
    Button* menuButton;
    GameObject* versionNote;
};
struct DayCardElements {
    GameObject* root;
    Image* band;
    Text* day;
    Text* weekday;
};
struct FeedbackElements {
    GameObject* layer;
    GameObject* toast;
    Image* toastFill;
    Text* toastText;
    GameObject* floats[2];
};
struct ScreenWiring {
    MenuPanel* menu;
    Image* menuDimmer;
    GameObject* touchHintGate;
    TitleElements title;
    DayCardElements dayCard;
    FeedbackElements feedback;
};
TitleElements AddTitleScreen(Scene& scene, GameObject& canvas);
DayCardElements AddDayCard(Scene& scene, GameObject& canvas);
FeedbackElements AddFeedback(Scene& scene, GameObject& canvas);
void WireScreen(Scene& scene, GameSceneRefs& refs, const ScreenWiring& wiring);

void AddGameStateManagers(GameObject& managers);
void AddPresentation(Scene& scene, GameSceneRefs& refs, const PresentationElements& elements);
void AddActivities(Scene& scene, GameSceneRefs& refs);
void AddComfort(Scene& scene, GameSceneRefs& refs);
// Puts the player's settings of the box and the motion into the scene's parts whenever they apply.
void WirePlayerSettings(GameSceneRefs& refs);

// The pictures a slot's thumbnail is drawn from: the scene without its dialogue box, HUD or menus.
struct SaveElements {
    Image* background;
    GameObject* character;
    Image* cg;
};
std::vector<CaptureLayer> MomentLayers(const SaveElements& elements);
// The thumbnail's pixels of the scene as it stands, and their stored text.
SmallPicture DrawMoment(const SaveElements& elements);
std::string CaptureMoment(const SaveElements& elements);
void WireSaves(GameSceneRefs& refs, const SaveElements& elements);

}  // namespace Cubiclove
