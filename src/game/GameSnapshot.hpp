// The whole game as one value: where the story stands, every state manager's values and what is on
// screen. Taken and put back on the calling thread's game; saves, rollback and the explorer use it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "menu/MenuView.hpp"
#include "presentation/Wardrobe.hpp"
#include "save/RecordedState.hpp"
#include "save/SaveManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove {

struct GameSnapshot {
    // Where the story stands. The story is held, not read again; snapshots compare by its file name.
    std::shared_ptr<const StoryData> story;
    std::string storyId;
    std::string nodeKey;
    std::string dayLabel;
    std::int32_t day = 0;
    // The dialogue box.
    DialogueManager::LineView line;
    bool choicesOffered = false;

    // Game state.
    AffinityManager::SaveBlob affinity;
    FlagManager::SaveBlob flags;
    InventoryManager::SaveBlob inventory;
    DateManager::SaveBlob dates;
    NightManager::SaveBlob night;
    bool finished = false;

    // What is on screen.
    std::string background;
    std::string bgm;
    std::string character;
    std::string emotion;
    std::string cg;
    // What each heroine wears.
    Wardrobe outfits;
    MenuView menu;
    // How far the history panel's list went; putting the snapshot back cuts the list back to it. Not
    // compared: the same game can be reached with different histories.
    std::uint64_t historyMark = 0;

    // Everything but the story pointer and the history mark, member by member of a and b side by side:
    // the one list that equality and the hash walk. The state managers' blobs come in the recorded
    // state's order.
    template <class V>
    static void Compared(const GameSnapshot& a, const GameSnapshot& b, V&& v);

    bool operator==(const GameSnapshot& other) const;
};

// The snapshot's member for each manager of the recorded state's list.
inline AffinityManager::SaveBlob& SnapshotBlob(GameSnapshot& s, const AffinityManager*) {
    return s.affinity;
}
inline FlagManager::SaveBlob& SnapshotBlob(GameSnapshot& s, const FlagManager*) {
    return s.flags;
}
inline InventoryManager::SaveBlob& SnapshotBlob(GameSnapshot& s, const InventoryManager*) {
    return s.inventory;
}
inline DateManager::SaveBlob& SnapshotBlob(GameSnapshot& s, const DateManager*) {
    return s.dates;
}
inline NightManager::SaveBlob& SnapshotBlob(GameSnapshot& s, const NightManager*) {
    return s.night;
}
template <class Manager>
const typename Manager::SaveBlob& SnapshotBlob(const GameSnapshot& s) {
    return SnapshotBlob(const_cast<GameSnapshot&>(s), static_cast<const Manager*>(nullptr));
}
template <class Manager>
typename Manager::SaveBlob& SnapshotBlob(GameSnapshot& s) {
    return SnapshotBlob(s, static_cast<const Manager*>(nullptr));
}

template <class V>
void GameSnapshot::Compared(const GameSnapshot& a, const GameSnapshot& b, V&& v) {
    v(a.storyId, b.storyId);
    v(a.nodeKey, b.nodeKey);
    v(a.dayLabel, b.dayLabel);
    v(a.day, b.day);
    v(a.line.text, b.line.text);
    v(a.line.name, b.line.name);
    v(a.line.namePlate, b.line.namePlate);
    v(a.line.typedOut, b.line.typedOut);
    v(a.choicesOffered, b.choicesOffered);
    ForEachRecordedState([&](auto entry) {
        using Manager = typename decltype(entry)::ManagerType;
        v(SnapshotBlob<Manager>(a), SnapshotBlob<Manager>(b));
    });
    v(a.finished, b.finished);
    v(a.background, b.background);
    v(a.bgm, b.bgm);
    v(a.character, b.character);
    v(a.emotion, b.emotion);
    v(a.cg, b.cg);
    v(a.outfits, b.outfits);
    v(a.menu.kind, b.menu.kind);
    v(a.menu.day, b.menu.day);
    v(a.menu.heroine, b.menu.heroine);
    v(a.menu.item, b.menu.item);
    v(a.menu.backTo, b.menu.backTo);
}

std::size_t HashOf(const GameSnapshot& snapshot);
struct GameSnapshotHash {
    std::size_t operator()(const GameSnapshot& s) const { return HashOf(s); }
};

// The calling thread's game as it stands.
GameSnapshot Capture();
// Puts the calling thread's game back to snapshot within this frame, without reading the story file.
// False (one log line, nothing changed) when there is no runner or the snapshot names no node of its story.
bool Restore(const GameSnapshot& snapshot);

// Opens the menu of view again on the calling thread's game, as a restored snapshot does: an
// activity's menu (with its way back) or the system menu; nothing for None and Other.
void ReopenMenu(const MenuView& view);

// The save record of a snapshot: the position and each state manager's blob, as the save slots write it.
SaveManager::SaveData ToSaveData(const GameSnapshot& snapshot);

}  // namespace Cubiclove
