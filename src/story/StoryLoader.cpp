// Story lookup (resource store, then data folder), record JSON parsing and the node index.
#include "story/StoryLoader.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/RecordJson.hpp"

namespace Cubiclove {
namespace {

// What was found under a story's name: its text, or why there is none.
enum class Found { Text, Missing, Empty, Refused };

Found FindStoryText(std::string_view fileName, std::string& text) {
    const std::filesystem::path name{std::string(fileName)};
    bool empty = false;
    if (ResourceStore* resources = Services().resources) {
        const std::string resourcePath = "Dialogue/" + name.stem().string();
        if (std::optional<std::string> resource = resources->LoadText(resourcePath)) {
            if (!resource->empty()) {
                text = std::move(*resource);
                return Found::Text;
            }
            empty = true;
        }
    }
    const std::filesystem::path& dataFolder = Services().dataFolder;
    if (dataFolder.empty()) return empty ? Found::Empty : Found::Missing;
    const std::filesystem::path file = dataFolder / "Data" / "Dialogue" / name;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)))
        return empty ? Found::Empty : Found::Missing;
    // A link in the data folder may point anywhere; the story must still come from inside it.
    if (!ResolvesInside(dataFolder, file)) {
        LogWarning("[리소스] 데이터 폴더 밖을 가리키는 링크라서 읽지 않음: " + file.string());
        return Found::Refused;
    }
    FileRead read = ReadRegularFile(file, MaxTextFileBytes);
    switch (read.status) {
        case FileReadStatus::Ok:
            if (read.bytes.empty()) return Found::Empty;
            text = std::move(read.bytes);
            return Found::Text;
        case FileReadStatus::Missing:
            return empty ? Found::Empty : Found::Missing;
        default:
            WarnFileRefused(read, file);
            return Found::Refused;
    }
}

}  // namespace

std::optional<std::string> StoryLoader::FindText(std::string_view fileName) {
    // A name from a save slot must not reach outside the story folders; it is treated as missing.
    if (fileName.empty() || !IsContainedPath(fileName)) return std::nullopt;
    std::string text;
    if (FindStoryText(fileName, text) != Found::Text) return std::nullopt;
    return text;
}

std::shared_ptr<StoryData> StoryLoader::Load(std::string_view fileName) {
    std::string text;
    // A name from a save slot must not reach outside the story folders; it is treated as missing.
    const Found found =
        !fileName.empty() && IsContainedPath(fileName) ? FindStoryText(fileName, text) : Found::Missing;
    switch (found) {
        case Found::Text:
            break;
        case Found::Missing:
            LogError("스토리 파일 없음: " + std::string(fileName));
            return nullptr;
        case Found::Empty:
            LogError("스토리 파일이 비어 있음: " + std::string(fileName));
            return nullptr;
        case Found::Refused:
            LogError("스토리 파일을 읽지 않음: " + std::string(fileName));
            return nullptr;
    }
    auto story = Parse(text, fileName);
    // The reader has said what it could not read; this line says in which file.
    if (!story) LogError("스토리 파일을 읽을 수 없음: " + std::string(fileName) + " (스토리 기록이 아님)");
    return story;
}

std::shared_ptr<StoryData> StoryLoader::Parse(std::string_view text, std::string_view sourceFile) {
    // Read in place: the index is built over the story's final storage.
    auto story = std::make_shared<StoryData>();
    if (!RecordJsonDetail::Read(text, *story)) return nullptr;
    story->sourceFile.assign(sourceFile);
    story->nodes.clear();
    story->nodes.reserve(story->nodeList.size());
    for (const DialogueNode& node : story->nodeList) {
        if (node.key.empty()) continue;
        // emplace keeps the first node of a key.
        story->nodes.emplace(node.key, &node);
    }
    return story;
}

}  // namespace Cubiclove
