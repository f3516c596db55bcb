// Save slots under bad conditions: a loop of new days crossed in one frame, damaged slots in the menus.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/TempFolder.hpp"

#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

// Two text-less nodes that send the story back and forth, each with a day label of its own.
constexpr const char* DayLoopStory = R"({"startNode":"a","nodeList":[
  {"key":"a","dayLabel":"DAY 1","next":"b"},
  {"key":"b","dayLabel":"DAY 2","next":"a"}]})";

TEST(SaveManagerAutoSaveLoopTest, ALoopOfNewDaysInOneFrameIsSavedEachTimeButWrittenOnce) {
    SaveScene t;
    t.SetStory("loop.json", DayLoopStory);
    t.Start();
    const int flushesBefore = t.prefs.FlushCount();
    t.runner->StartStory(StoryLoader::Load("loop.json"));
    // Every crossing took its automatic save, as it is logged, and the runner refused the loop.
    EXPECT_EQ(t.log.Count("[세이브] 슬롯 0 저장 — "), DialogueManager::MaxChainedNodes);
    EXPECT_TRUE(t.log.Contains("글 없는 노드가 너무 길게 이어져 멈춤"));
    EXPECT_EQ(t.prefs.FlushCount(), flushesBefore);
    EXPECT_TRUE(t.prefs.HasUnflushedChanges());
    t.Frame();
    EXPECT_EQ(t.prefs.FlushCount(), flushesBefore + 1);
    EXPECT_FALSE(t.prefs.HasUnflushedChanges());
    // The last save taken is the one on the device.
    const auto data = SaveManager::Peek(0);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->nodeKey, t.runner->CurrentNodeKey());
    EXPECT_EQ(data->dayLabel, t.runner->CurrentDayLabel());
    t.Frames(3);
    EXPECT_EQ(t.prefs.FlushCount(), flushesBefore + 1);
}

TEST(SaveManagerAutoSaveLoopTest, AnAutomaticSaveThatCannotBeWrittenIsReportedAtTheFramesEnd) {
    SaveScene t;
    t.Play();
    t.prefs.SetFlushFails(true);
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1");
    EXPECT_FALSE(t.log.Contains("[세이브] 슬롯 0 저장 실패"));
    t.Frame();
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[세이브] 슬롯 0 저장 실패: 기기에 기록하지 못함"));
    // The next write that succeeds carries it.
    t.prefs.SetFlushFails(false);
    ASSERT_TRUE(t.saves->Save(1));
    EXPECT_FALSE(t.prefs.HasUnflushedChanges());
    EXPECT_EQ(SaveManager::Peek(0)->nodeKey, "d1");
}

TEST(SaveManagerAutoSaveLoopTest, AnAutomaticSaveStillWaitingIsWrittenWhenTheSceneGoes) {
    auto t = std::make_unique<SaveScene>();
    t->Play();
    t->runner->Advance();
    t->runner->Advance();
    ASSERT_TRUE(t->saves->AutoSavePending());
    MemoryPreferenceStore& prefs = t->prefs;
    t->scene.reset();
    EXPECT_FALSE(prefs.HasUnflushedChanges());
}

TEST(SaveManagerLoadFaultTest, ASlotNamingAStoryThatIsNoFileFailsAtOnceNamingIt) {
    SaveScene t;
    TempFolder folder;
    PlatformServices services = Services();
    services.dataFolder = folder.path;
    ServicesScope scope(services);
    const std::filesystem::path fifo = folder / "Data/Dialogue/fifo.json";
    std::filesystem::create_directories(fifo.parent_path());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "Data/Dialogue/zero.json");
    t.Start();
    t.At("d1", "DAY 1", 1);
    t.Put(1, SaveScene::Record("d1", "DAY 1", 1, "fifo.json"));
    t.Put(2, SaveScene::Record("d1", "DAY 1", 1, "zero.json"));
    EXPECT_FALSE(t.saves->Load(1));
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[리소스] 일반 파일이 아니라서 읽지 않음: " + fifo.string()));
    EXPECT_FALSE(t.saves->Load(2));
    EXPECT_TRUE(t.log.Contains("zero.json"));
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[로드] 노드 복원 실패: d1"));
    EXPECT_EQ(t.Node(), "d1");
}

TEST(SaveManagerSlotLabelTest, ADamagedSlotIsLabelledDamagedNotEmpty) {
    SaveScene t;
    t.Start();
    t.prefs.SetString(SaveManager::Key(2), "{\"storyId\":");
    EXPECT_EQ(SaveManager::SlotLabel(2), "슬롯 2 — 손상됨");
    EXPECT_EQ(SaveManager::SlotLabel(1), "슬롯 1 — 비어 있음");
    t.prefs.SetString(SaveManager::Key(0), "not a record");
    EXPECT_EQ(SaveManager::SlotLabel(0), "자동저장 — 손상됨");
}

}  // namespace
}  // namespace Cubiclove
