// The device's preference store kept in one JSON file, replaced whole and durably by each Flush.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/PreferenceStore.hpp"
#include "platform/file/DurableFile.hpp"
#include "platform/file/PreferenceValues.hpp"

namespace Cubiclove {

// The file is one JSON object, members in key order: ints as numbers, strings as strings.
// Flush writes a temporary file next to it, syncs it, renames it over the old file and syncs the
// folder, so after a crash the file holds either the old or the new values, never a mix. A file path
// that is a symbolic link is followed: the link stays, and its target is the file read and replaced.
// A device, FIFO or folder in the file's place is never read nor replaced: every Flush fails on it.
class FilePreferenceStore : public PreferenceStore {
public:
    // Reads the file at once. A missing file gives an empty store. A file that cannot be read or
    // parsed, or that holds an entry the store never writes (a value neither an int nor a string, a key
    // twice), is renamed aside (never over an earlier aside file) and logged with the keys it costs; the
    // store starts with every entry still whole in it (a damaged byte costs the one entry that holds it),
    // written back at once.
    explicit FilePreferenceStore(std::filesystem::path file);
    // Writes what is still unflushed, as the game does when it quits.
    ~FilePreferenceStore() override;
    FilePreferenceStore(const FilePreferenceStore&) = delete;
    FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;

    // Values.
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

    // Storage. Flush does nothing and succeeds when no value changed since the last successful one.
    // On failure the values stay in memory, the file keeps its earlier content, and the next Flush
    // tries again.
    bool Flush() override;
    // The write runs on a thread of its own, on a copy of the values; done runs from DeliverWrites or
    // WaitForWrites. The destructor and Flush wait for it.
    void FlushInBackground(std::function<ComputedValues()> compute, std::function<void(bool)> done) override;
    void DeliverWrites() override;
    bool WriteOnItsWay() const override { return writing != nullptr; }
    void WaitForWrites() override;
    const std::filesystem::path& File() const { return file; }
    const PreferenceValues& Values() const { return values; }
    // The file actually read and written: File() with its links resolved.
    const std::filesystem::path& Target() const { return target; }
    // The message of the last failure, until a Flush succeeds.
    const std::optional<std::string>& LastError() const { return lastError; }
    // The steps of a durable write, in order. A test makes one of them fail, as the system would with
    // errno EIO, on every write from then on (none: every step runs as it is).
    using WriteStep = Cubiclove::WriteStep;
    void FailWritesAt(std::optional<WriteStep> step) { failingStep = step; }
    // Where a damaged file found at opening was put, if one was.
    const std::optional<std::filesystem::path>& DamagedFileKeptAs() const { return damagedKeptAs; }

private:
    void Open();
    void Parse(const std::string& text, std::string& reason);
    void KeepAside(const std::string& reason, const std::string& text);
    void RemoveStaleTemporaries() const;
    static std::string Serialize(const PreferenceValues& values);
    bool WriteReplacing(const std::string& text);
    // The durable replacement of the file by text: the message of a failure, or none. Logs nothing, so
    // the writer thread can call it.
    static std::optional<std::string> WriteFile(const std::filesystem::path& file,
                                                const std::filesystem::path& target, const std::string& text,
                                                std::optional<WriteStep> failing);
    void Fail(std::string message);
    void HandOver();

    // The write on its way on the writer thread.
    struct Writing {
        std::thread thread;
        std::atomic<bool> ended{false};
        std::uint64_t revision = 0;
        ComputedValues computed;
        std::optional<std::string> failure;
        std::function<void(bool)> done;
    };
    std::unique_ptr<Writing> writing;

    std::filesystem::path file;
    std::filesystem::path target;
    PreferenceValues values;
    std::uint64_t flushedRevision = 0;
    std::optional<std::string> lastError;
    std::optional<std::filesystem::path> damagedKeptAs;
    std::optional<WriteStep> failingStep;
};

}  // namespace Cubiclove
