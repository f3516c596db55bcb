// Building the comfort members of the state line.
#include "tools/StateLineComfort.hpp"

#include <charconv>
#include <cmath>

#include "platform/RecordJson.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "save/PlayerSettings.hpp"
#include "save/ReadLineRecord.hpp"
#include "screens/AlbumPanel.hpp"
#include "screens/AutoAdvance.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/Panels.hpp"
#include "tools/ReachableButtons.hpp"

namespace Cubiclove::StateLineComfort {
namespace {

// Turns what the player sees and has set into JSON fragments, one function for each member of the
// state line. Each function asks for the current instance of its source at the moment of the call
// and writes null when there is none, so a caller can insert the result after a key as it stands.
// The helpers below format numbers, strings and booleans; text goes through AppendJsonString,
// while fixed keys are written by hand.
std::string Number(float v) {
    char buffer[32];
    // to_chars ignores the locale, so the decimal mark stays a point, and it writes no terminating
    // zero, hence the string built from the pointer range.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string Str(const std::string& s) {
    std::string out;
    AppendJsonString(out, s);
    return out;
}

std::string Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::string Panel() {
    const std::string open = OpenPanelName();
    return open.empty() ? "null" : Str(open);
}

std::string History() {
    const HistoryPanel* history = HistoryPanel::Instance();
    // Null means no history panel exists; a panel without entries gives [] instead.
    if (!history) return "null";
    std::string out = "[";
    bool first = true;
    for (const auto& e : history->Entries()) {
        if (!first) out += ',';
        first = false;
        out += "{\"name\":" + Str(e.name) + ",\"text\":" + Str(e.text) + "}";
    }
    return out + "]";
}

std::string Auto() {
    const AutoAdvance* pace = AutoAdvance::Instance();
    return pace ? Bool(pace->AutoOn()) : "null";
}

std::string Skip() {
    const AutoAdvance* pace = AutoAdvance::Instance();
    return pace ? Bool(pace->SkipOn()) : "null";
}

std::string Read() {
    const ReadLineRecord* record = ReadLineRecord::Instance();
    return record ? Bool(record->CurrentLineRead()) : "null";
}

std::string Settings() {
    const PlayerSettings* settings = PlayerSettings::Instance();
    if (!settings) return "null";
    const PlayerSettings::Values& v = settings->Current();
    return "{\"textSpeed\":" + Number(v.textSpeed) + ",\"autoDelay\":" + Number(v.autoDelay) +
           ",\"bgmVolume\":" + Number(v.bgmVolume) + ",\"seVolume\":" + Number(v.seVolume) +
           ",\"skipUnread\":" + Bool(v.skipUnread) + ",\"textSize\":" + std::to_string(v.textSize) +
           ",\"boxOpacity\":" + Number(v.boxOpacity) + ",\"reducedMotion\":" + Bool(v.reducedMotion) +
           ",\"voice\":" + Bool(v.voice) + "}";
}

std::string Album() {
    const AlbumPanel* album = AlbumPanel::Instance();
    if (!album) return "null";
    std::string out = "{\"cgs\":[";
    bool first = true;
    for (const auto& e : album->Pictures()) {
        if (!first) out += ',';
        first = false;
        // The same open flag is written as unlocked for a picture and as seen for an ending.
        out += "{\"key\":" + Str(e.key) + ",\"unlocked\":" + Bool(e.open) + "}";
    }
    out += "],\"endings\":[";
    // Starts the comma rule afresh; otherwise a non-empty endings list would begin with a comma.
    first = true;
    for (const auto& e : album->Endings()) {
        if (!first) out += ',';
        first = false;
        out += "{\"key\":" + Str(e.key) + ",\"seen\":" + Bool(e.open) + ",\"hint\":" + Str(e.hint) + "}";
    }
    return out + "]}";
}

}  // namespace Cubiclove::StateLineComfort
