// Reading a file on a worker thread, for platforms with threads.
#include <system_error>

#include "platform/ResourceStore.hpp"
#include "platform/sdl/BackgroundRead.hpp"

namespace Cubiclove {

std::future<std::optional<std::string>> ReadInBackground(const std::filesystem::path& file) {
    try {
        return std::async(std::launch::async, [path = file] { return ReadClipBytes(path); });
    } catch (const std::system_error&) {
        // No thread to spare: read it here.
        std::promise<std::optional<std::string>> now;
        now.set_value(ReadClipBytes(file));
        return now.get_future();
    }
}

}  // namespace Cubiclove
