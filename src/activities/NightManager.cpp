// The night menu: one contact a night with its scene, the shop and gift menus, and sleep into the next day.
#include "activities/NightManager.hpp"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "activities/ShopManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"
#include "state/AffinityManager.hpp"
#include "state/StoryControl.hpp"

namespace Cubiclove {
namespace {

// Builds the night menu from the current affinity state and carries out the chosen option. Begin
// records the day and where sleep leads, then gives the panel actions that call Contact, the shop
// menus or Sleep; the shop menus return through Begin, so the labels are worked out afresh. The
// contact day, the night's day and the sleep target are shared by these steps and are also what
// gets saved.
constexpr int ContactAffinity = 3;
constexpr int SeraContactJealousy = 5;  // 초아's jealousy when the player messages 세라
constexpr int ChoaContactDistance = 1;  // 세라's distance when the player messages 초아

}  // namespace

void NightManager::Awake() {
    if (!ClaimOrStepAside("NightManager")) return;
}

void NightManager::OnDestroy() {
    ReleaseInstance();
}

void NightManager::Begin(int day, const std::string& nextNode) {
    if (day != currentNightDay) {
        currentNightDay = day;
        if (!nextNode.empty()) sleepTarget = nextNode;
    } else if (sleepTarget.empty() && !nextNode.empty()) {
        // The same night reopened: the first sleep target of the night wins.
        sleepTarget = nextNode;
    }

    auto* affinity = AffinityManager::Instance();
    std::vector<MenuPanel::Option> options;
    for (const std::string id : {AffinityManager::SERA, AffinityManager::CHOA}) {
        const auto* state = affinity ? affinity->State(id) : nullptr;
        std::string label = id + "에게 연락한다";
        bool open = false;
        // Negative affinity is tested first, so it decides the label even if tonight's contact is
        // already used. Affinity of exactly 0 still allows contact, and so does a missing state.
        if (state && state->affinity < 0)
            label += "  [답이 없다]";
        else if (day != contactedOnDay)
            open = true;
        else
            label += "  [오늘은 이미 했다]";
        options.emplace_back(
            std::move(label), [this, day, id] { Contact(day, id); }, open);
    }
    // The shop and gift menus come back here, to the same night with the sleep target in force then.
    auto back = [this, day] { Begin(day, sleepTarget); };
    const MenuView backTo{MenuView::Kind::Night, day};
    options.emplace_back("주문한다 (상점)", [back, backTo] {
        if (auto* shop = ShopManager::Instance()) shop->ShowShop(back, backTo);
    });
    options.emplace_back("선물을 건넨다", [back, backTo] {
        if (auto* shop = ShopManager::Instance()) shop->ShowGift(back, backTo);
    });
    options.emplace_back("잠든다", [this] { Sleep(); });
    if (auto* menu = MenuPanel::Instance())
        menu->Show(fmt::format("집에 돌아왔다. (DAY {0})", day), std::move(options),
                   {MenuView::Kind::Night, day});
}

// Uses up the night's contact before anything else, so a reopened menu shows both heroines as
// closed. The scene is looked up from specific to general: for 세라 on day 5, "night_sera_d5", then
// "night_sera_msg", and with neither present the menu opens again.
void NightManager::Contact(int day, const std::string& who) {
    contactedOnDay = day;
    const bool sera = who == AffinityManager::SERA;
    if (auto* affinity = AffinityManager::Instance()) {
        affinity->AddAffinity(who, ContactAffinity);
        if (sera)
            affinity->AddJealousy(AffinityManager::CHOA, SeraContactJealousy);
        else
            affinity->AddDistance(AffinityManager::SERA, ChoaContactDistance);
    }
    StoryControl* dialogue = StoryControl::Current();
    if (!dialogue) return;
    const std::string prefix = sera ? "night_sera" : "night_choa";
    std::string key = fmt::format("{0}_d{1}", prefix, day);
    if (!dialogue->HasNode(key)) key = prefix + "_msg";
    if (dialogue->HasNode(key))
        dialogue->GoToNode(key);
    else
        Begin(day, sleepTarget);
}

void NightManager::Sleep() {
    StoryControl* dialogue = StoryControl::Current();
    if (!dialogue) return;
    // When EndDay returns true the method stops here and the sleep target stays as it was.
    if (dialogue->EndDay()) return;
    if (sleepTarget.empty() || !dialogue->HasNode(sleepTarget)) {
        LogWarning("[밤] 다음 날 노드가 없다: " + sleepTarget);
        return;
    }
    // The target is taken out and the field cleared before the jump; clearing afterwards would
    // wipe a target set while the jump runs.
    const std::string target = std::move(sleepTarget);
    sleepTarget.clear();
    dialogue->GoToNode(target);
}

void NightManager::ResetAll() {
    sleepTarget.clear();
    // No night matches -1 as long as days are not negative, so contact is open and the next Begin
    // counts as a new night.
    contactedOnDay = -1;
    currentNightDay = -1;
}

std::string NightManager::Serialize() const {
    return WriteRecord(Capture());
}

void NightManager::Restore(const SaveBlob& blob) {
    contactedOnDay = blob.contactedOnDay;
    currentNightDay = blob.currentNightDay;
    sleepTarget = blob.sleepTarget;
}

void NightManager::Deserialize(const std::string& json) {
    if (json.empty()) return;
    // Parsing goes into a separate value, so unreadable data leaves the current state untouched.
    std::optional<SaveBlob> blob = ReadRecord<SaveBlob>(json);
    if (!blob) {
        LogWarning("[밤] 세이브 데이터를 읽을 수 없어 무시한다");
        return;
    }
    contactedOnDay = blob->contactedOnDay;
    currentNightDay = blob->currentNightDay;
    sleepTarget = std::move(blob->sleepTarget);
}

}  // namespace Cubiclove
