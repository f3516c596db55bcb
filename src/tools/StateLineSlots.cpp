// Building the slots member of the state line from the preference store.
#include "tools/StateLineSlots.hpp"

#include "platform/RecordJson.hpp"
#include "save/SaveManager.hpp"

namespace Cubiclove::StateLineSlots {
namespace {

// Lists the save slots as a JSON array, asking SaveManager for a summary of each key. An object
// has the same keys whether or not its save can be read, so a reader needs no missing-key case.
std::string Str(const std::string& s) {
    std::string out;
    AppendJsonString(out, s);
    return out;
}

std::string Slot(const std::string& id, const std::string& key) {
    const SaveManager::SlotSummary s = SaveManager::Summary(key);
    std::string out = "{\"slot\":" + id + ",\"exists\":" + (s.exists ? "true" : "false");
    // Tested apart from exists, which keeps its own value when the details are null.
    if (!s.readable)
        return out + ",\"dayLabel\":null,\"savedAt\":null,\"place\":null,\"line\":null,\"thumbnail\":null}";
    out += ",\"dayLabel\":" + Str(s.dayLabel) + ",\"savedAt\":" + Str(s.savedAt);
    out += ",\"place\":" + (s.place.empty() ? std::string("null") : Str(s.place));
    out += ",\"line\":" + (s.line.empty() ? std::string("null") : Str(s.line));
    // Tells whether there is a thumbnail, not its content.
    return out + ",\"thumbnail\":" + (s.thumbnail.empty() ? "false" : "true") + "}";
}

}  // namespace

std::string Slots() {
    std::string out = "[";
    for (int slot = SaveManager::AutoSlot; slot <= SaveManager::SlotCount; ++slot)
        out += Slot(std::to_string(slot), SaveManager::Key(slot)) + ",";
    // The id is inserted unescaped, so this one brings its own quotes; as the last element it
    // takes no comma.
    return out + Slot("\"quick\"", SaveManager::QuickKey) + "]";
}

}  // namespace Cubiclove::StateLineSlots
