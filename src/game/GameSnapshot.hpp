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

    // Everything but the story pointer and the history mark.
    bool operator==(const GameSnapshot& other) const;
};

std::size_t HashOf(const GameSnapshot& snapshot);
struct GameSnapshotHash {
    std::size_t operator()(const GameSnapshot& s) const { return HashOf(s); }
};

// The calling thread's game as it stands.
GameSnapshot Capture();
// Puts the calling thread's game back to snapshot within this frame, without reading the story file.
// False (one log line, nothing changed) when there is no runner or the snapshot names no node of its story.
bool Restore(const GameSnapshot& snapshot);

// The save record of a snapshot: the position and each state manager's blob, as the save slots write it.
SaveManager::SaveData ToSaveData(const GameSnapshot& snapshot);

}  // namespace Cubiclove
