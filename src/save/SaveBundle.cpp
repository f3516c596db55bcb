// The save bundle: writing it, reading and checking it whole, and putting it into the store.
#include "save/SaveBundle.hpp"

#include <climits>
#include <cstdint>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <simdjson.h>

#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/Sha256.hpp"
#include "platform/file/DurableFile.hpp"
#include "save/ReadLineRecord.hpp"
#include "save/SaveManager.hpp"

namespace Cubiclove {
namespace {

// The save records among the carried keys: the four slots and the quick slot, not their companions.
bool IsSaveRecordKey(std::string_view key) {
    // Whole keys are compared, so a key that merely begins with a slot's key does not count as a
    // save record.
    if (key == SaveManager::QuickKey) return true;
    for (int slot = SaveManager::AutoSlot; slot <= SaveManager::SlotCount; ++slot)
        if (key == SaveManager::Key(slot)) return true;
    return false;
}

}  // namespace

// Of gathers keys by the same prefixes, so the keys of an export pass this test when Read checks
// them. For example "read_lines_intro" passes and "volume" does not.
bool SaveBundle::Carries(std::string_view key) {
    for (const std::string_view prefix : CarriedPrefixes)
        if (key.starts_with(prefix)) return true;
    return false;
}

SaveBundle SaveBundle::Of(const PreferenceStore& store, std::string exportedAt) {
    SaveBundle bundle;
    bundle.exportedAt = std::move(exportedAt);
    for (const std::string_view prefix : CarriedPrefixes)
        for (const std::string& key : store.Keys(prefix)) {
            // The kind of each value is kept, because it decides between a JSON number and a JSON
            // string in the file, and later between SetInt and SetString in ApplyTo.
            if (store.HoldsString(key))
                bundle.entries.emplace(key, store.GetString(key));
            else
                bundle.entries.emplace(key, store.GetInt(key));
        }
    return bundle;
}

// The map is sorted by key, so equal entries give equal bytes: "cg_unlocked_a" with 1 and
// "save_slot_1" with "x" become {"cg_unlocked_a":1,"save_slot_1":"x"}. Read builds this text again
// to compare checksums, so a change to its form makes files already exported fail their check.
std::string SaveBundle::CanonicalEntries() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : entries) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(out, key);
        out += ':';
        if (const int* number = std::get_if<int>(&value))
            out += std::to_string(*number);
        else
            AppendJsonString(out, std::get<std::string>(value));
    }
    return out + "}";
}

std::string SaveBundle::Text() const {
    const std::string canonical = CanonicalEntries();
    std::string out = "{\"format\":";
    AppendJsonString(out, FormatName);
    out += fmt::format(",\"version\":{},\"exportedAt\":", Version);
    AppendJsonString(out, exportedAt);
    // The checksum is taken of the entries' text alone. The line break before "entries" lies
    // outside it.
    out += ",\"sha256\":\"" + Sha256Hex(canonical) + "\",\n\"entries\":" + canonical + "}\n";
    return out;
}

// Goes from the outside in: size, JSON, format, version, entries, checksum, then the slot records,
// so the reason names the first check that failed. Each failing return sets the reason; success
// leaves it as it was.
std::optional<SaveBundle> SaveBundle::Read(std::string_view text, std::string& reason) {
    if (text.size() > MaxBytes) {
        reason = "저장 파일이 아님 (너무 큼)";
        return std::nullopt;
    }
    // The elements and string views below point into this parser's memory, so it has to outlive
    // them; the bundle takes copies.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (const auto error = parser.parse(simdjson::padded_string(text)).get(root)) {
        reason = fmt::format("잘렸거나 JSON이 아닌 파일 ({})", simdjson::error_message(error));
        return std::nullopt;
    }
    simdjson::dom::object object;
    std::string_view format;
    // The get calls return an error code, so a true condition means failure, and the format is
    // looked up only once the root has proved to be an object.
    if (root.get_object().get(object) || object["format"].get_string().get(format)) {
        reason = "칸막이 사이의 저장 파일이 아님";
        return std::nullopt;
    }
    if (format != FormatName) {
        reason = fmt::format("다른 게임의 저장 파일 ({})", format);
        return std::nullopt;
    }
    std::int64_t version = 0;
    if (object["version"].get_int64().get(version) || version < 1) {
        reason = "저장 파일의 버전을 읽을 수 없음";
        return std::nullopt;
    }
    // With Version at 1, a file of version 0 is refused above and one of version 2 here.
    if (version > Version) {
        reason = fmt::format("더 새로운 버전({})의 저장 파일 — 게임을 업데이트한 뒤 가져오세요", version);
        return std::nullopt;
    }
    std::string_view checksum, exportedAt;
    simdjson::dom::object entries;
    if (object["sha256"].get_string().get(checksum) || object["entries"].get_object().get(entries)) {
        reason = "저장 파일에 체크섬이나 항목이 없음";
        return std::nullopt;
    }
    // The export time is optional: a missing one, or one that is not a string, becomes empty and
    // the read goes on.
    if (object["exportedAt"].get_string().get(exportedAt)) exportedAt = {};

    SaveBundle bundle;
    bundle.exportedAt = std::string(exportedAt);
    for (const auto member : entries) {
        const std::string key(member.key);
        std::int64_t number = 0;
        std::string_view string;
        // ApplyTo writes every entry it holds, so a key outside the carried prefixes must end the
        // read here.
        if (!Carries(key)) {
            reason = "저장 파일에 알 수 없는 항목: " + ToValidUtf8(key);
            return std::nullopt;
        }
        // The parser keeps repeated members, and emplace would silently keep the first of them.
        if (bundle.entries.contains(key)) {
            reason = "저장 파일에 같은 항목이 두 번: " + key;
            return std::nullopt;
        }
        // The store's numbers are ints. 2147483648 is one past INT_MAX, so it falls through to the
        // string case, fails there too and is refused rather than cut down.
        if (member.value.get_int64().get(number) == simdjson::SUCCESS && number >= INT_MIN &&
            number <= INT_MAX)
            bundle.entries.emplace(key, static_cast<int>(number));
        else if (member.value.get_string().get(string) == simdjson::SUCCESS)
            bundle.entries.emplace(key, std::string(string));
        else {
            reason = "저장 파일의 값을 읽을 수 없음: " + key;
            return std::nullopt;
        }
    }
    // Taken from the parsed entries, not from the file's bytes, so other spacing or key order
    // still matches while a changed value does not.
    if (Sha256Hex(bundle.CanonicalEntries()) != checksum) {
        reason = "체크섬이 맞지 않음 — 파일이 바뀌었거나 손상됨";
        return std::nullopt;
    }
    // Every save record must read as one, so that no slot arrives broken.
    for (const auto& [key, value] : bundle.entries) {
        if (!IsSaveRecordKey(key)) continue;
        // A number under a slot's key gives null here, leaves data empty and is refused like a
        // broken record.
        const std::string* record = std::get_if<std::string>(&value);
        CapturedLog quiet;
        std::optional<SaveManager::SaveData> data;
        {
            LogScope scope(quiet);
            if (record) data = ReadRecord<SaveManager::SaveData>(*record);
        }
        if (!data) {
            reason = "저장 파일의 슬롯 기록을 읽을 수 없음: " + key;
            return std::nullopt;
        }
    }
    return bundle;
}

std::string SaveBundle::Describe() const {
    std::vector<std::string> parts;
    const auto slot = [&](const std::string& key, const std::string& name) {
        const auto found = entries.find(key);
        if (found == entries.end()) return;
        CapturedLog quiet;
        LogScope scope(quiet);
        // Counts on the slot's value being a string, which Read has made sure of for the bundles
        // it returns.
        const auto data = ReadRecord<SaveManager::SaveData>(std::get<std::string>(found->second));
        // A record that does not read is still listed, by its name alone.
        parts.push_back(data ? fmt::format("{} {} ({})", name, data->dayLabel, data->savedAt) : name);
    };
    slot(SaveManager::Key(SaveManager::AutoSlot), "자동저장");
    for (int n = 1; n <= SaveManager::SlotCount; ++n) slot(SaveManager::Key(n), fmt::format("슬롯 {}", n));
    slot(SaveManager::QuickKey, SaveManager::QuickName);
    if (parts.empty()) parts.push_back("저장 없음");

    std::size_t readLines = 0, cgs = 0, endings = 0;
    bool settings = false;
    for (const auto& [key, value] : entries) {
        if (key.starts_with("read_lines_")) {
            CapturedLog quiet;
            LogScope scope(quiet);
            if (const auto* text = std::get_if<std::string>(&value))
                if (const auto read = ReadRecord<ReadLineRecord::Stored>(*text))
                    readLines += read->nodes.size();
        } else if (key.starts_with("cg_unlocked_")) {
            ++cgs;
        } else if (key.starts_with("ending_seen_")) {
            ++endings;
        } else if (key == "player_settings") {
            settings = true;
        }
    }
    parts.push_back(fmt::format("읽은 대사 {}줄", readLines));
    parts.push_back(fmt::format("CG {}장", cgs));
    parts.push_back(fmt::format("엔딩 {}개", endings));
    if (settings) parts.push_back("설정");
    return fmt::format("{}", fmt::join(parts, ", "));
}

// Remembers the old values, changes the store, then flushes once; a failed flush puts the old
// values back. Only the store changes here: PlayerSettings and ReadLineRecord keep what they have
// in memory until their Reload is called.
bool SaveBundle::ApplyTo(PreferenceStore& store) const {
    // What the store held under every key the import touches, to put back when the write fails.
    std::vector<std::pair<std::string, std::optional<PreferenceValues::Value>>> before;
    const auto remember = [&](const std::string& key) {
        if (!store.HasKey(key))
            before.emplace_back(key, std::nullopt);
        else if (store.HoldsString(key))
            before.emplace_back(key, PreferenceValues::Value(store.GetString(key)));
        else
            before.emplace_back(key, PreferenceValues::Value(store.GetInt(key)));
    };
    std::set<std::string> touched;
    // Index 0 must stay the slot prefix, since store keys under it that the bundle lacks are
    // deleted. With slots 1 and 2 in the store and only slot 2 in the bundle, slot 1 goes and slot
    // 2 is replaced, so both are remembered. Read lines, pictures and endings that the bundle
    // lacks stay.
    for (const std::string& key : store.Keys(CarriedPrefixes[0]))
        if (!entries.contains(key)) touched.insert(key);
    for (const auto& [key, value] : entries) touched.insert(key);
    for (const std::string& key : touched) remember(key);

    for (const std::string& key : store.Keys(CarriedPrefixes[0]))
        if (!entries.contains(key)) store.DeleteKey(key);
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    if (store.Flush()) return true;
    for (const auto& [key, value] : before) {
        // An empty value means the key did not exist before the import, so putting it back means
        // deleting it.
        if (!value)
            store.DeleteKey(key);
        else if (const int* number = std::get_if<int>(&*value))
            store.SetInt(key, *number);
        else
            store.SetString(key, std::get<std::string>(*value));
    }
    return false;
}

bool SaveBundle::ExportFile(const PreferenceStore& store, const std::filesystem::path& file,
                            std::string exportedAt, std::string& error) {
    const std::string text = Of(store, std::move(exportedAt)).Text();
    // A returned value is the failure, carrying the step that failed and the system's error
    // number; none means the file was written.
    if (const auto failure = ReplaceFileDurably(file, text)) {
        error = fmt::format("{} ({}: {})", file.string(), failure->step,
                            std::generic_category().message(failure->error));
        return false;
    }
    return true;
}

std::optional<SaveBundle> SaveBundle::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error_code overloads do not throw; a missing file or a directory gives false and ends
    // here.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "저장 파일을 찾을 수 없음: " + file.string();
        return std::nullopt;
    }
    // Checked before reading, so that an oversized file is not loaded into memory. When the size
    // cannot be had, file_size returns the largest value of its type, which ends here as well.
    if (std::filesystem::file_size(file, ec) > MaxBytes) {
        error = "저장 파일이 아님 (너무 큼): " + file.string();
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) {
        error = "저장 파일을 읽을 수 없음: " + file.string();
        return std::nullopt;
    }
    std::string reason;
    auto bundle = Read(*text, reason);
    if (!bundle) error = reason + ": " + file.string();
    return bundle;
}

}  // namespace Cubiclove
