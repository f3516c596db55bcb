// The title screen: key art of the two heroines in the office and the game's name, behind the title menu.
//
// Shown by the title menu, it covers the story's dialogue box, HUD and bars, lets the menu stand lower on
// the art and dims it less; it goes away by itself once a story starts or resumes (even when the story
// opens a menu of its own at once), or once no menu is open.
#pragma once

#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/ui/Vector.hpp"

namespace Cubiclove {

class GameObject;
class DialogueManager;
class Image;
class MenuPanel;

class TitleScreen : public Component {
public:
    GameObject* root = nullptr;
    MenuPanel* menu = nullptr;
    DialogueManager* dialogue = nullptr;
    // The menu's dimmer, lighter over the art.
    Image* menuDimmer = nullptr;
    Color dimmerOverArt{0, 0, 0, 0.2f};
    // The menu's card, lighter over the art.
    Image* menuCard = nullptr;
    Color cardOverArt{0.1f, 0.11f, 0.18f, 0.8f};
    // Where the menu's card stands while the title shows (canvas y).
    float menuAreaBottom = 0;
    float menuAreaTop = 1920;

    void Show();
    bool Showing() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Hide();

    float savedBottom = 0;
    float savedTop = 1920;
    float savedOverflow = 0;
    Color savedDimmer{};
    Color savedCard{};
    bool showing = false;
    std::uint64_t startsAtShow = 0;
};

}  // namespace Cubiclove
