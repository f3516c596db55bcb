// The title screen: key art of the two heroines in the office and the game's name, behind the title menu.
//
// Shown by the title menu, it covers the story's dialogue box, HUD and bars, lets the menu stand lower on
// the art and dims it less; it goes away by itself once a story starts or resumes (even when the story
// opens a menu of its own at once). When its menu closes with no story begun (a load that failed), the
// art stays with the title's own buttons and a 메뉴 button of its own, which opens the system menu.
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
    // "새 버전이 있습니다": shown on the title while a newer build waits for the next start.
    GameObject* versionNote = nullptr;
    // Where the menu's card stands while the title shows (canvas y).
    float menuAreaBottom = 0;
    float menuAreaTop = 1920;
    // How far down a menu opened from the title menu (the load menu, the settings' confirmations) may reach
    // before it scrolls: the title's own row of buttons is put away under it.
    float menuOverflowBottom = 0;

    // Shown while the title stands without a menu; its click is wired by the scene.
    GameObject* menuButton = nullptr;

    void Show();
    bool Showing() const;
    // The title screen in view with no menu over it, in any scene of this thread.
    static bool StandsWithoutMenu();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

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
