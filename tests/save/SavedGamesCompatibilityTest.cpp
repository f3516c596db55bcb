// Saves made by earlier releases on the shipped story load with this build: every slot of every file
// under fixtures/saves (made by make.py there). A story change that drops a node a save stands on must
// keep the key or list it in the story's movedNodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "save/SaveManager.hpp"
#include "story/DialogueManager.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

std::vector<std::filesystem::path> SavedGames() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "saves"))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(SavedGamesCompatibility, EverySlotOfEverySavedGameLoadsOnTheShippedStory) {
    const auto files = SavedGames();
    ASSERT_GE(files.size(), 4u);
    int loaded = 0;
    for (const auto& file : files) {
        for (const std::string slot : {"0", "1", "2", "3", "quick"}) {
            TempFolder folder;
            const auto prefs = folder / "prefs.json";
            std::filesystem::copy_file(file, prefs);
            HeadlessOptions options;
            options.assets = CUBICLOVE_ASSETS_DIR;
            options.now = PlayThrough::Now;
            options.prefs = prefs;
            ComfortGame g(options);
            SaveManager* saves = SaveManager::Instance();
            ASSERT_TRUE(saves);
            const bool quick = slot == "quick";
            if (quick ? !SaveManager::QuickSaveExists() : !SaveManager::Exists(std::stoi(slot))) continue;
            SCOPED_TRACE(file.filename().string() + ", slot " + slot);
            const bool ok = quick ? saves->QuickLoad() : saves->Load(std::stoi(slot));
            EXPECT_TRUE(ok) << g.log.Messages().back();
            if (!ok) continue;
            ++loaded;
            g.Frames(30);
            const DialogueManager* runner = DialogueManager::Instance();
            EXPECT_FALSE(runner->CurrentNodeKey().empty());
            // These saves keep no record of their screen: one made at a choice shows the line that leads
            // into it, never an empty box.
            if (!runner->OfferedChoices().empty()) {
                EXPECT_FALSE(runner->CurrentLine().text.empty());
            }
            for (const auto& line : g.log.lines) EXPECT_NE(line.level, LogLevel::Error) << line.message;
        }
    }
    EXPECT_GE(loaded, 11);
}

}  // namespace
}  // namespace Cubiclove
