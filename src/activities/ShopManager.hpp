// The shop, the gift list and the choice of who receives a gift, all on the shared menu panel.
#pragma once

#include <functional>
#include <string>

#include "menu/MenuView.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"

namespace Cubiclove {

class ShopManager : public Component, public SingleInstance<ShopManager> {
public:
    // Each menu is rebuilt from the inventory every time it opens. onBack is what "돌아가기" does; it is
    // carried unchanged through every reopen.
    // backTo names the menu onBack returns to (kind and day), so the menu can be opened again.
    void ShowShop(std::function<void()> onBack, MenuView backTo = {});
    void ShowGift(std::function<void()> onBack, MenuView backTo = {});
    void ShowTarget(const std::string& itemId, std::function<void()> onBack, MenuView backTo = {}) {
        ChooseTarget(itemId, std::move(onBack), std::move(backTo));
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ChooseTarget(const std::string& itemId, std::function<void()> onBack, MenuView backTo);
};

}  // namespace Cubiclove
