// Replacing a file whole and durably: a temporary beside it, synced, renamed over it, the folder synced.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Cubiclove {

// The steps of a durable write, in order.
enum class WriteStep { OpenTemporary, Write, Sync, Close, Rename, OpenFolder, SyncFolder };

struct WriteFailure {
    const char* step;  // the step's name, as the error lines give it
    int error;         // errno
};

// After a crash the file holds either its old or its new content, never a mix; a failure before the
// rename leaves the old file as it was and no temporary behind. The folder must exist. failing makes that
// step fail as the system would with EIO (for tests).
std::optional<WriteFailure> ReplaceFileDurably(const std::filesystem::path& target, const std::string& text,
                                               std::optional<WriteStep> failing = std::nullopt);

}  // namespace Cubiclove
