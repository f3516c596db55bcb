// The save and load menus: one row per slot with its label, and a way back.
#include <utility>
#include <vector>

#include "save/SaveManager.hpp"
#include "menu/MenuPanel.hpp"

namespace Cubiclove {

using Option = MenuPanel::Option;

// The automatic slot is never offered for saving; a filled slot is overwritten without a question.
void SaveManager::ShowSaveMenu() {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    for (int slot = 1; slot <= SlotCount; ++slot)
        options.emplace_back(SlotLabel(slot), [this, slot] { Save(slot); });
    options.emplace_back("돌아가기");
    menu->Show("저장할 슬롯을 고르세요", std::move(options));
}

// A damaged slot is labelled so but stays enabled (its key exists); picking it is refused by Load.
void SaveManager::ShowLoadMenu(std::function<void()> onCancel) {
    MenuPanel* menu = MenuPanel::Instance();
    if (!menu) return;
    std::vector<Option> options;
    for (int slot = AutoSlot; slot <= SlotCount; ++slot)
        options.emplace_back(
            SlotLabel(slot), [this, slot] { Load(slot); }, Exists(slot));
    options.emplace_back("돌아가기", [cancel = std::move(onCancel)] {
        if (cancel) cancel();
    });
    menu->Show("불러올 슬롯을 고르세요", std::move(options));
}

}  // namespace Cubiclove
