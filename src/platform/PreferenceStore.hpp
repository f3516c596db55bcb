// The device's preference store: ints and strings under string keys, written out by Flush.
#pragma once

#include <string>
#include <string_view>

namespace Cubiclove {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every change durable; false when the store could not be written (a log line says why).
    virtual bool Flush() = 0;
};

}  // namespace Cubiclove
