// A preference store that lives in memory only: the tests' device, with a switch that makes Flush fail.
#pragma once

#include "platform/PreferenceStore.hpp"
#include "platform/file/PreferenceValues.hpp"

namespace Cubiclove {

class MemoryPreferenceStore : public PreferenceStore {
public:
    bool HasKey(std::string_view key) const override { return values.Has(key); }
    int GetInt(std::string_view key, int fallback = 0) const override { return values.GetInt(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        return values.GetString(key, fallback);
    }
    void SetInt(std::string_view key, int value) override { values.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override { values.SetString(key, value); }
    void DeleteKey(std::string_view key) override { values.Delete(key); }
    std::vector<std::string> Keys(std::string_view prefix = {}) const override { return values.Keys(prefix); }
    bool HoldsString(std::string_view key) const override { return values.HoldsString(key); }
    // True unless failing was switched on; a failing flush logs an error line as the file store does.
    bool Flush() override;

    // For tests of callers.
    void SetFlushFails(bool fails) { flushFails = fails; }
    // Calls of Flush so far, failed ones included.
    int FlushCount() const { return flushCount; }
    // True when a value changed since the last successful Flush.
    bool HasUnflushedChanges() const { return values.Revision() != flushedRevision; }
    const PreferenceValues& Values() const { return values; }

private:
    PreferenceValues values;
    std::uint64_t flushedRevision = 0;
    bool flushFails = false;
    int flushCount = 0;
};

}  // namespace Cubiclove
