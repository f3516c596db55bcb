// Save files beside the preference store: the durable write out, the newest file in.
#include "platform/file/FolderSaveTransfer.hpp"

#include <fmt/format.h>

#include <system_error>

#include "platform/ResourceStore.hpp"
#include "platform/file/DurableFile.hpp"

namespace Cubiclove {

std::optional<std::string> FolderSaveTransfer::Offer(const std::string& fileName, const std::string& text,
                                                     std::string& error) {
    // filename() drops the folder part, so "a/b/save.json" is written as "save.json" directly in
    // folder.
    const std::filesystem::path file = folder / std::filesystem::path(fileName).filename();
    if (const auto failure = ReplaceFileDurably(file, text)) {
        error = fmt::format("{} ({}: {})", file.string(), failure->step,
                            std::generic_category().message(failure->error));
        return std::nullopt;
    }
    return file.string();
}

// done is called once, before Pick returns; its second argument is the chosen file's path, or the
// message when nothing matched.
void FolderSaveTransfer::Pick(Picked done) {
    std::error_code ec;
    std::filesystem::path newest;
    std::filesystem::file_time_type newestTime{};
    // A folder that cannot be opened gives the end iterator and so reads as holding no match. An
    // error set inside the body does not stop the loop, since increment resets ec before the
    // condition looks at it.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(FilePrefix) || it->path().extension() != ".json") continue;
        if (!it->is_regular_file(ec)) continue;
        const auto time = it->last_write_time(ec);
        // The first match is taken whatever its time, as a zero file time need not be earlier than
        // real ones. On equal times the file met first stays.
        if (newest.empty() || time > newestTime) {
            newest = it->path();
            newestTime = time;
        }
    }
    if (newest.empty()) {
        done(std::nullopt, fmt::format("{} 에 {}….json 파일이 없음", folder.string(), FilePrefix));
        return;
    }
    done(ReadWholeFile(newest), newest.string());
}

}  // namespace Cubiclove
