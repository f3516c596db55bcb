// The weekend date: who to meet, where to go, what it costs and gives, and the way back to the story.
#include "activities/DateManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "menu/MenuPanel.hpp"
#include "platform/Format.hpp"
#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"
#include "state/AffinityManager.hpp"
#include "state/InventoryManager.hpp"
#include "state/StoryControl.hpp"

namespace Cubiclove {
namespace {

// What a date costs the heroine who was not picked.
constexpr int SeraDateJealousy = 15;  // 초아's jealousy when the player dates 세라
constexpr int ChoaDateDistance = 1;   // 세라's distance when the player dates 초아
constexpr int AloneJealousy = 8;      // 초아's jealousy when the player rests alone
constexpr int AloneDistance = 1;      // 세라's distance when the player rests alone

// The heroine's stored state, or none without an affinity manager.
const AffinityManager::HeroineState* StateOf(const std::string& id) {
    auto* affinity = AffinityManager::Instance();
    return affinity ? affinity->State(id) : nullptr;
}

void ShowMenu(const std::string& title, std::vector<MenuPanel::Option> options, MenuView view) {
    if (auto* menu = MenuPanel::Instance()) menu->Show(title, std::move(options), std::move(view));
}

}  // namespace

// The ids are part of the story's node keys and of the saved history, so renaming one also affects
// the story and older saves. The table is built once, so pointers from FindLocation stay valid.
const std::vector<DateManager::Location>& DateManager::Locations() {
    static const std::vector<Location> table = {
        {"cafe", "카페", 20000, 5, 4, 0},
        {"cinema", "영화관", 30000, 4, 6, 0},
        {"hangang", "한강", 15000, 6, 5, 0},
        {"park", "놀이공원", 70000, 3, 9, 0},
        {"nightview", "야경 전망대", 50000, 9, 4, 0},
        {"travel", "여행", 300000, 14, 14, 80},
    };
    return table;
}

void DateManager::Awake() {
    if (!ClaimOrStepAside("DateManager")) return;
}

void DateManager::OnDestroy() {
    ReleaseInstance();
}

// Looks the day up in a fixed list instead of working it out from a seven-day cycle.
bool DateManager::IsWeekend(int day) {
    return std::find(WeekendDays.begin(), WeekendDays.end(), day) != WeekendDays.end();
}

// Returns null for an unknown id, which Settle treats as no date at all.
const DateManager::Location* DateManager::FindLocation(const std::string& id) {
    for (const Location& location : Locations())
        if (location.id == id) return &location;
    return nullptr;
}

// The history gains an entry only when Settle completes a date with a heroine, so resting alone
// does not mark the day as used.
bool DateManager::AlreadyDated(int day) const {
    return std::any_of(history.begin(), history.end(), [day](const DateRecord& r) { return r.day == day; });
}

int DateManager::DateCountWith(const std::string& heroine) const {
    return static_cast<int>(std::count_if(history.begin(), history.end(),
                                          [&](const DateRecord& r) { return r.heroine == heroine; }));
}

void DateManager::Begin(int day, const std::string& afterDate) {
    // An empty key keeps the return node already set. Backing out of the location menu calls Begin
    // with an empty key and relies on this.
    if (!afterDate.empty()) returnNode = afterDate;
    if (AlreadyDated(day)) {
        LogInfo(fmt::format("[데이트] DAY {0}는 이미 다녀왔다", day));
        Continue("");
        return;
    }
    ShowHeroineMenu(day);
}

void DateManager::ShowHeroineMenu(int day) {
    std::vector<MenuPanel::Option> options;
    for (const std::string id : {AffinityManager::SERA, AffinityManager::CHOA}) {
        const auto* state = StateOf(id);
        // Below zero the heroine is still listed, but her entry is disabled. Without an affinity
        // manager there is no state and nobody counts as hostile.
        const bool hostile = state && state->affinity < 0;
        std::string label = hostile ? id + "에게 연락한다  [읽고 답이 없다]" : id + "와(과) 만난다";
        // The day and id are captured by value, because the choice is made after this function and
        // its loop variables are gone.
        options.emplace_back(
            std::move(label), [this, day, id] { ChooseLocation(day, id); }, !hostile);
    }
    options.emplace_back("혼자 쉰다", [this, day] { Settle(day, "", ""); });
    ShowMenu("주말이다. 누구를 만날까?", std::move(options), {MenuView::Kind::DateHeroine, day});
}

// Lists every location and disables those out of reach, with the reason in the label. A missing
// inventory counts as no money and a missing state as affinity 0, so the menu still opens.
void DateManager::ChooseLocation(int day, const std::string& heroine) {
    const auto* inventory = InventoryManager::Instance();
    const int money = inventory ? inventory->Money() : 0;
    const auto* state = StateOf(heroine);
    const int affinity = state ? state->affinity : 0;

    std::vector<MenuPanel::Option> options;
    for (const Location& location : Locations()) {
        std::string label = fmt::format("{0}  (₩{1})", location.displayName, FormatN0(location.cost));
        // A requirement of 0 means none. With affinity 60 the trip that needs 80 is locked, and
        // its label names the affinity even if the money is short as well.
        const bool locked = location.requiredAffinity != 0 && affinity < location.requiredAffinity;
        if (locked)
            label += fmt::format("  [호감도 {0} 필요]", location.requiredAffinity);
        else if (money < location.cost)
            label += "  [소지금 부족]";
        const bool affordable = !locked && money >= location.cost;
        options.emplace_back(
            std::move(label), [this, day, heroine, id = location.id] { Settle(day, heroine, id); },
            affordable);
    }
    options.emplace_back("역시 그만둔다", [this, day] { Begin(day, ""); });
    ShowMenu(heroine + "와(과) 어디로 갈까?", std::move(options),
             {MenuView::Kind::DateLocation, day, heroine});
}

// Applies the outcome and moves the story on. An empty heroine means resting alone, which costs no
// money but raises one heroine's jealousy and the other's distance. Neither money nor affinity is
// tested again here: the location menu has done that by disabling entries.
void DateManager::Settle(int day, const std::string& heroine, const std::string& locationId) {
    auto* affinity = AffinityManager::Instance();
    if (heroine.empty()) {
        if (affinity) {
            affinity->AddJealousy(AffinityManager::CHOA, AloneJealousy);
            affinity->AddDistance(AffinityManager::SERA, AloneDistance);
        }
        LogInfo("[데이트] 혼자 보냄");
        Continue(AloneNode);
        return;
    }

    const Location* location = FindLocation(locationId);
    // Left before anything is charged or recorded, so an unknown location changes no values.
    if (!location) {
        Continue("");
        return;
    }
    if (auto* inventory = InventoryManager::Instance()) inventory->AddMoney(-location->cost);

    // Any heroine other than SERA is handled as the second one, for the delta, the side effect and
    // the node key alike; a third would need her own branch in each.
    const bool sera = heroine == AffinityManager::SERA;
    const int delta = sera ? location->seraDelta : location->choaDelta;
    if (affinity) {
        affinity->AddAffinity(heroine, delta);
        if (sera)
            affinity->AddJealousy(AffinityManager::CHOA, SeraDateJealousy);
        else
            affinity->AddDistance(AffinityManager::SERA, ChoaDateDistance);
    }
    history.push_back(DateRecord{day, heroine, locationId});
    LogInfo(fmt::format("[데이트] DAY {0} {1} / {2} → 호감도 +{3}, -{4}원", day, heroine,
                        location->displayName, delta, FormatN0(location->cost)));
    // The story needs one node for each pair, such as "date_sera_cafe"; where it is missing,
    // Continue takes the fallback.
    Continue(std::string("date_") + (sera ? "sera" : "choa") + "_" + locationId);
}

// Tries the given node, then FallbackNode, and at last steps past the hook on the current node, so
// the story moves on even when it has neither. An empty key asks for the fallback directly.
void DateManager::Continue(const std::string& nodeKey) {
    StoryControl* dialogue = StoryControl::Current();
    if (!dialogue) return;
    if (nodeKey.empty() || !dialogue->HasNode(nodeKey)) {
        if (dialogue->HasNode(FallbackNode)) {
            dialogue->GoToNode(FallbackNode);
            return;
        }
        LogWarning("[데이트] 노드 없음: " + nodeKey + " — 현재 노드의 next로 진행");
        dialogue->AdvancePastHook();
        return;
    }
    dialogue->GoToNode(nodeKey);
}

void DateManager::EndDate() {
    StoryControl* dialogue = StoryControl::Current();
    if (!dialogue) return;
    const std::string target = std::move(returnNode);
    // A moved-from string has no guaranteed content, so it is cleared by hand. This comes before
    // the jump, so a return node set during the jump would not be wiped.
    returnNode.clear();
    if (!target.empty() && dialogue->HasNode(target)) {
        dialogue->GoToNode(target);
        return;
    }
    LogWarning("[데이트] 복귀 노드가 없다: " + target);
    dialogue->AdvancePastHook();
}

std::string DateManager::Serialize() const {
    return WriteRecord(Capture());
}

// Takes a record that is already read and replaces both fields without any parsing; Deserialize
// does the same from text.
void DateManager::Restore(const SaveBlob& blob) {
    history = blob.list;
    returnNode = blob.returnNode;
}

void DateManager::Deserialize(const std::string& json) {
    // Empty text leaves the current history in place; clearing it takes ResetAll.
    if (json.empty()) return;
    // Read whole before anything changes, so a damaged blob leaves the history as it was.
    std::optional<SaveBlob> blob = ReadRecord<SaveBlob>(json);
    if (!blob) {
        LogWarning("[데이트] 세이브 데이터를 읽을 수 없어 무시한다");
        return;
    }
    history.clear();
    history.insert(history.end(), blob->list.begin(), blob->list.end());
    returnNode = std::move(blob->returnNode);
}

void DateManager::ResetAll() {
    history.clear();
    returnNode.clear();
}

}  // namespace Cubiclove
