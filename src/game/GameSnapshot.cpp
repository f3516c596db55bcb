// Taking the game's snapshot and putting it back: the state managers first, then the screen, then the runner.
#include "game/GameSnapshot.hpp"

#include <functional>
#include <string_view>
#include <type_traits>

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

// FNV-1a over the members in the compared order; only equality relies on it being good, not on its value.
class Hasher {
public:
    // The order of the branches matters: strings also have begin and size, and bool is also an
    // integral type, so each must be caught before the more general case. Lists, optionals and
    // records call Add again for what they hold, so nested values need no code of their own.
    template <class T>
    void Add(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            for (const char c : std::string_view(value)) Byte(static_cast<unsigned char>(c));
            // An end mark, so that "ab" followed by "c" feeds other bytes than "a" followed by
            // "bc". UTF-8 text never contains 0xFF.
            Byte(0xFF);
        } else if constexpr (std::is_same_v<T, bool>) {
            Byte(value ? 1 : 2);
        } else if constexpr (std::is_enum_v<T>) {
            Int(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            Int(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            // std::hash gives equal results for equal values, including 0.0 and -0.0, whose bits
            // differ. Hashing the raw bits would let two equal snapshots get different hashes.
            Int(static_cast<std::int64_t>(std::hash<T>{}(value)));
        } else if constexpr (requires {
                                 value.begin();
                                 value.size();
                             }) {
            // The length goes first to keep neighbouring lists apart: {1} then {2, 3} must not
            // read like {1, 2} then {3}.
            Int(static_cast<std::int64_t>(value.size()));
            for (const auto& each : value) Add(each);
        } else if constexpr (requires { value.has_value(); }) {
            Add(value.has_value());
            if (value) Add(*value);
        } else {
            // A record: its members as the record lists them. Fields only reads through the visitor.
            auto member = [&](const char*, const auto& field) { Add(field); };
            const_cast<T&>(value).Fields(member);
        }
    }
    std::size_t Value() const { return static_cast<std::size_t>(h); }

private:
    // Feeds eight bytes, lowest first, whatever the width of the member or the byte order of the
    // machine: 258 gives 2, 1 and six zeros. The unsigned cast makes the shift bring in zeros for
    // negative values.
    void Int(std::int64_t value) {
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<unsigned char>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
    // FNV-1a needs the xor before the multiplication; the product wraps modulo 2^64, which is well
    // defined for unsigned values.
    void Byte(unsigned char b) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    std::uint64_t h = 0xcbf29ce484222325ull;
};

// The way back of a shop or gift menu that is opened again.
std::function<void()> BackAction(const MenuView& view) {
    // Copied out because the action runs when the player picks the way back, by which time view
    // may be gone. The managers are likewise looked up at that moment.
    const int day = view.day;
    switch (view.backTo) {
        case MenuView::Kind::Night:
            return [day] {
                if (auto* n = NightManager::Instance()) n->Begin(day, n->SleepTarget());
            };
        case MenuView::Kind::System:
            return [] {
                // The GameManager is found as a component of the runner's own object, so the two
                // must stay on the same object.
                if (auto* d = DialogueManager::Instance())
                    if (auto* g = d->Object().GetComponent<GameManager>()) g->ShowSystemMenu();
            };
        default:
            return {};
    }
}

// Describes the menu behind the reopened one. Only its kind and day are carried; heroine and item
// keep their defaults.
MenuView BackView(const MenuView& view) {
    return MenuView(view.backTo, view.day);
}

// A view is plain data without callbacks, so the menu is built afresh by the manager that owns it,
// from that manager's present state. If that manager is absent, nothing opens.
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

// The visitor cannot stop the walk, but once same is false the && skips the remaining comparisons.
// Two snapshots holding separately loaded copies of a story are equal if their storyId and the
// rest agree.
bool GameSnapshot::operator==(const GameSnapshot& o) const {
    bool same = true;
    Compared(*this, o, [&same](const auto& x, const auto& y) { same = same && x == y; });
    return same;
}

// Passes the snapshot as both sides to walk the very list that equality uses. A member added to
// Compared therefore enters both, and equal snapshots keep equal hashes.
std::size_t HashOf(const GameSnapshot& s) {
    Hasher h;
    GameSnapshot::Compared(s, s, [&h](const auto& x, const auto&) { h.Add(x); });
    return h.Value();
}

// Each part whose manager is absent keeps its default. Without a runner the story stays null, and
// Restore refuses such a snapshot.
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
    // The entry's type selects both the manager and, through the SnapshotBlob overloads, its
    // member. A manager added to the recorded list without an overload does not compile.
    ForEachRecordedState([&s](auto entry) {
        using Manager = typename decltype(entry)::ManagerType;
        if (const Manager* m = Manager::Instance()) SnapshotBlob<Manager>(s) = m->Capture();
    });
    if (const auto* e = EndingManager::Instance()) s.finished = e->Finished();
    if (const auto* a = AudioManager::Instance()) s.bgm = a->CurrentBgm();
    if (const auto* c = CharacterManager::Instance()) {
        s.character = c->CurrentCharacter();
        s.emotion = c->CurrentEmotion();
        s.outfits = c->Outfits();
    }
    if (const auto* cg = CGManager::Instance()) s.cg = cg->SettledKey();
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
    // Both refusals come before the first change, so a false result leaves the running game as it
    // was.
    if (!s.story || !s.story->Find(s.nodeKey)) {
        LogError("[복원] 스냅숏의 노드가 스토리에 없음: " + s.nodeKey);
        return false;
    }
    // State first: the menus opened below build their labels from it.
    ForEachRecordedState([&s](auto entry) {
        using Manager = typename decltype(entry)::ManagerType;
        if (Manager* m = Manager::Instance()) m->Restore(SnapshotBlob<Manager>(s));
    });
    if (auto* e = EndingManager::Instance()) e->RestoreFinished(s.finished);

    // A snapshot taken before the story named a place keeps whatever backdrop is in view.
    if (auto* b = BackgroundManager::Instance(); b && !s.background.empty()) b->ShowAtOnce(s.background);
    if (auto* a = AudioManager::Instance()) a->PlayTrack(s.bgm);
    if (auto* c = CharacterManager::Instance()) {
        // Outfits go in before the character is shown, so that ShowAtOnce finds them already in
        // place.
        c->RestoreOutfits(s.outfits);
        c->ShowAtOnce(s.character, s.emotion);
    }
    if (auto* cg = CGManager::Instance()) cg->ShowAtOnce(s.cg);

    MenuPanel* menu = MenuPanel::Instance();
    // Reopen does nothing for None and Other, so a menu left open here would stay on top of the
    // restored line.
    if (menu && menu->IsOpen()) menu->Hide();
    // Must name the same two kinds that Reopen skips. With choicesOffered set, a Shop view passes
    // false to RestoreAt and the shop opens instead; a None or Other view passes true, or the
    // player would have neither menu nor choices.
    const bool menuOpen = s.menu.kind != MenuView::Kind::None && s.menu.kind != MenuView::Kind::Other;
    runner->RestoreAt(s.story, s.nodeKey, s.dayLabel, s.day, s.background, s.line,
                      s.choicesOffered && !menuOpen);
    Reopen(s.menu, runner->Object().GetComponent<GameManager>());
    // Comes last, so that anything the steps above add to the history is cut off as well.
    if (auto* h = HistoryPanel::Instance()) h->TruncateTo(s.historyMark);
    return true;
}

// Without a runner the system menu cannot be opened, but an activity's menu still can, since it
// needs only its own manager.
void ReopenMenu(const MenuView& view) {
    DialogueManager* runner = DialogueManager::Instance();
    Reopen(view, runner ? runner->Object().GetComponent<GameManager>() : nullptr);
}

// Keeps the story's id rather than the held story, and leaves out the line, the menu, the finished
// mark and the picture and sound on screen.
SaveManager::SaveData ToSaveData(const GameSnapshot& s) {
    SaveManager::SaveData data;
    data.storyId = s.storyId;
    data.nodeKey = s.nodeKey;
    data.dayLabel = s.dayLabel;
    data.day = s.day;
    ForEachRecordedState([&](auto entry) {
        using Manager = typename decltype(entry)::ManagerType;
        // entry.record is a pointer to the SaveData member for this manager, and entry.Write turns
        // the blob into what that member stores.
        data.*entry.record = entry.Write(SnapshotBlob<Manager>(s));
    });
    // Only a game in which someone is dressed otherwise than by default writes the member.
    if (!s.outfits.list.empty()) data.outfitJson = WriteRecord(s.outfits);
    return data;
}

}  // namespace Cubiclove
