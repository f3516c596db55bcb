// Money and owned items: salary, purchases, gifts with the favourite rule, the HUD text and the save blob.
#include "state/InventoryManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"
#include "state/AffinityManager.hpp"

namespace Cubiclove {
namespace {

// Money after a change: never below 0, and held within int32 at the top.
std::int32_t MoneyAfter(std::int32_t money, std::int64_t change) {
    // The sum is made in 64 bits so it cannot overflow before the clamp: 2147483000 + 1000 becomes
    // 2147483647, and 1000 - 1500 becomes 0.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{money} + change, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

const std::vector<GiftItem>& InventoryManager::AllItems() {
    // Rows are filled by position in the order of GiftItem's fields, so the two numbers after the
    // price are the gains for 세라 and then 초아. Swapping those fields in the struct would still
    // compile and silently swap the gains. The vector is built on the first call and stays
    // unchanged, which keeps the pointers from Find valid.
    static const std::vector<GiftItem> catalog = {
        {"coffee", "캔커피", 1500, 1, 2, "", false},
        {"macaron", "마카롱 세트", 12000, 2, 5, "", false},
        {"handcream", "핸드크림", 25000, 4, 3, "", false},
        {"lipstick", "립스틱", 48000, 7, 4, "", false},
        {"perfume", "향수", 120000, 12, 6, AffinityManager::SERA, false},
        {"keyring", "인형 키링", 18000, 1, 9, AffinityManager::CHOA, false},
        {"cake", "생일 케이크", 35000, 5, 5, "", false},
        {"ring", "커플링", 450000, 20, 20, "", true},
        {"hangover", "숙취해소제", 8000, 0, 0, "", false},
        {"umbrella", "우산", 15000, 0, 0, "", false},
    };
    return catalog;
}

const GiftItem* InventoryManager::Find(const std::string& id) {
    for (const GiftItem& item : AllItems())
        if (item.id == id) return &item;
    return nullptr;
}

void InventoryManager::Awake() {
    if (!ClaimOrStepAside("InventoryManager")) return;
    // Reached only by the component that claimed the instance; it turns startMoney into actual
    // money.
    ResetAll();
}

void InventoryManager::OnDestroy() {
    ReleaseInstance();
}

void InventoryManager::ResetAll() {
    money = startMoney;
    owned.Clear();
    OnChanged.Raise();
}

// A negative amount takes money away; a cost above the balance is not refused but leaves 0.
void InventoryManager::AddMoney(int amount) {
    money = MoneyAfter(money, amount);
    OnChanged.Raise();
}

void InventoryManager::PayDay() {
    money = MoneyAfter(money, weeklySalary);
    OnChanged.Raise();
}

int InventoryManager::CountOf(const std::string& id) const {
    const std::int32_t* count = owned.Find(id);
    return count ? *count : 0;
}

std::vector<std::pair<std::string, int>> InventoryManager::Items() const {
    std::vector<std::pair<std::string, int>> items;
    items.reserve(owned.Size());
    for (const auto& entry : owned) items.emplace_back(entry.key, entry.value);
    return items;
}

bool InventoryManager::CanBuy(const std::string& id) const {
    const GiftItem* item = Find(id);
    if (!item) return false;
    if (item->engagementOnly) {
        const AffinityManager* affinity = AffinityManager::Instance();
        if (!affinity) return false;
        // One engaged heroine is enough: 세라 in Engaged and 초아 in Colleague pass. The comparison
        // relies on Stage's values rising with the relationship, so Married passes too.
        if (affinity->GetStage(AffinityManager::SERA) < Stage::Engaged &&
            affinity->GetStage(AffinityManager::CHOA) < Stage::Engaged)
            return false;
    }
    return money >= item->price;
}

bool InventoryManager::Buy(const std::string& id) {
    if (!CanBuy(id)) {
        LogInfo("[상점] 구매 불가: " + id);
        return false;
    }
    // CanBuy has already found this row, so Find cannot return null here. It has also checked the
    // price against the balance, so the clamp at 0 does not come into play.
    const GiftItem& item = *Find(id);
    money = MoneyAfter(money, -std::int64_t{item.price});
    // The count stops at the int32 maximum instead of wrapping to a negative number, which would
    // read as not owned.
    owned.Set(id, static_cast<std::int32_t>(std::min<std::int64_t>(
                      std::int64_t{CountOf(id)} + 1, std::numeric_limits<std::int32_t>::max())));
    LogInfo(fmt::format("[상점] {0} 구매 (-{1}원) 잔액 {2}원", item.displayName, FormatN0(item.price),
                        FormatN0(money)));
    // Raised once, after both money and count have changed, so listeners do not see a purchase
    // half done.
    OnChanged.Raise();
    return true;
}

int InventoryManager::Give(const std::string& itemId, const std::string& heroineId) {
    // An owned id without a catalogue row (only a hand-made save has one) is refused like one not owned.
    const GiftItem* item = Find(itemId);
    if (CountOf(itemId) <= 0 || !item) {
        LogInfo("[선물] 미보유: " + itemId);
        return -1;
    }
    // A gift for nobody would only throw the item away.
    if (heroineId.empty()) {
        LogInfo("[선물] 받을 사람이 없음: " + itemId);
        return -1;
    }
    // Giving the last unit leaves an entry with count 0, since the map cannot remove single keys.
    // The item keeps its place in Items, and CountOf reads 0 as for an item never owned.
    owned.Set(itemId, CountOf(itemId) - 1);

    const int base = heroineId == AffinityManager::SERA ? item->seraDelta : item->choaDelta;
    int gain = base;
    const char* suffix = "";
    // The favourite heroine gets her plain gain and only the log line differs; the rule cuts the
    // gain for others. Perfume gives 세라 12, but 초아 6 / 2 = 3. The keyring gives 세라 1 / 2 = 0,
    // raised to 1. Items without a favourite skip this, so an umbrella keeps its gain of 0.
    if (!item->favoriteOf.empty()) {
        if (item->favoriteOf == heroineId)
            suffix = " (취향 저격)";
        else
            gain = std::max(base / 2, 1);  // another heroine's favourite: half, at least 1
    }
    if (AffinityManager* affinity = AffinityManager::Instance()) affinity->AddAffinity(heroineId, gain);
    LogInfo(fmt::format("[선물] {0}에게 {1} → +{2}{3}", heroineId, item->displayName, gain, suffix));
    OnChanged.Raise();
    return gain;
}

std::string InventoryManager::HudText() const {
    return "₩ " + FormatN0(money);
}

InventoryManager::SaveBlob InventoryManager::Capture() const {
    SaveBlob blob;
    blob.money = money;
    blob.items.reserve(owned.Size());
    for (const auto& entry : owned) blob.items.push_back(Entry{entry.key, entry.value});
    return blob;
}

void InventoryManager::Restore(const SaveBlob& blob) {
    money = blob.money;
    // Cleared first so that the blob's order becomes the map's order; entries with count 0 come
    // back too, unlike after a trip through Serialize.
    owned.Clear();
    for (const Entry& entry : blob.items) owned.Set(entry.id, entry.count);
    OnChanged.Raise();
}

std::string InventoryManager::Serialize(const SaveBlob& blob) {
    // Filters into a copy because the caller's blob is const. With coffee at 0 and ring at 1 only
    // the ring is written, so coffee loses its place in Items after a load.
    SaveBlob kept;
    kept.money = blob.money;
    for (const Entry& entry : blob.items)
        if (entry.count > 0) kept.items.push_back(entry);
    return WriteRecord(kept);
}

std::string InventoryManager::Serialize() const {
    return Serialize(Capture());
}

void InventoryManager::Deserialize(const std::string& json) {
    // An empty string means nothing to load: the state stays and OnChanged is not raised.
    if (json.empty()) return;
    // Read whole before anything changes, so a damaged blob leaves money and items as they were.
    const std::optional<SaveBlob> blob = ReadRecord<SaveBlob>(json);
    if (!blob) {
        LogWarning("[소지품] 세이브 데이터를 읽을 수 없어 무시한다");
        return;
    }
    // Loaded values are taken as stored, without clamping.
    money = blob->money;
    owned.Clear();
    int skipped = 0;
    for (const Entry& entry : blob->items) {
        if (entry.id.empty()) {
            ++skipped;
            continue;
        }
        // If an id occurs twice, the later count wins but the item keeps its first position.
        owned.Set(entry.id, entry.count);
    }
    if (skipped > 0) LogWarning(fmt::format("[소지품] id가 없는 항목 {0}개를 건너뛴다", skipped));
    OnChanged.Raise();
}

}  // namespace Cubiclove
