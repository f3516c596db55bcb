// Reading the preference file at opening, and its durable replacement on Flush.
#include "platform/file/FilePreferenceStore.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <simdjson.h>

#include "platform/Log.hpp"
#include "platform/file/DurableFile.hpp"
#include "platform/file/PreferenceSalvage.hpp"

namespace Cubiclove {
namespace {

std::string ErrnoText(int error) {
    return std::generic_category().message(error);
}

// The folder whose entry for file a rename changes.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string TemporaryPrefix(const std::filesystem::path& file) {
    return file.filename().string() + ".tmp-";
}

// Whole file through POSIX calls, so that a failure leaves its reason in errno.
std::optional<std::string> ReadFileKeepingErrno(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                    out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                else
                    out += c;
        }
    }
    out += '"';
}

// Follows the path's links to the file they finally name, which need not exist yet.
std::filesystem::path ResolveLinks(const std::filesystem::path& file) {
    std::filesystem::path current = file;
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(current, ec); ++hops) {
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) break;
        current = next.is_absolute() ? next : FolderOf(current) / next;
    }
    return current.lexically_normal();
}

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path f)
    : file(std::move(f)), target(ResolveLinks(file)) {
    flushedRevision = values.Revision();
    Open();
    RemoveStaleTemporaries();
    // Members salvaged from a damaged file go back to the device at once: the damaged file was moved.
    if (damagedKeptAs && values.Revision() != flushedRevision) {
        const std::optional<std::string> damage = lastError;
        if (Flush()) lastError = damage;
    } else
        flushedRevision = values.Revision();
}

FilePreferenceStore::~FilePreferenceStore() {
    WaitForWrites();
    if (values.Revision() != flushedRevision) Flush();
}

void FilePreferenceStore::Open() {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return;  // first run on this device
        Fail(fmt::format("[저장소] 설정 파일을 열 수 없음: {} ({}) — 빈 설정으로 시작", file.string(),
                         ErrnoText(errno)));
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        // Not ours to move: a folder or device given by mistake. Flush will fail on it too.
        Fail(fmt::format("[저장소] 설정 파일 자리에 일반 파일이 아닌 것이 있음: {} — 빈 설정으로 시작",
                         file.string()));
        return;
    }
    const std::optional<std::string> text = ReadFileKeepingErrno(target);
    if (!text) {
        KeepAside(ErrnoText(errno), {});
        return;
    }
    std::string reason;
    Parse(*text, reason);
    if (!reason.empty()) KeepAside(reason, *text);
}

void FilePreferenceStore::Parse(const std::string& text, std::string& reason) {
    if (text.empty()) return;  // nothing was ever written into it
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    if (const auto error = parser.parse(padded).get(root)) {
        reason = simdjson::error_message(error);
        return;
    }
    simdjson::dom::object object;
    if (root.get_object().get(object)) {
        reason = "JSON 객체가 아님";
        return;
    }
    // A member that is neither an int nor a string, or a key written twice, never came from this store's
    // writer: the file is damaged there, and it is kept aside whole so that nothing in it is dropped.
    std::vector<std::string> strange;
    for (const auto member : object) {
        std::int64_t number = 0;
        std::string_view string;
        if (values.Has(member.key)) {
            strange.push_back(std::string(member.key) + " (중복)");
        } else if (member.value.get_int64().get(number) == simdjson::SUCCESS && number >= INT_MIN &&
                   number <= INT_MAX) {
            values.SetInt(member.key, static_cast<int>(number));
        } else if (member.value.get_string().get(string) == simdjson::SUCCESS) {
            values.SetString(member.key, string);
        } else {
            strange.push_back(std::string(member.key) + " (정수도 문자열도 아님)");
        }
    }
    if (!strange.empty()) reason = "읽을 수 없는 항목: " + fmt::format("{}", fmt::join(strange, ", "));
}

void FilePreferenceStore::KeepAside(const std::string& reason, const std::string& text) {
    // The file as a whole is not trusted: only the entries that are still whole are kept.
    values.Clear();
    const SalvagedFile salvaged = SalvageMembers(text);
    const std::string base = target.string() + ".damaged-" + LocalTimestamp();
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 2;
         std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found; ++n)
        aside = base + "-" + std::to_string(n);
    if (::rename(target.c_str(), aside.c_str()) != 0) {
        Fail(fmt::format("[저장소] 설정 파일 파손: {} ({}) — 따로 옮기지 못함 ({}), 빈 설정으로 시작",
                         file.string(), reason, ErrnoText(errno)));
        return;
    }
    damagedKeptAs = aside;
    for (const auto& [key, value] : salvaged.members) {
        if (const int* number = std::get_if<int>(&value))
            values.SetInt(key, *number);
        else
            values.SetString(key, std::get<std::string>(value));
    }
    const std::string lost = salvaged.lost.empty()
                                 ? std::string()
                                 : fmt::format(", 잃은 항목: {}", fmt::join(salvaged.lost, ", "));
    if (salvaged.members.empty())
        Fail(fmt::format("[저장소] 설정 파일 파손: {} ({}) — {} 로 옮겨 두고 빈 설정으로 시작{}",
                         file.string(), reason, aside.string(), lost));
    else
        Fail(fmt::format("[저장소] 설정 파일 파손: {} ({}) — {} 로 옮겨 두고 온전한 항목 {}개를 살려 시작{}",
                         file.string(), reason, aside.string(), salvaged.members.size(), lost));
}

// A temporary file of a process that no longer runs was cut off by a crash; its rename never came.
void FilePreferenceStore::RemoveStaleTemporaries() const {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

std::string FilePreferenceStore::Serialize(const PreferenceValues& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : values.All()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        AppendString(out, key);
        out += ": ";
        if (const int* number = std::get_if<int>(&value))
            out += std::to_string(*number);
        else
            AppendString(out, std::get<std::string>(value));
    }
    out += first ? "}\n" : "\n}\n";
    return out;
}

bool FilePreferenceStore::Flush() {
    WaitForWrites();
    if (values.Revision() == flushedRevision) return true;
    if (!WriteReplacing(Serialize(values))) return false;
    flushedRevision = values.Revision();
    lastError.reset();
    return true;
}

void FilePreferenceStore::FlushInBackground(std::function<ComputedValues()> compute,
                                            std::function<void(bool)> done) {
    WaitForWrites();
    auto job = std::make_unique<Writing>();
    job->revision = values.Revision();
    job->done = std::move(done);
    Writing* w = job.get();
    // The writer works on its own copy: the game goes on changing the values meanwhile.
    w->thread = std::thread([w, copy = values, compute = std::move(compute), file = file, target = target,
                             failing = failingStep]() mutable {
        if (compute) w->computed = compute();
        for (const auto& [key, value] : w->computed) {
            if (value)
                copy.SetString(key, *value);
            else
                copy.Delete(key);
        }
        w->failure = WriteFile(file, target, Serialize(copy), failing);
        w->ended.store(true, std::memory_order_release);
    });
    writing = std::move(job);
}

void FilePreferenceStore::DeliverWrites() {
    if (writing && writing->ended.load(std::memory_order_acquire)) HandOver();
}

void FilePreferenceStore::WaitForWrites() {
    if (writing) HandOver();
}

// The computed values join the store as the file has them; the file is up to date when nothing else
// changed while it was written.
void FilePreferenceStore::HandOver() {
    std::unique_ptr<Writing> w = std::move(writing);
    w->thread.join();
    const bool unchanged = values.Revision() == w->revision;
    for (const auto& [key, value] : w->computed) {
        if (value)
            values.SetString(key, *value);
        else
            values.Delete(key);
    }
    const bool ok = !w->failure;
    if (ok) {
        if (unchanged) flushedRevision = values.Revision();
        lastError.reset();
    } else {
        Fail(*w->failure);
    }
    if (w->done) w->done(ok);
}

bool FilePreferenceStore::WriteReplacing(const std::string& text) {
    if (auto failure = WriteFile(file, target, text, failingStep)) {
        Fail(std::move(*failure));
        return false;
    }
    return true;
}

std::optional<std::string> FilePreferenceStore::WriteFile(const std::filesystem::path& file,
                                                          const std::filesystem::path& target,
                                                          const std::string& text,
                                                          std::optional<WriteStep> failing) {
    const std::filesystem::path folder = FolderOf(target);
    const auto failed = [&](std::string_view step, int error) {
        return fmt::format("[저장소] 설정을 저장하지 못함: {} ({}: {})", file.string(), step,
                           ErrnoText(error));
    };

    // A device, FIFO or folder where the file should be is not replaced: it was not ours.
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return fmt::format("[저장소] 설정을 저장하지 못함: {} (일반 파일이 아닌 것이 있어 바꾸지 않음)",
                           file.string());

    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return failed("폴더 만들기", ec.value());
    }

    if (const auto failure = ReplaceFileDurably(target, text, failing))
        return failed(failure->step, failure->error);
    return std::nullopt;
}

void FilePreferenceStore::Fail(std::string message) {
    LogError(message);
    lastError = std::move(message);
}

}  // namespace Cubiclove
