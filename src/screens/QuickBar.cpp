// The quick bar's row, its visibility and what each button does.
#include "screens/QuickBar.hpp"

#include <array>
#include <functional>
#include <string>

#include "menu/MenuPanel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "save/SaveManager.hpp"
#include "screens/AutoAdvance.hpp"
#include "screens/ComfortLook.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/LineRollback.hpp"
#include "screens/NoticeBanner.hpp"
#include "screens/Panels.hpp"
#include "screens/PictureHold.hpp"
#include "screens/SettingsPanel.hpp"
#include "screens/UiKit.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {
namespace {

namespace L = ComfortLook;

// Build lays out the buttons and ties each to a method of the component; LateUpdate then keeps the
// bar's visibility and the colours of its three toggles in step with the game. The actions keep no
// state here: each passes the request to the single instance that handles it and does nothing when
// there is none. The toggle colours are read back from AutoAdvance every frame, so they are right
// even when something other than these buttons changed the mode. Results of the quick slot are
// told through the notice banner.
void Tell(const std::string& text) {
    if (auto* notice = NoticeBanner::Instance()) notice->Tell(text);
}

}  // namespace

QuickBar& QuickBar::Build(GameObject& canvas, GameObject& host) {
    constexpr int Count = 8;
    // Rounds up, so a part-filled last row still counts: with 4 columns (8 + 3) / 4 = 2 rows, with
    // 3 columns (8 + 2) / 3 = 3.
    constexpr int Rows = (Count + L::QuickColumns - 1) / L::QuickColumns;
    // There is one gap fewer than there are columns, and likewise for the rows in the height.
    const float width = L::QuickColumns * L::QuickButtonWidth + (L::QuickColumns - 1) * L::QuickButtonGap;
    const float height = Rows * L::QuickButtonHeight + (Rows - 1) * L::QuickButtonGap;
    GameObject& bar =
        UiKit::Place(canvas, "QuickBar", {0.5f, 0}, {0.5f, 0}, {0, L::QuickBarBottom}, {width, height});
    QuickBar& quick = host.AddComponent<QuickBar>();
    quick.bar = &bar;
    // The buttons' callbacks keep this pointer, so the component must exist for as long as a
    // button can be pressed.
    QuickBar* self = &quick;
    const std::array<std::pair<const char*, std::function<void()>>, Count> buttons{{
        {"뒤로", [self] { self->Back(); }},
        {"기록", [self] { self->History(); }},
        {"자동", [self] { self->ToggleAuto(); }},
        {"스킵", [self] { self->ToggleSkip(); }},
        {"다음 선택지", [self] { self->SkipToChoice(); }},
        {"퀵저장", [self] { self->QuickSave(); }},
        {"퀵로드", [self] { self->QuickLoad(); }},
        {"설정", [self] { self->Settings(); }},
    }};
    for (int i = 0; i < Count; ++i) {
        // The reading buttons on the upper row, nearest the box; the slots and the settings below.
        const float x = static_cast<float>(i % L::QuickColumns) * (L::QuickButtonWidth + L::QuickButtonGap);
        // Rows are counted downward from the bar's top left corner, hence the minus on y below.
        // With 4 columns, button 5 lands in column 1 of row 1.
        const float y = static_cast<float>(i / L::QuickColumns) * (L::QuickButtonHeight + L::QuickButtonGap);
        GameObject& o = UiKit::Place(bar, buttons[static_cast<std::size_t>(i)].first, {0, 1}, {0, 1}, {x, -y},
                                     {L::QuickButtonWidth, L::QuickButtonHeight});
        UiKit::LabelButton(o, buttons[static_cast<std::size_t>(i)].first, L::QuickTextSize, L::QuickFill,
                           L::QuickText, buttons[static_cast<std::size_t>(i)].second);
        // These indices follow the order of the list above: 2 is auto, 3 is skip, 4 is the next
        // choice. Moving an entry means changing them too, or the wrong button lights up.
        if (i == 2) quick.autoFill = o.GetComponent<Image>();
        if (i == 3) quick.skipFill = o.GetComponent<Image>();
        if (i == 4) quick.toChoiceFill = o.GetComponent<Image>();
    }
    // Hidden until LateUpdate first finds the bar wanted.
    bar.SetActive(false);
    return quick;
}

void QuickBar::Awake() {
    if (!ClaimInstance()) GetScene().Destroy(*this);
}

void QuickBar::OnDestroy() {
    ReleaseInstance();
}

bool QuickBar::Wanted() {
    const DialogueManager* dm = DialogueManager::Instance();
    if (!dm || !dm->CurrentNode()) return false;
    if (const MenuPanel* menu = MenuPanel::Instance(); menu && menu->IsOpen()) return false;
    if (AnyPanelOpen()) return false;
    // Without this check LateUpdate would switch the bar on again while a held press is still
    // hiding the screen.
    const PictureHold* hold = PictureHold::Instance();
    return !(hold && hold->Hiding());
}

// After every update of the frame, so the bar matches what the frame left open.
void QuickBar::LateUpdate() {
    if (!bar) return;
    const bool wanted = Wanted();
    if (bar->ActiveSelf() != wanted) bar->SetActive(wanted);
    const AutoAdvance* pace = AutoAdvance::Instance();
    // With no AutoAdvance the toggles show as off.
    if (autoFill) autoFill->SetColour(pace && pace->AutoOn() ? L::QuickOnFill : L::QuickFill);
    // Skipping to the next choice takes precedence over plain skip, so the two buttons are never
    // lit together.
    const bool toChoice = pace && pace->SkipToChoiceOn();
    if (skipFill) skipFill->SetColour(pace && pace->SkipOn() && !toChoice ? L::QuickOnFill : L::QuickFill);
    if (toChoiceFill) toChoiceFill->SetColour(toChoice ? L::QuickOnFill : L::QuickFill);
}

void QuickBar::Back() {
    if (auto* rollback = LineRollback::Current()) rollback->StepBack(1);
}

void QuickBar::History() {
    if (auto* history = HistoryPanel::Instance()) history->Open();
}

void QuickBar::ToggleAuto() {
    if (auto* pace = AutoAdvance::Instance()) pace->SetAuto(!pace->AutoOn());
}

void QuickBar::ToggleSkip() {
    if (auto* pace = AutoAdvance::Instance()) pace->SetSkip(!pace->SkipOn());
}

void QuickBar::SkipToChoice() {
    if (auto* pace = AutoAdvance::Instance()) pace->SetSkipToChoice(!pace->SkipToChoiceOn());
}

void QuickBar::QuickSave() {
    auto* saves = SaveManager::Instance();
    if (!saves) return;
    // Told once the save is durable; the frame that makes it does not wait for the device.
    saves->QuickSaveInBackground([saves](bool ok) {
        if (ok)
            Tell("퀵저장했습니다");
        else
            Tell("퀵저장하지 못했습니다 — " + saves->LastFailure());
    });
}

void QuickBar::QuickLoad() {
    auto* saves = SaveManager::Instance();
    if (!saves) return;
    // Asked first, so that an empty slot gets its own message and is not reported as a failed
    // load.
    if (!SaveManager::QuickSaveExists()) return Tell("퀵저장이 없습니다");
    // Unlike the quick save, the load gives its result at once, so the notice follows directly.
    if (saves->QuickLoad())
        Tell("퀵저장을 불러왔습니다");
    else
        Tell("퀵저장을 불러오지 못했습니다 — " + saves->LastFailure());
}

void QuickBar::Settings() {
    if (auto* settings = SettingsPanel::Instance()) settings->Open();
}

}  // namespace Cubiclove
