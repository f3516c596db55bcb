// Money, owned gift items, the fixed gift catalogue, and their save blob.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Notification.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/SingleInstance.hpp"
#include "state/GiftItem.hpp"
#include "state/InsertionOrderedMap.hpp"

namespace Cubiclove {

class InventoryManager : public Component, public SingleInstance<InventoryManager> {
public:
    struct Entry {
        std::string id;
        std::int32_t count = 0;

        template <class V>
        void Fields(V& v) {
            v("id", id);
            v("count", count);
        }
        bool operator==(const Entry&) const = default;
    };

    struct SaveBlob {
        std::int32_t money = 0;
        std::vector<Entry> items;

        template <class V>
        void Fields(V& v) {
            v("money", money);
            v("items", items);
        }
        bool operator==(const SaveBlob&) const = default;
    };

    // The item the final ending looks for.
    static constexpr const char* RingId = "ring";

    // Settings.
    int startMoney = 300000;
    int weeklySalary = 400000;

    // Raised after every change of money or items.
    Notification OnChanged;

    // Money, never below 0 after a change made here.
    int Money() const { return money; }
    // New game: start money, no items.
    void ResetAll();
    void AddMoney(int amount);
    void PayDay();

    // Owned items.
    int CountOf(const std::string& id) const;
    bool Has(const std::string& id) const { return CountOf(id) > 0; }
    // Every item ever owned this run, in the order first owned; counts of 0 included.
    std::vector<std::pair<std::string, int>> Items() const;

    // Shop and gifts.
    bool CanBuy(const std::string& id) const;
    bool Buy(const std::string& id);
    // Hands one owned unit to the heroine; the affinity gain, or -1 when nothing was given.
    int Give(const std::string& itemId, const std::string& heroineId);

    // The money part of the HUD.
    std::string HudText() const;

    // The catalogue: built once, never changed, shared by the whole program.
    static const GiftItem* Find(const std::string& id);
    static const std::vector<GiftItem>& AllItems();

    // Save and load.
    // The whole state as a value (items of count 0 included), and putting such a value back.
    SaveBlob Capture() const;
    void Restore(const SaveBlob& blob);

    // A save blob keeps only the items owned.
    static std::string Serialize(const SaveBlob& blob);
    std::string Serialize() const;
    void Deserialize(const std::string& json);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::int32_t money = 0;
    InsertionOrderedMap<std::int32_t> owned;
};

}  // namespace Cubiclove
