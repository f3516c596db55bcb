// Keeping resource paths inside their root, and reading whole files.
#include <fstream>
#include <iterator>

#include "platform/ResourceStore.hpp"

namespace Cubiclove {

bool IsContainedPath(std::string_view relative) {
    if (relative.empty()) return false;
    if (relative.find('\0') != std::string_view::npos) return false;
    // A leading separator of either kind is a root; "C:" is a root name on Windows and on file systems
    // shared with it.
    if (relative.front() == '/' || relative.front() == '\\') return false;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (relative.size() >= 2 && isLetter(relative[0]) && relative[1] == ':') return false;
    // Backslashes count as separators too, so that "..\\x" cannot climb out on any system.
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = relative.find_first_of("/\\", start);
        const std::string_view part =
            relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace Cubiclove
