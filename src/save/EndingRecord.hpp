// The endings the player has seen, kept in the preference store like the event pictures' unlock
// records: one entry per ending node, written once when the ending begins, never deleted.
#pragma once

#include <string>

namespace Cubiclove::EndingRecord {

inline constexpr const char* KeyPrefix = "ending_seen_";

bool IsSeen(const std::string& endingKey);
void MarkSeen(const std::string& endingKey);

}  // namespace Cubiclove::EndingRecord
