// Taking the game's snapshot and putting it back: the state managers first, then the screen, then the runner.
#include "game/GameSnapshot.hpp"

#include <functional>
#include <string_view>

#include "activities/ShopManager.hpp"
#include "game/GameManager.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "presentation/AudioManager.hpp"
#include "presentation/BackgroundManager.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "screens/HistoryPanel.hpp"
#include "state/EndingManager.hpp"

namespace Cubiclove {
namespace {

// FNV-1a over the members in declaration order; only equality relies on it being good, not on its value.
class Hasher {
public:
    void Add(std::string_view text) {
        for (const char c : text) Byte(static_cast<unsigned char>(c));
        Byte(0xFF);
    }
    void Add(std::int64_t value) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
    void Add(bool value) { Byte(value ? 1 : 2); }
    void Add(float value) { Add(static_cast<std::int64_t>(std::hash<float>{}(value))); }
    std::size_t Value() const { return static_cast<std::size_t>(h); }

private:
    void Byte(unsigned char b) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    std::uint64_t h = 0xcbf29ce484222325ull;
};

// The way back of a shop or gift menu that is opened again.
std::function<void()> BackAction(const MenuView& view) {
    const int day = view.day;
    switch (view.backTo) {
        case MenuView::Kind::Night:
            return [day] {
                if (auto* n = NightManager::Instance()) n->Begin(day, n->SleepTarget());
            };
        case MenuView::Kind::System:
            return [] {
                if (auto* d = DialogueManager::Instance())
                    if (auto* g = d->Object().GetComponent<GameManager>()) g->ShowSystemMenu();
            };
        default:
            return {};
    }
}

MenuView BackView(const MenuView& view) {
    return MenuView(view.backTo, view.day);
}

void Reopen(const MenuView& view, GameManager* game) {
    using Kind = MenuView::Kind;
    switch (view.kind) {
        case Kind::None:
        case Kind::Other:
            return;
        case Kind::System:
            if (game) game->ShowSystemMenu();
            return;
        case Kind::DateHeroine:
            if (auto* d = DateManager::Instance()) d->ShowHeroineMenu(view.day);
            return;
        case Kind::DateLocation:
            if (auto* d = DateManager::Instance()) d->ShowLocationMenu(view.day, view.heroine);
            return;
        case Kind::Night:
            if (auto* n = NightManager::Instance()) n->Begin(view.day, "");
            return;
        case Kind::Shop:
            if (auto* s = ShopManager::Instance()) s->ShowShop(BackAction(view), BackView(view));
            return;
        case Kind::Gift:
            if (auto* s = ShopManager::Instance()) s->ShowGift(BackAction(view), BackView(view));
            return;
        case Kind::GiftTarget:
            if (auto* s = ShopManager::Instance()) s->ShowTarget(view.item, BackAction(view), BackView(view));
            return;
    }
}

}  // namespace

bool GameSnapshot::operator==(const GameSnapshot& o) const {
    return storyId == o.storyId && nodeKey == o.nodeKey && dayLabel == o.dayLabel && day == o.day &&
           line == o.line && choicesOffered == o.choicesOffered && affinity == o.affinity &&
           flags == o.flags && inventory == o.inventory && dates == o.dates && night == o.night &&
           finished == o.finished && background == o.background && bgm == o.bgm && character == o.character &&
           emotion == o.emotion && cg == o.cg && outfits == o.outfits && menu == o.menu;
}

std::size_t HashOf(const GameSnapshot& s) {
    Hasher h;
    h.Add(s.storyId);
    h.Add(s.nodeKey);
    h.Add(s.dayLabel);
    h.Add(std::int64_t{s.day});
    h.Add(s.line.text);
    h.Add(s.line.name);
    h.Add(s.line.namePlate);
    h.Add(s.line.typedOut);
    h.Add(s.choicesOffered);
    for (const auto& heroine : s.affinity.list) {
        h.Add(heroine.id);
        h.Add(std::int64_t{heroine.affinity});
        h.Add(std::int64_t{heroine.jealousy});
        h.Add(std::int64_t{heroine.distance});
        h.Add(std::int64_t{heroine.jealousyCap});
    }
    h.Add(s.affinity.frozen);
    h.Add(s.affinity.multiplier);
    for (const auto& flag : s.flags.list) {
        h.Add(flag.key);
        h.Add(std::int64_t{flag.value});
    }
    h.Add(std::int64_t{s.inventory.money});
    for (const auto& item : s.inventory.items) {
        h.Add(item.id);
        h.Add(std::int64_t{item.count});
    }
    for (const auto& date : s.dates.list) {
        h.Add(std::int64_t{date.day});
        h.Add(date.heroine);
        h.Add(date.location);
    }
    h.Add(s.dates.returnNode);
    h.Add(std::int64_t{s.night.contactedOnDay});
    h.Add(std::int64_t{s.night.currentNightDay});
    h.Add(s.night.sleepTarget);
    h.Add(s.finished);
    h.Add(s.background);
    h.Add(s.bgm);
    h.Add(s.character);
    h.Add(s.emotion);
    h.Add(s.cg);
    for (const auto& worn : s.outfits.list) {
        h.Add(worn.id);
        h.Add(worn.outfit);
    }
    h.Add(std::int64_t{static_cast<int>(s.menu.kind)});
    h.Add(std::int64_t{s.menu.day});
    h.Add(s.menu.heroine);
    h.Add(s.menu.item);
    h.Add(std::int64_t{static_cast<int>(s.menu.backTo)});
    return h.Value();
}

GameSnapshot Capture() {
    GameSnapshot s;
    if (const auto* runner = DialogueManager::Instance()) {
        s.story = runner->CurrentStory();
        s.storyId = runner->CurrentStoryId();
        s.nodeKey = runner->CurrentNodeKey();
        s.dayLabel = runner->CurrentDayLabel();
        s.day = runner->CurrentDay();
        s.line = runner->CurrentLine();
        s.choicesOffered = !runner->OfferedChoices().empty();
        s.background = runner->CurrentBackground();
    }
    if (const auto* a = AffinityManager::Instance()) s.affinity = a->Capture();
    if (const auto* f = FlagManager::Instance()) s.flags = f->Capture();
    if (const auto* i = InventoryManager::Instance()) s.inventory = i->Capture();
    if (const auto* d = DateManager::Instance()) s.dates = d->Capture();
    if (const auto* n = NightManager::Instance()) s.night = n->Capture();
    if (const auto* e = EndingManager::Instance()) s.finished = e->Finished();
    if (const auto* a = AudioManager::Instance()) s.bgm = a->CurrentBgm();
    if (const auto* c = CharacterManager::Instance()) {
        s.character = c->CurrentCharacter();
        s.emotion = c->CurrentEmotion();
        s.outfits = c->Outfits();
    }
    if (const auto* cg = CGManager::Instance()) s.cg = cg->VisibleKey();
    if (const auto* m = MenuPanel::Instance()) s.menu = m->View();
    if (const auto* h = HistoryPanel::Instance()) s.historyMark = h->NextSerial();
    return s;
}

bool Restore(const GameSnapshot& s) {
    DialogueManager* runner = DialogueManager::Instance();
    if (!runner) {
        LogError("[복원] DialogueManager 없음");
        return false;
    }
    if (!s.story || !s.story->Find(s.nodeKey)) {
        LogError("[복원] 스냅숏의 노드가 스토리에 없음: " + s.nodeKey);
        return false;
    }
    // State first: the menus opened below build their labels from it.
    if (auto* a = AffinityManager::Instance()) a->Restore(s.affinity);
    if (auto* f = FlagManager::Instance()) f->Restore(s.flags);
    if (auto* i = InventoryManager::Instance()) i->Restore(s.inventory);
    if (auto* d = DateManager::Instance()) d->Restore(s.dates);
    if (auto* n = NightManager::Instance()) n->Restore(s.night);
    if (auto* e = EndingManager::Instance()) e->RestoreFinished(s.finished);

    // A snapshot taken before the story named a place keeps whatever backdrop is in view.
    if (auto* b = BackgroundManager::Instance(); b && !s.background.empty()) b->ShowAtOnce(s.background);
    if (auto* a = AudioManager::Instance()) a->PlayTrack(s.bgm);
    if (auto* c = CharacterManager::Instance()) {
        c->RestoreOutfits(s.outfits);
        c->ShowAtOnce(s.character, s.emotion);
    }
    if (auto* cg = CGManager::Instance()) cg->ShowAtOnce(s.cg);

    MenuPanel* menu = MenuPanel::Instance();
    if (menu && menu->IsOpen()) menu->Hide();
    const bool menuOpen = s.menu.kind != MenuView::Kind::None && s.menu.kind != MenuView::Kind::Other;
    runner->RestoreAt(s.story, s.nodeKey, s.dayLabel, s.day, s.background, s.line,
                      s.choicesOffered && !menuOpen);
    Reopen(s.menu, runner->Object().GetComponent<GameManager>());
    if (auto* h = HistoryPanel::Instance()) h->TruncateTo(s.historyMark);
    return true;
}

SaveManager::SaveData ToSaveData(const GameSnapshot& s) {
    SaveManager::SaveData data;
    data.storyId = s.storyId;
    data.nodeKey = s.nodeKey;
    data.dayLabel = s.dayLabel;
    data.day = s.day;
    data.affinityJson = AffinityManager::Serialize(s.affinity);
    data.inventoryJson = InventoryManager::Serialize(s.inventory);
    data.dateJson = WriteRecord(s.dates);
    data.flagJson = FlagManager::Serialize(s.flags);
    data.nightJson = WriteRecord(s.night);
    // Only a game in which someone is dressed otherwise than by default writes the member.
    if (!s.outfits.list.empty()) data.outfitJson = WriteRecord(s.outfits);
    return data;
}

}  // namespace Cubiclove
