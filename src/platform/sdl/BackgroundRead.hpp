// Reading a whole file without holding up the frame: where the platform has threads, on a worker.
#pragma once

#include <filesystem>
#include <future>
#include <optional>
#include <string>

namespace Cubiclove {

// The file's bytes, or nothing when it cannot be read. On the desktop a worker thread reads it (and
// the calling thread when no thread can be had); in the browser the file is already in memory and
// is read at once, since a browser page without threads never runs the worker.
std::future<std::optional<std::string>> ReadInBackground(const std::filesystem::path& file);

}  // namespace Cubiclove
