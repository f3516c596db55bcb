// Seen date and night scenes in the preference store.
#include "save/SceneRecord.hpp"

#include "platform/Platform.hpp"

namespace Cubiclove::SceneRecord {
namespace {

// Day 3 gives 8; day 0, a negative day and day 31 all give 1. Stopping at 30 leaves bit 31 clear,
// so the stored int stays positive and DaysSeen accepts it.
std::uint32_t Bit(int day) {
    return day >= 1 && day <= LastDay ? std::uint32_t{1} << day : 1u;
}

}  // namespace

std::uint32_t DaysSeen(const std::string& sceneKey) {
    const PreferenceStore* prefs = Services().prefs;
    const int value = prefs ? prefs->GetInt(KeyPrefix + sceneKey, 0) : 0;
    return value > 0 ? static_cast<std::uint32_t>(value) : 0u;
}

bool SeenOn(const std::string& sceneKey, int day) {
    return (DaysSeen(sceneKey) & Bit(day)) != 0;
}

void MarkSeen(const std::string& sceneKey, int day) {
    PreferenceStore* prefs = Services().prefs;
    if (!prefs) return;
    const std::uint32_t days = DaysSeen(sceneKey);
    // A repeat on the same day would change nothing, so no write or flush is made.
    if ((days & Bit(day)) != 0) return;
    prefs->SetInt(KeyPrefix + sceneKey, static_cast<int>(days | Bit(day)));
    prefs->FlushSoon();
}

}  // namespace Cubiclove::SceneRecord
