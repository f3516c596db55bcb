// The date and night scenes the player has seen, over every playthrough, for the album's route chart:
// kept in the preference store like the endings seen, one entry per scene whose value has bit N set for
// each day N it was seen on. Written when the scene begins, never deleted.
#pragma once

#include <cstdint>
#include <string>

namespace Cubiclove::SceneRecord {

inline constexpr const char* KeyPrefix = "scene_seen_";
// Days past this are kept as bit 0 ("some day").
inline constexpr int LastDay = 30;

// The days the scene was seen on, as bits; 0 when never.
std::uint32_t DaysSeen(const std::string& sceneKey);
bool SeenOn(const std::string& sceneKey, int day);
void MarkSeen(const std::string& sceneKey, int day);

}  // namespace Cubiclove::SceneRecord
