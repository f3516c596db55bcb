// The state managers whose values the game keeps: the one list that the save record, loading, and the
// game's snapshot (capture, restore, equality, hash, the record of a snapshot) walk. A manager added here
// is saved, loaded, captured and compared everywhere; the snapshot's own member for it is found by
// SnapshotBlob, which fails to compile until it has one.
#pragma once

#include <string>
#include <type_traits>

#include "activities/DateManager.hpp"
#include "activities/NightManager.hpp"
#include "platform/RecordJson.hpp"
#include "save/SaveManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"

namespace Cubiclove {

template <class Manager>
struct RecordedState {
    using ManagerType = Manager;
    using Blob = typename Manager::SaveBlob;
    // The save record's member holding the manager's blob as record JSON.
    std::string SaveManager::SaveData::*record;

    // The blob as the save record writes it.
    static std::string Write(const Blob& blob) {
        if constexpr (requires { Manager::Serialize(blob); })
            return Manager::Serialize(blob);
        else
            return WriteRecord(blob);
    }
};

// In the order a load puts them back.
template <class F>
void ForEachRecordedState(F&& visit) {
    using Data = SaveManager::SaveData;
    visit(RecordedState<AffinityManager>{&Data::affinityJson});
    visit(RecordedState<InventoryManager>{&Data::inventoryJson});
    visit(RecordedState<DateManager>{&Data::dateJson});
    visit(RecordedState<FlagManager>{&Data::flagJson});
    visit(RecordedState<NightManager>{&Data::nightJson});
}

}  // namespace Cubiclove
