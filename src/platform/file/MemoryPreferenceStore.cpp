// The in-memory preference store's flush.
#include "platform/file/MemoryPreferenceStore.hpp"

#include "platform/Log.hpp"

namespace Cubiclove {

bool MemoryPreferenceStore::Flush() {
    ++flushCount;
    if (flushFails) {
        LogError("[저장소] 설정을 저장하지 못함: (메모리) 쓰기 실패");
        return false;
    }
    flushedRevision = values.Revision();
    return true;
}

}  // namespace Cubiclove
