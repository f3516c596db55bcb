// The quick slot: saved and loaded from the quick bar, beside the slots of the save and load menus.
#include "platform/Platform.hpp"
#include "save/SaveManager.hpp"

namespace Cubiclove {

bool SaveManager::QuickSaveExists() {
    const PreferenceStore* prefs = Services().prefs;
    return prefs && prefs->HasKey(QuickKey);
}

// A quick save that cannot be made durable is taken back, so the quick slot reads as it does on the
// device: the earlier quick save, or none.
bool SaveManager::QuickSave() {
    return SaveKey(QuickKey, QuickName);
}

bool SaveManager::QuickLoad() {
    return LoadKey(QuickKey, QuickName);
}

}  // namespace Cubiclove
