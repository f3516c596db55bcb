// Fuzzes the preference store's load with any file content: the store opens, and what a flush kept is
// there, value for value, after reopening; a second write of the same values gives the same file.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzCheck.hpp"
#include "platform/file/FilePreferenceStore.hpp"

using namespace Cubiclove;

namespace {

// A folder in memory when the system has one: every flush syncs, and a disk would make that slow.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        // libFuzzer may end the process without running exit handlers: folders of runs that have ended
        // are removed by the next one.
        const std::string prefix = "cubiclove-fuzz-prefs-";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const std::string digits = name.substr(prefix.size());
            if (digits.empty() || digits.size() > 9 ||
                digits.find_first_not_of("0123456789") != std::string::npos)
                continue;
            if (::kill(static_cast<pid_t>(std::stol(digits)), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ec);
        }
        std::filesystem::path f = base / (prefix + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog quiet;
    LogScope scope(quiet);
    const std::filesystem::path folder = Folder();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove(entry.path(), ec);
    const std::filesystem::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    PreferenceValues kept;
    {
        FilePreferenceStore store(file);
        // A change, so that the flush writes whatever was read.
        store.SetInt("fuzz_probe", static_cast<int>(size));
        FUZZ_CHECK(store.Flush());
        kept = store.Values();
    }
    const std::string written = ReadAll(file);
    {
        FilePreferenceStore reopened(file);
        FUZZ_CHECK(!reopened.DamagedFileKeptAs());
        FUZZ_CHECK(reopened.Values().All() == kept.All());
        reopened.SetInt("fuzz_probe", -1);
        reopened.SetInt("fuzz_probe", static_cast<int>(size));
        FUZZ_CHECK(reopened.Flush());
    }
    FUZZ_CHECK(ReadAll(file) == written);
    return 0;
}
