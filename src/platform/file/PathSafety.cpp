// Keeping resource paths inside their root, and reading whole regular files within a size limit.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#include "platform/Log.hpp"
#include "platform/ResourceStore.hpp"

namespace Cubiclove {

// Decides whether a resource path may be used and reads whole files under a byte limit.
// IsContainedPath judges the text alone without touching the disk, while ResolvesInside resolves
// symbolic links on disk and compares the results, so the two catch different escapes.
// ReadRegularFile does the reading and reports a status with an error number or size.
// ReadWholeFile wraps it, hands a refusal to WarnFileRefused for logging and reduces the outcome
// to the bytes or nullopt.
bool IsContainedPath(std::string_view relative) {
    if (relative.empty()) return false;
    // C file calls stop at the first NUL, so such a path would be opened under a shorter name than
    // the one checked here.
    if (relative.find('\0') != std::string_view::npos) return false;
    // A leading separator of either kind is a root; "C:" is a root name on Windows and on file systems
    // shared with it.
    if (relative.front() == '/' || relative.front() == '\\') return false;
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (relative.size() >= 2 && isLetter(relative[0]) && relative[1] == ':') return false;
    // Backslashes count as separators too, so that "..\\x" cannot climb out on any system.
    std::size_t start = 0;
    // The bound is <= because a path ending in a separator has one last empty part: for "a/" start
    // reaches 2, the size. Empty parts pass. "a/../b" is refused even though it would stay inside,
    // while "a..b" passes, since a part must equal ".." exactly.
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

FileRead ReadRegularFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
    FileRead result;
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one. It is refused below anyway.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either.
        result.status =
            errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Unreadable;
        result.error = errno;
        return result;
    }
    struct stat info {};
    // Asking the open descriptor, not the path, ties the checks to the very file that is read,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.status = FileReadStatus::Unreadable;
        // Saved before close, which may overwrite errno.
        result.error = errno;
        ::close(fd);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = FileReadStatus::NotRegular;
        ::close(fd);
        return result;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        result.size = size;
        ::close(fd);
        return result;
    }
    // The size only sets the reservation; the loop reads to the end of the file, so one that
    // shrank or grew since fstat is handled too.
    result.bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            result.status = FileReadStatus::Unreadable;
            result.error = errno;
            // Dropped so that part of a file is not left in the result of a failed read.
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same limit.
        if (result.bytes.size() + static_cast<std::uint64_t>(n) > maxBytes) {
            result.status = FileReadStatus::TooLarge;
            // The bytes seen so far, not the final length: with a limit of 100000, two full chunks
            // report 131072.
            result.size = result.bytes.size() + static_cast<std::uint64_t>(n);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileReadStatus::Ok;
    return result;
}

void WarnFileRefused(const FileRead& read, const std::filesystem::path& file) {
    switch (read.status) {
        case FileReadStatus::Ok:
        case FileReadStatus::Missing:
            return;
        case FileReadStatus::NotRegular:
            LogWarning("[리소스] 일반 파일이 아니라서 읽지 않음: " + file.string());
            return;
        case FileReadStatus::TooLarge:
            LogWarning(fmt::format("[리소스] 파일이 너무 커서 읽지 않음: {} ({} 바이트, 한도 {} 바이트)",
                                   file.string(), read.size, MaxTextFileBytes));
            return;
        case FileReadStatus::Unreadable:
            LogWarning(fmt::format("[리소스] 파일을 읽을 수 없음: {} ({})", file.string(),
                                   std::generic_category().message(read.error)));
            return;
    }
}

// A missing file and a refused one both give nullopt, but only the refused one is logged. An empty
// file gives an empty string.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::uint64_t maxBytes) {
    FileRead read = ReadRegularFile(file, maxBytes);
    if (read.status == FileReadStatus::Ok) return std::move(read.bytes);
    WarnFileRefused(read, file);
    return std::nullopt;
}

// Compares whole components, not characters: with folder /data/res, the file /data/resource/x is
// outside because "resource" differs from "res". The file need not exist, since weakly_canonical
// resolves the part that does and normalises the rest. The folder itself counts as inside.
bool ResolvesInside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, ec);
    if (ec) return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    auto b = base.begin(), r = resolved.begin();
    for (; b != base.end(); ++b, ++r) {
        // This empty last component has no counterpart in a file's path, so comparing it would
        // refuse files that lie inside.
        if (b->empty() && std::next(b) == base.end()) break;  // a trailing separator
        if (r == resolved.end() || *b != *r) return false;
    }
    return true;
}

}  // namespace Cubiclove
