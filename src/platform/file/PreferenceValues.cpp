// The preference values and the UTF-8 repair of the texts put into them.
#include "platform/file/PreferenceValues.hpp"

#include <utility>

#include "platform/Log.hpp"

namespace Cubiclove {
namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms, so
    // as leads they all end in 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as none; this also keeps the reads below in
    // range.
    if (i + length > text.size()) return 0;
    // Only the second byte has a narrowed range: ED A0 80 fails here because A0 is above 9F.
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Repaired(std::string_view text, std::string_view what) {
    if (IsValidUtf8(text)) return std::string(text);
    // The name is repaired as well, because it may be the bad text itself: Set passes the key for
    // both arguments.
    LogWarning("[저장소] UTF-8이 아닌 바이트를 U+FFFD로 바꿔 저장: " + ToValidUtf8(what));
    return ToValidUtf8(text);
}

}  // namespace

std::string ToValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Steps over one byte only, so good text right after a bad byte survives. E2 82
            // followed by "A" becomes two U+FFFD and then "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

int PreferenceValues::GetInt(std::string_view key, int fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : fallback;
}

std::string PreferenceValues::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

void PreferenceValues::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceValues::SetString(std::string_view key, std::string_view value) {
    Set(key, Repaired(value, key));
}

// Both setters end here, so the change count for them is kept in one place. The key is repaired
// before the lookup, so keys that repair to the same text share one entry. Storing an equal value
// returns early and leaves the revision alone.
void PreferenceValues::Set(std::string_view key, Value value) {
    const std::string validKey = Repaired(key, key);
    auto it = values.find(validKey);
    if (it == values.end()) {
        values.emplace(validKey, std::move(value));
    } else if (it->second != value) {
        // Variants of different kinds are unequal, so putting the int 5 over the string "5" is a
        // change.
        it->second = std::move(value);
    } else {
        return;
    }
    ++revision;
}

void PreferenceValues::Delete(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    values.erase(it);
    ++revision;
}

std::vector<std::string> PreferenceValues::Keys(std::string_view prefix) const {
    std::vector<std::string> keys;
    // Keys are sorted, so those with a common prefix stand together and the walk can stop at the
    // first one without it. With "a1", "b1", "b2", "c" and the prefix "b" it gives "b1" and "b2";
    // an empty prefix gives every key.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

bool PreferenceValues::HoldsString(std::string_view key) const {
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second);
}

void PreferenceValues::Clear() {
    if (values.empty()) return;
    values.clear();
    // One change however many keys went; clearing an empty store is none.
    ++revision;
}

}  // namespace Cubiclove
