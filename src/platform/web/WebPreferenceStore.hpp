// The preference store in the browser: the JSON file in the page's memory, kept in IndexedDB.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file/FilePreferenceStore.hpp"

namespace Cubiclove {

// The page's files vanish with the page, so every Flush also puts the file's bytes into the
// browser's IndexedDB and waits until the browser reports the write committed; only then does the
// Flush count as done. The page loads those bytes back into the file before the game starts.
class WebPreferenceStore : public FilePreferenceStore {
public:
    // Where the page keeps the file it loads from IndexedDB before the game starts.
    static std::filesystem::path DefaultFile();

    explicit WebPreferenceStore(std::filesystem::path file);

    // Writes the file, then waits for IndexedDB's commit. False, with a log line, when either fails;
    // the values stay and the next Flush tries again.
    bool Flush() override;
    // The page has no writer thread: the write and its commit are waited for here, as Flush does.
    void FlushInBackground(std::function<ComputedValues()> compute, std::function<void(bool)> done) override {
        PreferenceStore::FlushInBackground(std::move(compute), std::move(done));
    }
    // For a page being hidden, when nothing may wait: writes the file and hands it to IndexedDB.
    void FlushWithoutWaiting();

private:
    std::optional<std::string> FileText() const;

    // The bytes IndexedDB is known to hold.
    std::optional<std::string> kept;
};

}  // namespace Cubiclove
