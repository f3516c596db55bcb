// Seen endings in the preference store.
#include "save/EndingRecord.hpp"

#include "platform/Log.hpp"
#include "platform/Platform.hpp"

namespace Cubiclove::EndingRecord {

bool IsSeen(const std::string& endingKey) {
    const PreferenceStore* prefs = Services().prefs;
    return prefs && prefs->GetInt(KeyPrefix + endingKey, 0) == 1;
}

void MarkSeen(const std::string& endingKey) {
    PreferenceStore* prefs = Services().prefs;
    if (!prefs || IsSeen(endingKey)) return;
    prefs->SetInt(KeyPrefix + endingKey, 1);
    if (!prefs->Flush()) LogWarning("[엔딩] 본 엔딩 기록을 기기에 기록하지 못함: " + endingKey);
    LogInfo("[엔딩] 기록: " + endingKey);
}

}  // namespace Cubiclove::EndingRecord
