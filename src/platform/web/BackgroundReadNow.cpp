// Reading a file at once, for the browser: its files sit in memory and a page has no worker threads.
#include "platform/ResourceStore.hpp"
#include "platform/sdl/BackgroundRead.hpp"

namespace Cubiclove {
namespace {

// Off the main thread no log line is written; the clip reports a file that did not read when it opens.
std::optional<std::string> ReadClipBytes(const std::filesystem::path& file) {
    FileRead read = ReadRegularFile(file, NoFileSizeLimit);
    if (read.status != FileReadStatus::Ok) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace

std::future<std::optional<std::string>> ReadInBackground(const std::filesystem::path& file) {
    std::promise<std::optional<std::string>> now;
    now.set_value(ReadClipBytes(file));
    return now.get_future();
}

}  // namespace Cubiclove
