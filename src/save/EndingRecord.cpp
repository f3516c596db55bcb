// Seen endings in the preference store.
#include "save/EndingRecord.hpp"

#include "platform/Log.hpp"
#include "platform/Platform.hpp"

namespace Cubiclove::EndingRecord {

bool IsSeen(const std::string& endingKey) {
    const PreferenceStore* prefs = Services().prefs;
    // Without a store, or with no entry for the key, the ending counts as unseen.
    return prefs && prefs->GetInt(KeyPrefix + endingKey, 0) == 1;
}

void MarkSeen(const std::string& endingKey) {
    PreferenceStore* prefs = Services().prefs;
    // An ending already recorded stops here, so reaching it again writes, flushes and logs
    // nothing.
    if (!prefs || IsSeen(endingKey)) return;
    prefs->SetInt(KeyPrefix + endingKey, 1);
    prefs->FlushSoon();
    LogInfo("[엔딩] 기록: " + endingKey);
}

}  // namespace Cubiclove::EndingRecord
