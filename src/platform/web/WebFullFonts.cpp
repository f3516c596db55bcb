// Fetching the full fonts with the browser's own download, one file after the other.
#include "platform/web/WebFullFonts.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/wget.h>

#include <system_error>

#include "platform/FontArrival.hpp"
#include "platform/Log.hpp"
#include "platform/web/WebLoop.hpp"

namespace Cubiclove {
namespace {

// Downloads the fonts as a chain of callbacks, one file at a time. FetchNext starts a download,
// Arrived moves on to the next file, and Failed waits and tries the same one again; all share the
// state in fetching.
constexpr int Tries = 5;
// The wait grows with each failure: 1, 2, 3 and 4 seconds, then the fifth failure gives up.
constexpr int FirstWaitMs = 1000;

struct Fetch {
    std::filesystem::path assets;
    std::vector<std::string> files;
    std::size_t next = 0;
    int failed = 0;
};

Fetch* fetching = nullptr;

void FetchNext(void*);

void Arrived(const char*) {
    ++fetching->next;
    // Each file has its own count of tries.
    fetching->failed = 0;
    FetchNext(nullptr);
}

void Failed(const char*) {
    const std::string& file = fetching->files[fetching->next];
    if (++fetching->failed >= Tries) {
        LogError("[글꼴] 전체 글꼴을 받지 못함, 첫 글꼴로 계속: " + file);
        // Lines held back for the full set are drawn with what there is.
        ResetFontArrival();
        return;
    }
    LogWarning("[글꼴] 전체 글꼴 받기 실패, 다시 받음: " + file);
    emscripten_async_call(FetchNext, nullptr, FirstWaitMs * fetching->failed);
}

void FetchNext(void*) {
    if (fetching->next == fetching->files.size()) {
        // The first file's folder stands for the whole set, so the files are expected to share it.
        FullFontsArrived(fetching->assets / std::filesystem::path(fetching->files.front()).parent_path());
        return;
    }
    const std::string& file = fetching->files[fetching->next];
    const std::filesystem::path target = fetching->assets / file;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    emscripten_async_wget(file.c_str(), target.c_str(), Arrived, Failed);
}

}  // namespace

void FetchFullFontsLater(const std::filesystem::path& assets, std::vector<std::string> files) {
    // Leaves before ExpectFullFonts, so no text waits for fonts that are not coming.
    if (files.empty()) return;
    ExpectFullFonts();
    fetching = new Fetch{assets, std::move(files)};
    AfterFirstFrame([] { emscripten_async_call(FetchNext, nullptr, FirstWaitMs); });
}

}  // namespace Cubiclove
