// Story flags: setting them from hook arguments, reading them for branches and endings, their save blob.
#include "state/FlagManager.hpp"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

#include "platform/Log.hpp"
#include "platform/RecordJson.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A decimal 32-bit integer with white space around it and at most one leading sign.
bool ParseInt32(std::string_view text, std::int32_t& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // from_chars takes a minus sign itself but no plus; after the one sign a digit must follow.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    const std::size_t firstDigit = !text.empty() && text.front() == '-' ? 1 : 0;
    if (text.size() <= firstDigit || text[firstDigit] < '0' || text[firstDigit] > '9') return false;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

void FlagManager::Awake() {
    if (!ClaimOrStepAside("FlagManager")) return;
}

void FlagManager::OnDestroy() {
    ReleaseInstance();
}

void FlagManager::ResetAll() {
    flags.Clear();
    OnChanged.Raise();
}

int FlagManager::Get(const std::string& key) const {
    if (key.empty()) return 0;
    const std::int32_t* value = flags.Find(key);
    return value ? *value : 0;
}

void FlagManager::Set(const std::string& key, int value) {
    if (key.empty()) return;
    flags.Set(key, value);
    LogInfo(fmt::format("[플래그] {0} = {1}", key, value));
    OnChanged.Raise();
}

void FlagManager::SetFromArg(const std::string& arg) {
    if (arg.empty()) return;
    const std::size_t colon = arg.find(':');
    if (colon == std::string::npos) {
        Set(arg, 1);
        return;
    }
    std::int32_t value = 1;
    if (!ParseInt32(std::string_view(arg).substr(colon + 1), value)) value = 1;
    Set(arg.substr(0, colon), value);
}

std::vector<std::pair<std::string, int>> FlagManager::All() const {
    std::vector<std::pair<std::string, int>> all;
    all.reserve(flags.Size());
    for (const auto& entry : flags) all.emplace_back(entry.key, entry.value);
    return all;
}

FlagManager::SaveBlob FlagManager::Capture() const {
    SaveBlob blob;
    blob.list.reserve(flags.Size());
    for (const auto& entry : flags) blob.list.push_back(Entry{entry.key, entry.value});
    return blob;
}

void FlagManager::Restore(const SaveBlob& blob) {
    flags.Clear();
    for (const Entry& entry : blob.list) flags.Set(entry.key, entry.value);
    OnChanged.Raise();
}

std::string FlagManager::Serialize(const SaveBlob& blob) {
    return WriteRecord(blob);
}

std::string FlagManager::Serialize() const {
    return Serialize(Capture());
}

void FlagManager::Deserialize(const std::string& json) {
    if (json.empty()) return;
    // Read whole before anything changes, so a damaged blob leaves the flags as they were.
    const std::optional<SaveBlob> blob = ReadRecord<SaveBlob>(json);
    if (!blob) {
        LogWarning("[플래그] 세이브 데이터를 읽을 수 없어 무시한다");
        return;
    }
    // A blob without a list loads as no flags at all.
    flags.Clear();
    int skipped = 0;
    for (const Entry& entry : blob->list) {
        if (entry.key.empty()) {
            ++skipped;
            continue;
        }
        flags.Set(entry.key, entry.value);
    }
    if (skipped > 0) LogWarning(fmt::format("[플래그] 이름이 없는 항목 {0}개를 건너뛴다", skipped));
    OnChanged.Raise();
}

}  // namespace Cubiclove
