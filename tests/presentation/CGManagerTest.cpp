// Event pictures: hidden at creation, shown with a fade and recorded as seen once, hidden from the alpha
// reached, the fade to black and its timeline, and the seen records in the preference store.
#include <gtest/gtest.h>

#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/CGManager.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Drives the event-picture manager frame by frame on a scene with a picture, a fitter and a black
// overlay, and reads the results from the image colours, the object activation, the preference
// store and the log. Show, Hide and FadeOut only start timed changes, so the tests step the clock
// and compare alpha with elapsed time. A full picture fade takes 0.6 s, which is 36 frames.
// Expected values depend on the frame in which the call was made.
constexpr float Dt = static_cast<float>(TestScene::Dt);

// The starting values are the opposite of what the tests expect later: the overlay is opaque black
// and the image preserves its aspect, so a manager that left them alone would be noticed. The
// manager's pointers are wired before Start. The raw pointers refer to objects the scene holds,
// and rooftop is kept to compare the shown sprite by identity.
class CGScene : public TestScene {
public:
    CGScene() {
        GameObject& managers = scene->CreateObject("Managers");
        cgs = &managers.AddComponent<CGManager>();
        GameObject& cg = scene->CreateObject("CG");
        image = &cg.AddComponent<Image>();
        image->SetPreserveAspect(true);
        fitter = &cg.AddComponent<AspectRatioFitter>();
        GameObject& fade = scene->CreateObject("Fade");
        overlay = &fade.AddComponent<Image>();
        overlay->SetColour({0, 0, 0, 1});
        fade.SetActive(false);
        cgs->cgImage = image;
        cgs->cgFitter = fitter;
        cgs->fadeOverlay = overlay;
        rooftop = resources.AddPicture("CG/sera_rooftop", 1600, 900);
        Start();
        Frame();
    }
    bool Visible() const { return image->Object().ActiveSelf(); }
    float Alpha() const { return image->Colour().a; }
    bool OverlayOn() const { return overlay->Object().ActiveSelf(); }

    CGManager* cgs = nullptr;
    Image* image = nullptr;
    AspectRatioFitter* fitter = nullptr;
    Image* overlay = nullptr;
    std::shared_ptr<Picture> rooftop;
};

TEST(CGManagerTest, CreationHidesThePictureAndClearsTheOverlayButLeavesItsActivation) {
    CGScene t;
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.overlay->Colour(), (Color{0, 0, 0, 0}));
    EXPECT_FALSE(t.OverlayOn());
    EXPECT_EQ(t.cgs->VisibleKey(), "");
}

TEST(CGManagerTest, ShowRecordsFadesInAndFillsTheRectShapedByTheFitter) {
    CGScene t;
    t.cgs->Show("sera_rooftop");
    EXPECT_EQ(t.prefs.GetInt("cg_unlocked_sera_rooftop"), 1);
    // The write waits for the end of the frame, so a flush is still pending right after the call.
    EXPECT_TRUE(t.prefs.FlushPending());
    EXPECT_TRUE(t.log.Has(LogLevel::Info, "[CG] 해금: sera_rooftop"));
    EXPECT_TRUE(t.Visible());
    EXPECT_EQ(t.cgs->VisibleKey(), "sera_rooftop");
    EXPECT_EQ(t.image->Sprite(), t.rooftop);
    EXPECT_FALSE(t.image->PreserveAspect());
    EXPECT_NEAR(t.fitter->aspectRatio, 16.0f / 9.0f, 1e-6f);
    // The first step shows t = 0; alpha is t / fadeTime with t counted after each frame.
    EXPECT_EQ(t.Alpha(), 0.0f);
    // Frame 1 gives 1/36, about 0.028, and frame 18 gives 0.5. The loop stops at 35 because frame
    // 36 reaches the end, and the two frames after it leave room for rounding.
    for (int k = 1; k < 36; ++k) {
        t.Frame();
        // The unlock is on the device at the end of the frame that made it.
        if (k == 1) {
            EXPECT_GE(t.prefs.FlushCount(), 1);
            EXPECT_FALSE(t.prefs.HasUnflushedChanges());
        }
        EXPECT_NEAR(t.Alpha(), static_cast<float>(k) * Dt / 0.6f, 1e-4f) << k;
    }
    t.Frames(2);
    EXPECT_EQ(t.image->Colour(), Color::White());
    EXPECT_TRUE(t.Visible());
}

TEST(CGManagerTest, SecondShowFadesAgainWithoutASecondRecord) {
    CGScene t;
    t.cgs->Show("sera_rooftop");
    t.Wait(1);
    const int flushes = t.prefs.FlushCount();
    t.cgs->Show("sera_rooftop");
    // The picture was fully opaque before this call, so zero proves that the fade restarts from
    // transparent.
    EXPECT_EQ(t.Alpha(), 0.0f);
    EXPECT_EQ(t.log.Count("[CG] 해금: "), 1);
    EXPECT_EQ(t.prefs.FlushCount(), flushes);
    t.Wait(0.7);
    EXPECT_EQ(t.Alpha(), 1.0f);
}

TEST(CGManagerTest, MissingPictureWarnsShowsNothingAndRecordsNothing) {
    CGScene t;
    t.cgs->Show("nowhere");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "CG 없음: nowhere"));
    EXPECT_FALSE(t.cgs->IsUnlocked("nowhere"));
    // Checked apart from IsUnlocked, which would also be false for an entry stored as 0.
    EXPECT_FALSE(t.prefs.HasKey("cg_unlocked_nowhere"));
    EXPECT_FALSE(t.Visible());
}

TEST(CGManagerTest, WithoutAnImageTheRecordIsStillWritten) {
    CGScene t;
    t.cgs->cgImage = nullptr;
    t.cgs->Show("sera_rooftop");
    EXPECT_TRUE(t.cgs->IsUnlocked("sera_rooftop"));
    t.cgs->Hide();
    EXPECT_EQ(t.cgs->VisibleKey(), "");
}

TEST(CGManagerTest, HideWithNothingShownDoesNothing) {
    CGScene t;
    t.cgs->Hide();
    t.Frames(5);
    EXPECT_FALSE(t.Visible());
    // An unchanged colour after five frames shows that no fade was started.
    EXPECT_EQ(t.image->Colour(), Color::White());
}

TEST(CGManagerTest, HideDuringTheFadeInFadesDownFromTheAlphaReachedThenDeactivates) {
    CGScene t;
    t.cgs->Show("sera_rooftop");
    t.Frames(18);
    const float reached = t.Alpha();
    ASSERT_NEAR(reached, 0.5f, 0.02f);
    t.cgs->Hide();
    EXPECT_EQ(t.Alpha(), reached);
    t.Frame();
    // The hide scales the alpha it found and still takes the full 0.6 s: from 0.5 the first frame
    // gives 0.5 * 35/36, about 0.486.
    EXPECT_NEAR(t.Alpha(), reached * (1 - Dt / 0.6f), 1e-4f);
    float previous = t.Alpha();
    // The time limit turns a hide that never ends into a failed check instead of an endless loop.
    while (t.Visible() && t.clock.GameTime() < 5) {
        t.Frame();
        EXPECT_LE(t.Alpha(), previous);
        previous = t.Alpha();
    }
    EXPECT_FALSE(t.Visible());
    EXPECT_EQ(t.Alpha(), 0.0f);
    EXPECT_EQ(t.cgs->VisibleKey(), "");
}

TEST(CGManagerTest, ShowDuringAHideWinsAndKeepsThePictureUp) {
    CGScene t;
    t.cgs->Show("sera_rooftop");
    t.Wait(1);
    t.cgs->Hide();
    t.Frames(10);
    t.cgs->Show("sera_rooftop");
    // Longer than a whole fade, so a hide still running from before would have had time to
    // deactivate the picture.
    t.Wait(1.5);
    EXPECT_TRUE(t.Visible());
    EXPECT_EQ(t.Alpha(), 1.0f);
}

// FadeOut(2) darkens for 0.6 s, holds black for 2 s and clears for 0.6 s, so black ends at 2.6 s
// and everything at 3.2 s. At 2.9 s the clearing is half done, near alpha 0.5.
TEST(CGManagerTest, FadeOutDarkensHoldsAndClearsOnItsTimeline) {
    CGScene t;
    const double start = t.clock.GameTime();
    t.cgs->FadeOut(2);
    EXPECT_TRUE(t.OverlayOn());
    EXPECT_EQ(t.overlay->Colour(), (Color{0, 0, 0, 0}));
    // Runs frames up to s seconds after the start. The clock only moves forward, so calls need
    // rising times; the small tolerance keeps rounding from adding a frame.
    auto at = [&](double s) {
        while (t.clock.GameTime() < start + s - 1e-9) t.Frame();
        return t.overlay->Colour().a;
    };
    EXPECT_NEAR(at(0.3), 0.5f, 0.03f);
    EXPECT_EQ(at(0.62), 1.0f);
    EXPECT_EQ(at(2.55), 1.0f);
    const float clearing = at(2.9);
    EXPECT_GT(clearing, 0.3f);
    EXPECT_LT(clearing, 0.7f);
    EXPECT_TRUE(t.OverlayOn());
    EXPECT_EQ(at(3.25), 0.0f);
    EXPECT_FALSE(t.OverlayOn());
    EXPECT_EQ(t.overlay->Colour().r, 0.0f);
}

TEST(CGManagerTest, FadeOutWithoutAnOverlayDoesNothing) {
    CGScene t;
    // Only the manager's pointer is cleared; the scene keeps its own, so OverlayOn still works.
    t.cgs->fadeOverlay = nullptr;
    t.cgs->FadeOut(1);
    t.Wait(3);
    EXPECT_FALSE(t.OverlayOn());
    EXPECT_TRUE(t.log.lines.empty());
}

// stored is used only when hasEntry is true; seen is the expected answer before Show runs.
struct UnlockCase {
    const char* name;
    bool hasEntry;
    int stored;
    bool seen;
};

class CGUnlockValue : public ::testing::TestWithParam<UnlockCase> {};

TEST_P(CGUnlockValue, OnlyOneCountsAsSeenAndShowOverwritesAnythingElse) {
    const UnlockCase& c = GetParam();
    CGScene t;
    if (c.hasEntry) t.prefs.SetInt("cg_unlocked_sera_rooftop", c.stored);
    EXPECT_EQ(t.cgs->IsUnlocked("sera_rooftop"), c.seen);
    t.cgs->Show("sera_rooftop");
    EXPECT_EQ(t.prefs.GetInt("cg_unlocked_sera_rooftop"), 1);
    // A value of 1 is already a record, so Show logs no unlock; for a stored 2 or -1 it logs once
    // and writes 1.
    EXPECT_EQ(t.log.Count("[CG] 해금: sera_rooftop"), c.seen ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CGUnlockValue,
    ::testing::Values(UnlockCase{"Absent", false, 0, false}, UnlockCase{"One", true, 1, true},
                      UnlockCase{"Zero", true, 0, false}, UnlockCase{"Two", true, 2, false},
                      UnlockCase{"Negative", true, -1, false}),
    [](const ::testing::TestParamInfo<UnlockCase>& p) { return std::string(p.param.name); });

TEST(CGManagerTest, UnlockedAmongKeepsInputOrderAndRepeats) {
    CGScene t;
    EXPECT_TRUE(t.cgs->UnlockedAmong({}).empty());
    // No picture exists for these keys: Unlock records a key without looking one up.
    t.cgs->Unlock("b");
    t.cgs->Unlock("d");
    EXPECT_EQ(t.cgs->UnlockedAmong({"a", "d", "b", "c", "d"}), (std::vector<std::string>{"d", "b", "d"}));
}

TEST(CGManagerTest, SecondManagerRemovesItsOwnObject) {
    CGScene t;
    GameObject& other = t.scene->CreateObject("Other");
    other.AddComponent<CGManager>();
    // No frame has run since the component was added, so the removal is marked during creation.
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(CGManager::Instance(), t.cgs);
}

}  // namespace
}  // namespace Cubiclove
