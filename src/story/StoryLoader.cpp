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

std::optional<std::string> FindStoryText(std::string_view fileName) {
    const std::filesystem::path name{std::string(fileName)};
    ResourceStore* resources = Services().resources;
    if (resources) {
        const std::string resourcePath = "Dialogue/" + name.stem().string();
        std::optional<std::string> text = resources->LoadText(resourcePath);
        if (text && !text->empty()) return text;
    }
    const std::filesystem::path& dataFolder = Services().dataFolder;
    if (dataFolder.empty()) return std::nullopt;
    std::optional<std::string> text = ReadWholeFile(dataFolder / "Data" / "Dialogue" / name);
    if (text && !text->empty()) return text;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StoryLoader::FindText(std::string_view fileName) {
    // A name from a save slot must not reach outside the story folders; it is treated as missing.
    if (fileName.empty() || !IsContainedPath(fileName)) return std::nullopt;
    return FindStoryText(fileName);
}

std::shared_ptr<StoryData> StoryLoader::Load(std::string_view fileName) {
    const std::optional<std::string> text = FindText(fileName);
    if (!text) {
        LogError("스토리 파일 없음: " + std::string(fileName));
        return nullptr;
    }
    return Parse(*text, fileName);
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
