// Fuzzes the story reader and its index: what reads writes out and reads back the same, and the index
// holds exactly the first node of every key.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "FuzzCheck.hpp"
#include "platform/RecordJson.hpp"
#include "story/StoryLoader.hpp"

using namespace Cubiclove;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLog quiet;
    LogScope scope(quiet);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto story = StoryLoader::Parse(text, "story.json");
    if (!story) return 0;
    FUZZ_CHECK(story->sourceFile == "story.json");

    std::unordered_map<std::string_view, const DialogueNode*> first;
    for (const DialogueNode& node : story->nodeList)
        if (!node.key.empty()) first.emplace(node.key, &node);
    FUZZ_CHECK(story->nodes.size() == first.size());
    for (const auto& [key, node] : first) FUZZ_CHECK(story->Find(key) == node);
    FUZZ_CHECK(story->Find("") == nullptr);

    const std::string once = WriteRecord(*story);
    const auto again = StoryLoader::Parse(once, "story.json");
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(WriteRecord(*again) == once);
    FUZZ_CHECK(again->nodes.size() == story->nodes.size());
    return 0;
}
