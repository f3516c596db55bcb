// The title screen's own buttons and when they show.
#include "screens/TitleButtons.hpp"
#include "screens/TitleScreen.hpp"

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "screens/AlbumPanel.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/Panels.hpp"
#include "screens/ScaledLabels.hpp"
#include "screens/SettingsPanel.hpp"
#include "screens/UiKit.hpp"

namespace Cubiclove {

TitleButtons& TitleButtons::Build(GameObject& canvas, GameObject& host) {
    namespace L = ComfortLook;
    GameObject& row = UiKit::Place(canvas, "TitleButtons", {0.5f, 0}, {0.5f, 0}, {0, Look::SafeInset + 8},
                                   {760, Look::MinTarget});
    GameObject& album = UiKit::Place(row, "Album", {0, 0.5f}, {0, 0.5f}, {0, 0}, {360, Look::MinTarget});
    UiKit::LabelButton(album, "앨범", 44, L::ButtonFill, L::PanelText, [] {
        if (auto* panel = AlbumPanel::Instance()) panel->Open();
    });
    GameObject& settings =
        UiKit::Place(row, "Settings", {1, 0.5f}, {1, 0.5f}, {0, 0}, {360, Look::MinTarget});
    UiKit::LabelButton(settings, "설정", 44, L::ButtonFill, L::PanelText, [] {
        if (auto* panel = SettingsPanel::Instance()) panel->Open();
    });
    row.SetActive(false);
    TitleButtons& buttons = host.AddComponent<TitleButtons>();
    buttons.row = &row;
    buttons.labels.Add(*album.Child(0).GetComponent<Text>());
    buttons.labels.Add(*settings.Child(0).GetComponent<Text>());
    return buttons;
}

void TitleButtons::Awake() {
    if (!ClaimInstance()) GetScene().Destroy(*this);
}

void TitleButtons::OnDestroy() {
    ReleaseInstance();
}

bool TitleButtons::TitleShowing() {
    const MenuPanel* menu = MenuPanel::Instance();
    return menu && menu->IsOpen() && menu->Title() == TitleMenuTitle;
}

// The menu moves itself to the top whenever it shows; the row follows it there.
void TitleButtons::LateUpdate() {
    if (!row) return;
    const bool wanted = (TitleShowing() || TitleScreen::StandsWithoutMenu()) && !AnyPanelOpen();
    if (row->ActiveSelf() != wanted) row->SetActive(wanted);
    // The labels read at the player's text size.
    if (const float scale = TextScaleNow(); wanted && scale != scaledAt) {
        labels.Apply(scale);
        scaledAt = scale;
    }
    GameObject* parent = row->Parent();
    if (!wanted || !parent) return;
    const MenuPanel* menu = MenuPanel::Instance();
    // With no menu over the title, the row stands over the title's art, which lies above the story.
    if (!TitleShowing()) {
        if (&parent->Child(parent->ChildCount() - 1) != row) row->SetAsLastSibling();
        return;
    }
    for (std::size_t i = parent->ChildCount(); i-- > 0;) {
        GameObject& child = parent->Child(i);
        if (&child == row) return;
        if (menu && &child == menu->root) {
            row->SetAsLastSibling();
            return;
        }
    }
}

}  // namespace Cubiclove
