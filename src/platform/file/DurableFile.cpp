// Replacing a file whole and durably, each step checked and reported.
#include "platform/file/DurableFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Cubiclove {
namespace {

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal interrupted the call before anything was written, so the same range is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write may take only part of the text; the next round goes on from there.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool Injected(std::optional<WriteStep> failing, WriteStep step) {
    // An empty failing equals no step, so the real calls run. On a match the caller's
    // short-circuit skips the real call, and errno is set as if that call had failed.
    if (failing != step) return false;
    errno = EIO;
    return true;
}

std::optional<WriteFailure> Failure(const char* step, int error) {
    return WriteFailure{step, error};
}

}  // namespace

std::optional<WriteFailure> ReplaceFileDurably(const std::filesystem::path& target, const std::string& text,
                                               std::optional<WriteStep> failing) {
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // Lies in the target's own folder because rename cannot cross file systems; the process id
    // keeps two processes off the same temporary file.
    const std::filesystem::path temporary =
        folder / (target.filename().string() + ".tmp-" + std::to_string(::getpid()));
    const int fd = Injected(failing, WriteStep::OpenTemporary)
                       ? -1
                       : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("임시 파일 열기", errno);
    const auto Discard = [&](const char* step) {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        ::unlink(temporary.c_str());
        return Failure(step, error);
    };
    const auto closeAndDiscard = [&](const char* step) {
        const int error = errno;
        ::close(fd);
        // Puts back the errno of the failed step, which Discard reads next.
        errno = error;
        return Discard(step);
    };
    if (Injected(failing, WriteStep::Write) || !WriteAll(fd, text)) return closeAndDiscard("쓰기");
    // The data must be on disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (Injected(failing, WriteStep::Sync) || ::fsync(fd) != 0) return closeAndDiscard("fsync");
    // The descriptor is still open here, so it is really closed, unlike after a failed close
    // below, where it must not be closed again.
    if (Injected(failing, WriteStep::Close)) return closeAndDiscard("닫기");
    if (::close(fd) != 0) return Discard("닫기");
    // Replaces the target in one step: a reader sees the old file or the new one, never a mixture.
    if (Injected(failing, WriteStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0)
        return Discard("이름 바꾸기");

    // The new name is only durable once the folder itself is synced. Until then the write counts as
    // failed: the file holds one whole generation, and the next Flush writes again.
    const int folderFd = Injected(failing, WriteStep::OpenFolder)
                             ? -1
                             : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // From here on the temporary name is gone and the target is already new, so there is nothing
    // to discard.
    if (folderFd < 0) return Failure("폴더 열기", errno);
    bool synced = false;
    if (Injected(failing, WriteStep::SyncFolder))
        synced = false;
    else
        synced = ::fsync(folderFd) == 0 || errno == EINVAL;  // EINVAL: the file system cannot sync folders
    // Kept before close can change it.
    const int error = errno;
    ::close(folderFd);
    if (!synced) return Failure("폴더 fsync", error);
    return std::nullopt;
}

}  // namespace Cubiclove
