// Taking a step at each line, choice and activity menu, and going back one; the snapshot carries the
// history's length, so the history follows.
#include "game/Rollback.hpp"

#include "menu/MenuPanel.hpp"
#include "platform/scene/Scene.hpp"
#include "save/ReadLineRecord.hpp"
#include "screens/AutoAdvance.hpp"

namespace Cubiclove {
namespace {

// A menu the story opened (a date, a night, the shop and gifts of a night). The shop and gifts the
// player opens from the system menu are not a step: going back to one would bring back the menu without
// the choices or the line under it.
bool IsActivityMenu(const MenuView& view) {
    using K = MenuView::Kind;
    switch (view.kind) {
        case K::DateHeroine:
        case K::DateLocation:
        case K::Night:
            return true;
        case K::Shop:
        case K::Gift:
        case K::GiftTarget:
            return view.backTo != K::System;
        default:
            return false;
    }
}

}  // namespace

void Rollback::Awake() {
    if (!ClaimInstance()) {
        GetScene().Destroy(*this);
        return;
    }
    Publish();
    if (auto* dm = DialogueManager::Instance()) dm->AddObserver(this);
}

void Rollback::OnDestroy() {
    if (auto* dm = DialogueManager::Instance()) dm->RemoveObserver(this);
    ReleaseInstance();
    Withdraw();
}

void Rollback::OnStoryBegun(bool) {
    if (!restoring) steps.clear();
}

void Rollback::OnLineShown(const DialogueNode&) {
    Record();
}

void Rollback::OnChoicesShown(const DialogueNode&) {
    Record();
}

void Rollback::LateUpdate() {
    const MenuPanel* menu = MenuPanel::Instance();
    if (restoring || !menu || !menu->IsOpen()) return;
    const MenuView view = menu->View();
    if (!IsActivityMenu(view)) return;
    if (!steps.empty() && steps.back().snapshot.menu == view) return;
    Record();
}

// A line is kept as it reads whole: going back to it shows it without typing it again.
void Rollback::Record() {
    if (restoring) return;
    Step step;
    step.snapshot = Capture();
    step.snapshot.line.typedOut = true;
    if (const auto* dm = DialogueManager::Instance()) step.snapshot.line.text = dm->FullText();
    steps.push_back(std::move(step));
    while (steps.size() > MaxSteps + 1) steps.pop_front();
}

bool Rollback::StepBack(std::size_t count) {
    if (count == 0 || steps.size() < count + 1) return false;
    const std::size_t target = steps.size() - 1 - count;
    restoring = true;
    const bool restored = Restore(steps[target].snapshot);
    restoring = false;
    if (!restored) return false;
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(target) + 1, steps.end());
    // Skip stops; auto-forward waits its full delay again on the line gone back to.
    if (auto* pace = AutoAdvance::Instance()) {
        pace->SetSkip(false);
        pace->SetAuto(pace->AutoOn());
    }
    if (auto* record = ReadLineRecord::Instance()) record->CurrentLineWasShown();
    return true;
}

}  // namespace Cubiclove
