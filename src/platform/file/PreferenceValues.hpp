// The values of a preference store: one int or one string per key, in key order, with a change count.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Cubiclove {

class PreferenceValues {
public:
    using Value = std::variant<int, std::string>;

    bool Has(std::string_view key) const { return values.find(key) != values.end(); }
    // A key holding the other kind reads as missing.
    int GetInt(std::string_view key, int fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // Setting a key replaces what it held, of either kind. Text that is not valid UTF-8 is stored with
    // U+FFFD in place of each bad sequence, so what is written out always reads back.
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    std::vector<std::string> Keys(std::string_view prefix) const;
    bool HoldsString(std::string_view key) const;
    void Clear();

    const std::map<std::string, Value, std::less<>>& All() const { return values; }
    // Grows by one with every call that changed a value; never goes back.
    std::uint64_t Revision() const { return revision; }

private:
    void Set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values;
    std::uint64_t revision = 0;
};

// The text with every byte sequence that is not well-formed UTF-8 replaced by U+FFFD.
std::string ToValidUtf8(std::string_view text);

}  // namespace Cubiclove
