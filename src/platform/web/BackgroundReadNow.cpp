// Reading a file at once, for the browser: its files sit in memory and a page has no worker threads.
#include "platform/ResourceStore.hpp"
#include "platform/sdl/BackgroundRead.hpp"

namespace Cubiclove {

std::future<std::optional<std::string>> ReadInBackground(const std::filesystem::path& file) {
    std::promise<std::optional<std::string>> now;
    now.set_value(ReadClipBytes(file));
    return now.get_future();
}

}  // namespace Cubiclove
