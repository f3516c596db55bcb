// Saves that must survive: a game killed while it saves, and a device that cannot be written.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

// Puts this store in place of the scene's for the life of the object.
class StoreScope {
public:
    explicit StoreScope(PreferenceStore& store) : scope(With(store)) {}

private:
    static PlatformServices With(PreferenceStore& store) {
        PlatformServices s = Services();
        s.prefs = &store;
        return s;
    }
    ServicesScope scope;
};

class SilentLog : public LogSink {
public:
    void Write(LogLevel, std::string_view) override {}
};

std::string DayLabel(int n) {
    return fmt::format("DAY {}", n);
}
// Each day is saved to one slot, the three slots in turn.
int SlotOf(int day) {
    return 1 + day % 3;
}

// The child: saves slots 1, 2, 3 in turn, each time with a new day, and reports every save that returned.
[[noreturn]] void SaveUntilKilled(SaveScene& t, const std::filesystem::path& file, int firstDay, int report) {
    SilentLog silent;
    LogScope logScope(silent);
    FilePreferenceStore store(file);
    StoreScope storeScope(store);
    const auto story = StoryLoader::Load("story.json");
    for (int day = firstDay;; ++day) {
        t.runner->ResumeStory(story, "d2b", DayLabel(day), day);
        if (!t.saves->Save(SlotOf(day))) ::_exit(3);
        if (::write(report, &day, sizeof day) != static_cast<ssize_t>(sizeof day)) ::_exit(4);
    }
}

TEST(SaveManagerCrashTest, EverySlotReadsBackWholeAfterTheGameIsKilledWhileSaving) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.json";
    SaveScene t;
    t.Start();
    {
        FilePreferenceStore store(file);
        StoreScope storeScope(store);
        for (int day = 1; day <= 3; ++day) {
            t.At("d2b", DayLabel(day), day);
            ASSERT_TRUE(t.saves->Save(SlotOf(day)));
        }
    }

    // The newest day each slot is known to hold: the child reported its save as returned.
    std::array<int, 4> durable{0, 3, 1, 2};
    int nextDay = 4;
    std::mt19937 random(4101);
    std::uniform_int_distribution<int> delayMicroseconds(200, 25000);
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int kills = 0;
    while (kills < 80 && std::chrono::steady_clock::now() < stopAt) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(t, file, nextDay, fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped on its own, status " << status;
        ++kills;
        int day = 0;
        while (::read(fds[0], &day, sizeof day) == static_cast<ssize_t>(sizeof day)) {
            durable[static_cast<std::size_t>(SlotOf(day))] = day;
            nextDay = std::max(nextDay, day + 1);
        }
        ::close(fds[0]);

        t.log.Clear();
        FilePreferenceStore store(file);
        StoreScope storeScope(store);
        ASSERT_FALSE(store.DamagedFileKeptAs()) << "kill " << kills;
        for (int slot = 1; slot <= 3; ++slot) {
            SCOPED_TRACE(fmt::format("kill {}, slot {}", kills, slot));
            const auto data = SaveManager::Peek(slot);
            ASSERT_TRUE(data);
            ASSERT_EQ(SlotOf(data->day), slot);
            ASSERT_EQ(data->dayLabel, DayLabel(data->day));
            ASSERT_GE(data->day, durable[static_cast<std::size_t>(slot)])
                << "a save that had returned was lost";
            ASSERT_TRUE(t.saves->Load(slot));
            ASSERT_EQ(t.runner->CurrentDay(), data->day);
            nextDay = std::max(nextDay, data->day + 1);
        }
        ASSERT_FALSE(t.log.Contains("파손"));
    }
    EXPECT_GE(kills, 10);
}

// A device that cannot be written: one through the memory store's switch, one a file store whose folder
// has been replaced by a plain file.
enum class Device { Memory, File };

class UnwritableStoreTest : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        if (GetParam() == Device::File) {
            std::filesystem::create_directories(folder / "prefs");
            fileStore = std::make_unique<FilePreferenceStore>(folder / "prefs" / "prefs.json");
            storeScope = std::make_unique<StoreScope>(*fileStore);
        }
        t.Start();
    }
    void BreakTheDevice() {
        if (GetParam() == Device::Memory) {
            t.prefs.SetFlushFails(true);
            return;
        }
        std::filesystem::rename(folder / "prefs", folder / "prefs.away");
        folder.Write("prefs", "not a folder");
    }
    void MendTheDevice() {
        if (GetParam() == Device::Memory) {
            t.prefs.SetFlushFails(false);
            return;
        }
        std::filesystem::remove(folder / "prefs");
        std::filesystem::rename(folder / "prefs.away", folder / "prefs");
    }

    TempFolder folder;
    SaveScene t;
    std::unique_ptr<FilePreferenceStore> fileStore;
    std::unique_ptr<StoreScope> storeScope;
};

TEST_P(UnwritableStoreTest, ASaveThatCannotBeWrittenIsReportedAndTheGamePlaysOn) {
    t.At("d1", "DAY 1", 1);
    ASSERT_TRUE(t.saves->Save(1));
    BreakTheDevice();
    t.At("d1b", "DAY 1", 1);
    t.log.Clear();

    EXPECT_FALSE(t.saves->Save(2));
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[세이브] 슬롯 2 저장 실패: 기기에 기록하지 못함"));
    EXPECT_FALSE(t.log.Contains("[세이브] 슬롯 2 저장 —"));

    // The slot saved before still reads and loads, and the story goes on.
    const auto earlier = SaveManager::Peek(1);
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->nodeKey, "d1");
    t.runner->Advance();
    t.runner->Advance();
    EXPECT_EQ(t.Node(), "d2");  // entering DAY 2 tries the automatic slot too, and fails the same way
    t.Frame();                  // at the end of the frame, when the automatic slot is written
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[세이브] 슬롯 0 저장 실패: 기기에 기록하지 못함"));
    ASSERT_TRUE(t.saves->Load(1));
    EXPECT_EQ(t.Node(), "d1");

    if (GetParam() == Device::File) {
        MendTheDevice();
        // What reached the device is the save from before the failure.
        FilePreferenceStore reopened(folder / "prefs" / "prefs.json");
        StoreScope reopenedScope(reopened);
        ASSERT_TRUE(SaveManager::Peek(1));
        EXPECT_EQ(SaveManager::Peek(1)->nodeKey, "d1");
        EXPECT_FALSE(SaveManager::Exists(2));
    } else {
        MendTheDevice();
    }
    // Once the device takes writes again, the next save succeeds.
    EXPECT_TRUE(t.saves->Save(3));
}

INSTANTIATE_TEST_SUITE_P(Devices, UnwritableStoreTest, ::testing::Values(Device::Memory, Device::File),
                         [](const auto& testCase) {
                             return testCase.param == Device::Memory ? "Memory" : "File";
                         });

}  // namespace
}  // namespace Cubiclove
