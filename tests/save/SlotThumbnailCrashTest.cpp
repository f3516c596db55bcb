// A game killed while it writes a save with its view and thumbnail: every slot reads back whole, and its
// view and thumbnail are the ones written with its record.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/PictureCodec.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

// Seeds three slots, then over and over forks a child that saves rising days round the slots until
// SIGKILL stops it. After each kill the parent opens the same file through a new store and checks
// all three slots. The day ties a save together: its label and thumbnail are both made from it, so
// parts of two different saves cannot match. Finished days come back through a pipe, and the next
// child starts above them.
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

// Days 1, 2 and 3 go to slots 2, 3 and 1, so any three days in a row touch every slot.
int SlotOf(int day) {
    return 1 + day % 3;
}

// A small picture that says which day it was drawn on: its first pixel's red and green are the day.
std::string ThumbnailOf(int day) {
    SmallPicture picture;
    picture.width = SaveManager::ThumbnailWidth;
    picture.height = SaveManager::ThumbnailHeight;
    picture.rgba.assign(static_cast<std::size_t>(picture.width) * picture.height * 4, 255);
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
        // Day 300 gives red 44 and green 1; days stay distinct up to 65535.
        picture.rgba[i] = static_cast<std::uint8_t>(day % 256);
        picture.rgba[i + 1] = static_cast<std::uint8_t>(day / 256 % 256);
    }
    return EncodePictureText(picture, 100);
}

[[noreturn]] void SaveUntilKilled(SaveScene& t, const std::filesystem::path& file, int firstDay, int report) {
    SilentLog silent;
    LogScope logScope(silent);
    FilePreferenceStore store(file);
    StoreScope storeScope(store);
    const auto story = StoryLoader::Load("story.json");
    int current = firstDay;
    // Held by reference: current must be set before Save, or the picture would show the day
    // before.
    t.saves->captureThumbnail = [&current] { return ThumbnailOf(current); };
    for (int day = firstDay;; ++day) {
        current = day;
        t.runner->ResumeStory(story, "d2b", fmt::format("DAY {}", day), day);
        if (!t.saves->Save(SlotOf(day))) ::_exit(3);
        // Sent only after Save has returned, so a day in the pipe is a finished save.
        if (::write(report, &day, sizeof day) != static_cast<ssize_t>(sizeof day)) ::_exit(4);
    }
}

TEST(SlotThumbnailCrashTest, EachSlotKeepsTheViewAndThumbnailWrittenWithItsRecord) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.json";
    SaveScene t;
    t.Start();
    {
        FilePreferenceStore store(file);
        StoreScope storeScope(store);
        // Fills every slot before the first kill, so Peek has a record to find even if a child
        // dies before saving anything.
        for (int day = 1; day <= 3; ++day) {
            t.saves->captureThumbnail = [day] { return ThumbnailOf(day); };
            t.At("d2b", fmt::format("DAY {}", day), day);
            ASSERT_TRUE(t.saves->Save(SlotOf(day)));
        }
    }
    std::mt19937 random(2101);
    std::uniform_int_distribution<int> delayMicroseconds(200, 25000);
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int kills = 0, nextDay = 4;
    while (kills < 60 && std::chrono::steady_clock::now() < stopAt) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(t, file, nextDay, fds[1]);
        }
        ::close(fds[1]);
        // The varied wait, 0.2 to 25 ms, lets the kill land at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is opened again below.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ++kills;
        int day = 0;
        // Ends at end of file, once the child's write end and the parent's own are both closed.
        while (::read(fds[0], &day, sizeof day) == static_cast<ssize_t>(sizeof day))
            nextDay = std::max(nextDay, day + 1);
        ::close(fds[0]);

        FilePreferenceStore store(file);
        StoreScope storeScope(store);
        ASSERT_FALSE(store.DamagedFileKeptAs()) << "kill " << kills;
        for (int slot = 1; slot <= 3; ++slot) {
            SCOPED_TRACE(fmt::format("kill {}, slot {}", kills, slot));
            const auto data = SaveManager::Peek(slot);
            ASSERT_TRUE(data);
            const SaveManager::SlotSummary summary = SaveManager::Summary(SaveManager::Key(slot));
            ASSERT_EQ(summary.thumbnail, ThumbnailOf(data->day))
                << "the thumbnail belongs to the record beside it";
            ASSERT_EQ(summary.dayLabel, data->dayLabel);
            ASSERT_TRUE(store.HasKey(SaveManager::ViewKey(SaveManager::Key(slot))));
            // A child killed between Save and its report leaves a record newer than the pipe
            // tells: with day 7 saved but only 6 reported, this moves nextDay from 7 to 8.
            nextDay = std::max(nextDay, data->day + 1);
        }
    }
    EXPECT_GE(kills, 10);
}

}  // namespace
}  // namespace Cubiclove
