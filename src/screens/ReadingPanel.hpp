// The common ground of the reading panels: a root over the whole screen that is active while open, drawn
// above the menu, closed by its own button or by Escape.
#pragma once

#include "platform/scene/Component.hpp"

namespace Cubiclove {

class GameObject;

class ReadingPanel : public Component {
public:
    // The panel's whole screen; wired when the panel is built.
    GameObject* root = nullptr;

    bool IsOpen() const;
    void Close();

protected:
    // Activates the root and draws it above everything built before it, the open menu included.
    void Show();
    // Escape closes the panel; called from LateUpdate, after the game's input has seen the panel open.
    void CloseOnEscape();
    void Awake() override;
};

}  // namespace Cubiclove
