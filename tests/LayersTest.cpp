// The folders of src/ as layers: each includes only itself and the folders below it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace Cubiclove {
namespace {

// Bottom first. A new folder of src/ must be placed here.
constexpr std::array<std::string_view, 11> Layers = {"platform",   "state", "presentation", "menu",
                                                     "activities", "story", "save",         "screens",
                                                     "game",       "tools", "app"};

// Checks the include lines of the source tree against the order of Layers, where a folder's index
// is its height. The test walks each folder of src, reads its .cpp and .hpp files line by line and
// compares the included folder's index with the including one's. A higher target is an offence: a
// story file (5) may include state (1) but not save (6).
int LayerOf(std::string_view folder) {
    const auto found = std::find(Layers.begin(), Layers.end(), folder);
    return found == Layers.end() ? -1 : static_cast<int>(found - Layers.begin());
}

TEST(LayersTest, EveryFolderIncludesOnlyItselfAndTheFoldersBelowIt) {
    const std::filesystem::path src = CUBICLOVE_SOURCE_DIR "/src";
    // Captures the first folder of a quoted path; angle-bracket includes and quoted names without
    // a folder don't match.
    const std::regex include(R"re(^\s*#\s*include\s+"([A-Za-z_]+)/)re");
    std::vector<std::string> upward;
    for (const auto& folder : std::filesystem::directory_iterator(src)) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        const int layer = LayerOf(name);
        EXPECT_GE(layer, 0) << "src/" << name << " has no place among the layers";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (!std::regex_search(line, match, include)) continue;
                const int target = LayerOf(match[1].str());
                // An included folder that is not in Layers gives -1 and so is not reported here.
                if (target > layer)
                    upward.push_back(std::filesystem::relative(entry.path(), src).string() + ": " + line);
            }
        }
    }
    // Offences are gathered first so that one run names them all.
    std::string listed;
    for (const auto& u : upward) listed += "\n  " + u;
    EXPECT_TRUE(upward.empty()) << "includes that go up:" << listed;
}

}  // namespace
}  // namespace Cubiclove
