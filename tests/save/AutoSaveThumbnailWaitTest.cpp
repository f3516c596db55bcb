// The automatic save's thumbnail waits, a frame at a time, for the backend to ready the moment's
// pictures: it is drawn once they are at hand (or after the longest wait), and not at all once the
// scene's pictures are no longer those of the moment of the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "save/SaveScene.hpp"

namespace Cubiclove {
namespace {

using Ready = SaveManager::MomentReady;

struct WaitCase {
    const char* name;
    // What the scene answers frame by frame from the frame the thumbnail falls due; the last answer
    // stands for every later frame.
    std::vector<Ready> answers;
    // The frame (counted from the one it falls due in) whose end holds the thumbnail; -1 for never.
    int takenAt;
};

class AutoSaveThumbnailWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(AutoSaveThumbnailWait, IsDrawnOnlyWhenThePicturesAreReadyAndStillTheMoments) {
    const WaitCase& c = GetParam();
    SaveScene t;
    const std::string thumbKey = SaveManager::ThumbnailKey(SaveManager::Key(0));
    int asked = 0, firsts = 0, drawn = 0;
    t.Play();
    t.saves->readyThumbnail = [&](bool first) {
        if (first) ++firsts;
        const std::size_t at = static_cast<std::size_t>(asked++);
        return c.answers[std::min(at, c.answers.size() - 1)];
    };
    // The thumbnail shows the frame it is drawn in: its text names that frame.
    int frame = 0;
    t.saves->captureThumbnail = [&] {
        ++drawn;
        return "frame " + std::to_string(frame);
    };
    t.runner->Advance();
    t.runner->Advance();
    ASSERT_EQ(t.Node(), "d1");
    ASSERT_TRUE(t.saves->AutoSavePending());
    t.Frame();  // the record goes to the device; the thumbnail falls due in the next frame
    ASSERT_FALSE(t.saves->AutoSavePending());
    ASSERT_FALSE(t.prefs.HasKey(thumbKey));
    const int frames = SaveManager::MaxThumbnailWait + 5;
    for (frame = 0; frame < frames; ++frame) {
        t.Frame();
        const bool expected = c.takenAt >= 0 && frame >= c.takenAt;
        EXPECT_EQ(t.prefs.HasKey(thumbKey), expected) << "after frame " << frame;
    }
    EXPECT_EQ(firsts, 1) << "one moment, asked about first once";
    if (c.takenAt >= 0) {
        EXPECT_EQ(t.prefs.GetString(thumbKey), "frame " + std::to_string(c.takenAt));
        EXPECT_EQ(drawn, 1);
        EXPECT_EQ(asked, c.takenAt + 1) << "no question once it is drawn";
    } else {
        EXPECT_EQ(drawn, 0);
    }
    // The slot's record stands as the automatic save wrote it, whatever came of its thumbnail.
    const auto data = SaveManager::Peek(0);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->nodeKey, "d1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoSaveThumbnailWait,
    ::testing::Values(WaitCase{"ReadyAtOnce", {Ready::Ready}, 0},
                      WaitCase{"ReadyAfterTwoDecodes", {Ready::Waiting, Ready::Waiting, Ready::Ready}, 2},
                      WaitCase{"PassedWhileWaiting", {Ready::Waiting, Ready::Passed}, -1},
                      WaitCase{"PassedAtOnce", {Ready::Passed}, -1},
                      WaitCase{"NeverReadyIsDrawnAfterTheLongestWait",
                               {Ready::Waiting},
                               SaveManager::MaxThumbnailWait - 1}),
    [](const ::testing::TestParamInfo<WaitCase>& param) { return std::string(param.param.name); });

// A new automatic save while the last one's thumbnail waits starts the wait again for its own moment.
TEST(AutoSaveThumbnailWaitRestart, ANewDayWhileWaitingAsksAboutItsOwnMoment) {
    SaveScene t;
    t.Play();
    int firsts = 0;
    t.saves->readyThumbnail = [&](bool first) {
        if (first) ++firsts;
        return Ready::Waiting;
    };
    t.saves->captureThumbnail = [&] { return "node " + t.Node(); };
    t.runner->Advance();
    t.runner->Advance();
    t.Frame();
    t.Frame();
    EXPECT_EQ(firsts, 1);
    t.saves->AutoSave();
    t.Frame();  // written; falls due again
    t.Frame();
    EXPECT_EQ(firsts, 2);
    for (int i = 0; i < SaveManager::MaxThumbnailWait + 2; ++i) t.Frame();
    EXPECT_EQ(t.prefs.GetString(SaveManager::ThumbnailKey(SaveManager::Key(0))), "node " + t.Node());
    EXPECT_EQ(firsts, 2);
}

}  // namespace
}  // namespace Cubiclove
