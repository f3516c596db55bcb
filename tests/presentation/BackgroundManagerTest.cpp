// Backgrounds: the fade-in and its timing, the same key fading again, overlapping fades, the aspect
// ratio, and a missing picture.
#include <gtest/gtest.h>

#include "platform/ui/AspectRatioFitter.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/BackgroundManager.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

constexpr float Dt = static_cast<float>(TestScene::Dt);

class BackgroundScene : public TestScene {
public:
    // The image and the fitter are assigned before Start, so the manager has both from its first
    // frame.
    BackgroundScene() {
        GameObject& managers = scene->CreateObject("Managers");
        backgrounds = &managers.AddComponent<BackgroundManager>();
        GameObject& bg = scene->CreateObject("Background");
        image = &bg.AddComponent<Image>();
        fitter = &bg.AddComponent<AspectRatioFitter>();
        backgrounds->backgroundImage = image;
        backgrounds->aspectFitter = fitter;
        // The two sizes give clearly different ratios, 16:9 here and 1000 / 2000 = 0.5 for the
        // cafe, so a fitter that was not updated is noticed.
        office = resources.AddPicture("Backgrounds/office_day", 1920, 1080);
        cafe = resources.AddPicture("Backgrounds/cafe", 1000, 2000);
        Start();
        Frame();
    }
    float Alpha() const { return image->Colour().a; }

    BackgroundManager* backgrounds = nullptr;
    Image* image = nullptr;
    AspectRatioFitter* fitter = nullptr;
    std::shared_ptr<Picture> office, cafe;
};

TEST(BackgroundManagerTest, FadesInOverFadeTimeFromTheFrameOfTheCall) {
    BackgroundScene t;
    t.backgrounds->SetBackground("office_day");
    EXPECT_EQ(t.image->Sprite(), t.office);
    // The call itself takes the first fade step, so the alpha is already one frame's share of the
    // half second and not 0.
    EXPECT_NEAR(t.Alpha(), Dt / 0.5f, 1e-5f);
    EXPECT_EQ(t.image->Colour().r, 1.0f);
    // After k more frames k + 1 steps have been taken. At sixty frames a second the loop ends at
    // 29 of 30 steps, just before the alpha reaches 1.
    for (int k = 1; k < 29; ++k) {
        t.Frame();
        EXPECT_NEAR(t.Alpha(), static_cast<float>(k + 1) * Dt / 0.5f, 1e-4f) << k;
    }
    t.Frames(3);
    // Compared exactly: the fade has to end on full white, not on a rounded sum of steps.
    EXPECT_EQ(t.image->Colour(), Color::White());
    EXPECT_NEAR(t.fitter->aspectRatio, 1920.0f / 1080.0f, 1e-6f);
}

TEST(BackgroundManagerTest, SameKeyFadesTheSamePictureInAgain) {
    BackgroundScene t;
    t.backgrounds->SetBackground("office_day");
    // A full second lets the first fade finish, so the low alpha below can only come from a new
    // one.
    t.Wait(1);
    t.backgrounds->SetBackground("office_day");
    EXPECT_EQ(t.image->Sprite(), t.office);
    EXPECT_NEAR(t.Alpha(), Dt / 0.5f, 1e-5f);
}

TEST(BackgroundManagerTest, SecondBackgroundDuringAFadeShowsAtOnceAndBothFadesRunOut) {
    BackgroundScene t;
    t.backgrounds->SetBackground("office_day");
    t.Frames(10);
    t.backgrounds->SetBackground("cafe");
    EXPECT_EQ(t.image->Sprite(), t.cafe);
    EXPECT_NEAR(t.fitter->aspectRatio, 0.5f, 1e-6f);
    // The alpha falls from about a third back to a single step, because the new fade writes its
    // own value over the old one's.
    EXPECT_NEAR(t.Alpha(), Dt / 0.5f, 1e-5f);
    // The earlier fade is not stopped: both run out on their own counts and the newer one ends last.
    t.Wait(0.6);
    EXPECT_EQ(t.image->Sprite(), t.cafe);
    EXPECT_EQ(t.Alpha(), 1.0f);
}

TEST(BackgroundManagerTest, MissingPictureWarnsAndKeepsTheBackground) {
    BackgroundScene t;
    t.backgrounds->SetBackground("office_day");
    t.Wait(1);
    // Neither picture has this ratio, so finding it unchanged proves that the fitter was not
    // touched, not even with the old picture's value.
    t.fitter->aspectRatio = 2;
    t.backgrounds->SetBackground("moon");
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "배경 이미지 없음: moon"));
    EXPECT_EQ(t.image->Sprite(), t.office);
    EXPECT_EQ(t.Alpha(), 1.0f);
    EXPECT_EQ(t.fitter->aspectRatio, 2.0f);
}

TEST(BackgroundManagerTest, WithoutAnImageOnlyTheFitterFollows) {
    BackgroundScene t;
    // Only the manager's reference is cleared; the image component still exists, and the last
    // check shows that nothing reached it.
    t.backgrounds->backgroundImage = nullptr;
    t.backgrounds->SetBackground("cafe");
    EXPECT_NEAR(t.fitter->aspectRatio, 0.5f, 1e-6f);
    EXPECT_EQ(t.image->Sprite(), nullptr);
}

TEST(BackgroundManagerTest, SecondManagerRemovesItsOwnObject) {
    BackgroundScene t;
    GameObject& other = t.scene->CreateObject("Other");
    other.AddComponent<BackgroundManager>();
    // The newcomer gives way at once, before a frame has run, and takes its whole object with it.
    EXPECT_TRUE(other.Destroyed());
    EXPECT_EQ(BackgroundManager::Instance(), t.backgrounds);
}

}  // namespace
}  // namespace Cubiclove
