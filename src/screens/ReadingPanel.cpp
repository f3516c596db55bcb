// Opening and closing a reading panel.
#include "screens/ReadingPanel.hpp"

#include "platform/Input.hpp"
#include "platform/Platform.hpp"
#include "platform/scene/GameObject.hpp"

namespace Cubiclove {

// Whether a panel is open is kept nowhere but in its root's active state, which Awake, Show and
// Close set; with no root the panel counts as closed and these calls do nothing.
bool ReadingPanel::IsOpen() const {
    return root && root->ActiveSelf();
}

void ReadingPanel::Close() {
    if (root) root->SetActive(false);
}

void ReadingPanel::Show() {
    if (!root) return;
    root->SetAsLastSibling();
    root->SetActive(true);
}

void ReadingPanel::CloseOnEscape() {
    const Input* input = Services().input;
    if (IsOpen() && input && input->GetKeyDown(Key::Escape)) Close();
}

void ReadingPanel::Awake() {
    if (root) root->SetActive(false);
}

}  // namespace Cubiclove
