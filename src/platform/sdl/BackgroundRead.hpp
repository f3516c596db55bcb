// Reading a whole file without holding up the frame: where the platform has threads, on a worker.
#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

// The file's bytes, or nothing when it cannot be read. On the desktop a worker thread reads it (and
// the calling thread when no thread can be had); in the browser the file is already in memory and
// is read at once, since a browser page without threads never runs the worker.
std::future<std::optional<std::string>> ReadInBackground(const std::filesystem::path& file);

// The read itself: a regular file's bytes, or nothing. It writes no log line, since it may run off the
// main thread; the clip reports a file that did not read when it opens.
inline std::optional<std::string> ReadClipBytes(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file, NoFileSizeLimit);
    if (read.status != FileReadStatus::Ok) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace Cubiclove
