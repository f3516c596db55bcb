// The shop, gift and recipient menus: labels from the catalogue and the inventory, rebuilt on every opening.
#include "activities/ShopManager.hpp"

#include <fmt/format.h>

#include <utility>
#include <vector>

#include "menu/MenuPanel.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/scene/Scene.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"

namespace Cubiclove {
namespace {

// Turns the inventory and affinity state into three menus on the shared panel: buying, choosing a
// gift and choosing who receives it. A purchase reopens the shop, and the recipient menu leads
// back to the gift list whether or not a gift was given. The back action and the view it returns
// to travel through every action, because this code keeps no state of its own between menus. Each
// menu is shown with a view describing it, which takes its day from the menu behind it: a shop
// opened from night 5 has day 5 and Night as its way back.
MenuView ViewOf(MenuView::Kind kind, const MenuView& backTo, const std::string& item = {}) {
    MenuView view;
    view.kind = kind;
    view.day = backTo.day;
    view.item = item;
    view.backTo = backTo.kind;
    return view;
}

void ShowMenu(const std::string& title, std::vector<MenuPanel::Option> options, MenuView view) {
    // Without a panel nothing is shown and the options are dropped.
    if (auto* menu = MenuPanel::Instance()) menu->Show(title, std::move(options), std::move(view));
}

// "돌아가기": runs the caller's back action, if there is one.
MenuPanel::Option BackOption(const std::function<void()>& onBack) {
    // The callback is copied into the option, since the menu outlives this call.
    return MenuPanel::Option("돌아가기", [onBack] {
        if (onBack) onBack();
    });
}

}  // namespace

void ShopManager::Awake() {
    if (!ClaimOrStepAside("ShopManager")) return;
}

void ShopManager::OnDestroy() {
    ReleaseInstance();
}

// Lists the whole catalogue, with items that can't be bought shown but disabled. Choosing one buys
// it and calls this method again, so the money, counts and labels reflect the purchase. Without an
// inventory only the back option remains and the title has no amount.
void ShopManager::ShowShop(std::function<void()> onBack, MenuView backTo) {
    auto* inventory = InventoryManager::Instance();
    std::vector<MenuPanel::Option> options;
    if (inventory) {
        for (const GiftItem& item : InventoryManager::AllItems()) {
            const bool canBuy = inventory->CanBuy(item.id);
            const int count = inventory->CountOf(item.id);
            std::string label = fmt::format("{0}   ₩{1}", item.displayName, FormatN0(item.price));
            if (count > 0) label += fmt::format("  (보유 {0})", count);
            // The first matching note wins, so the favourite mark appears only on items that can
            // be bought now.
            if (item.engagementOnly && !canBuy)
                label += "  [약혼 단계부터]";
            else if (!canBuy)
                label += "  [소지금 부족]";
            else if (!item.favoriteOf.empty())
                label += "  ♥" + item.favoriteOf + " 취향";
            options.emplace_back(
                std::move(label),
                [this, onBack, backTo, id = item.id] {
                    // A purchase refused since the menu was built changes nothing; the shop reappears.
                    if (auto* inv = InventoryManager::Instance()) inv->Buy(id);
                    ShowShop(onBack, backTo);
                },
                canBuy);
        }
    }
    options.push_back(BackOption(onBack));
    std::string title = "상점    소지금 ";
    if (inventory) title += "₩" + FormatN0(inventory->Money());
    ShowMenu(title, std::move(options), ViewOf(MenuView::Kind::Shop, backTo));
}

void ShopManager::ShowGift(std::function<void()> onBack, MenuView backTo) {
    std::vector<MenuPanel::Option> options;
    if (auto* inventory = InventoryManager::Instance()) {
        for (const GiftItem& item : InventoryManager::AllItems()) {
            const int count = inventory->CountOf(item.id);
            // Only items in hand are listed, so one whose last copy was given away is gone when
            // the list reopens.
            if (count <= 0) continue;
            options.emplace_back(fmt::format("{0}  (보유 {1})", item.displayName, count),
                                 [this, onBack, backTo, id = item.id] { ChooseTarget(id, onBack, backTo); });
        }
    }
    // A disabled line with no action explains the empty list; it also appears when there is no
    // inventory.
    if (options.empty()) options.emplace_back("가진 선물이 없다  [상점에서 먼저 구입]", nullptr, false);
    options.push_back(BackOption(onBack));
    ShowMenu("누구에게 무엇을 줄까", std::move(options), ViewOf(MenuView::Kind::Gift, backTo));
}

// Offers both heroines as recipients, disabling one whose affinity is below 0; at 0, or with no
// state to read, she can be chosen. An unknown item id still opens the menu, with an empty name
// and no favourite mark.
void ShopManager::ChooseTarget(const std::string& itemId, std::function<void()> onBack, MenuView backTo) {
    const GiftItem* item = InventoryManager::Find(itemId);
    auto* affinity = AffinityManager::Instance();
    std::vector<MenuPanel::Option> options;
    for (const std::string id : {AffinityManager::SERA, AffinityManager::CHOA}) {
        const auto* state = affinity ? affinity->State(id) : nullptr;
        const bool refuses = state && state->affinity < 0;
        std::string label = id;
        if (item && item->favoriteOf == id) label += "  ♥ 취향 저격";
        if (refuses) label += "  [받지 않는다]";
        // The item's name is copied into the action, with an empty string for an unknown item, so
        // the log line needs no second lookup.
        options.emplace_back(
            std::move(label),
            [this, onBack, backTo, itemId, id, name = item ? item->displayName : std::string()] {
                auto* inventory = InventoryManager::Instance();
                // The result, -1 without an inventory, goes only to the log; the gift list reopens
                // whatever it is.
                const int result = inventory ? inventory->Give(itemId, id) : -1;
                LogInfo(fmt::format("[선물] {0}에게 {1} → +{2}", id, name, result));
                ShowGift(onBack, backTo);
            },
            !refuses);
    }
    options.emplace_back("그만둔다", [this, onBack, backTo] { ShowGift(onBack, backTo); });
    // The view carries the item id too, as this menu can't be rebuilt from its kind and day alone.
    ShowMenu((item ? item->displayName : std::string()) + "을(를) 누구에게", std::move(options),
             ViewOf(MenuView::Kind::GiftTarget, backTo, itemId));
}

}  // namespace Cubiclove
