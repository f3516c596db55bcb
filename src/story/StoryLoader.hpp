// Reads a story file by name from the resource store or the data folder and indexes its nodes by key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "story/StoryData.hpp"

namespace Cubiclove {

class StoryLoader {
public:
    // The story named fileName (such as "story.json"), or nullptr when none could be read. The resource
    // "Dialogue/<name without folder and extension>" is tried first, then <data
    // folder>/Data/Dialogue/fileName. A name that would leave those folders (absolute, or with "..") is
    // refused like a missing file.
    static std::shared_ptr<StoryData> Load(std::string_view fileName);
    // The text Load would parse, found the same way; nothing (and no log line) when there is none.
    static std::optional<std::string> FindText(std::string_view fileName);

    // Parses story text and indexes its nodes; sourceFile becomes the story's sourceFile. nullptr when
    // the text is not a story record.
    static std::shared_ptr<StoryData> Parse(std::string_view text, std::string_view sourceFile);
};

}  // namespace Cubiclove
