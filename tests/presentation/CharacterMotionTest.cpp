// The idle motion: breath and sway bounds, the enter rise and its restarts, outside offsets and scale,
// and the base pose coming back when the component is disabled.
#include <gtest/gtest.h>

#include <algorithm>

#include "presentation/CharacterMotion.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Runs the idle motion on a bare object and measures its position and scale against a known base
// pose. The pose written on a frame combines that base with the breath's stretch and bob, the
// sway, the enter offset and the outside offset and scale. The base is taken when the component is
// created, and the random phase is drawn later, at Start. The z scale differs from x and y so that
// a stretch reaching depth would show.
constexpr Vector2 BasePos{40, -120};
constexpr Vector3 BaseScale{1.2f, 1.2f, 0.5f};

// The rect is posed before the component is added, because that pose becomes the base. Start is
// left to the tests, so they can seed the random source or change settings first.
class MotionScene : public TestScene {
public:
    MotionScene() {
        picture = &scene->CreateObject("Character");
        picture->Rect().anchoredPosition = BasePos;
        picture->Rect().localScale = BaseScale;
        motion = &picture->AddComponent<CharacterMotion>();
    }
    RectTransform& Rect() { return picture->Rect(); }

    GameObject* picture = nullptr;
    CharacterMotion* motion = nullptr;
};

TEST(CharacterMotionTest, IdlePoseStaysWithinTheBreathAndSwayBounds) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        MotionScene t;
        // Seeding has to come before Start, which draws the phase.
        t.random.Seed(seed);
        t.Start();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, minS = 1e9f, maxS = -1e9f;
        for (int i = 0; i < 60 * 12; ++i) {
            t.Frame();
            const Vector2 d = t.Rect().anchoredPosition - BasePos;
            const float s = t.Rect().localScale.y / BaseScale.y;
            minX = std::min(minX, d.x), maxX = std::max(maxX, d.x);
            minY = std::min(minY, d.y), maxY = std::max(maxY, d.y);
            minS = std::min(minS, s), maxS = std::max(maxS, s);
            ASSERT_FLOAT_EQ(t.Rect().localScale.x, BaseScale.x);
            ASSERT_FLOAT_EQ(t.Rect().localScale.z, BaseScale.z);
        }
        // Sway reaches 2.2 pixels either way. The bob reaches 2.2 * 0.7 * 0.5 = 0.77, and the
        // breath stretches the height by up to 0.8 percent without ever shrinking it.
        EXPECT_GE(minX, -2.2f - 1e-4f);
        EXPECT_LE(maxX, 2.2f + 1e-4f);
        EXPECT_GE(minY, -0.77f - 1e-4f);
        EXPECT_LE(maxY, 0.77f + 1e-4f);
        EXPECT_GE(minS, 1.0f - 1e-6f);
        EXPECT_LE(maxS, 1.008f + 1e-6f);
        // Over 12 s both motions run through most of their range.
        EXPECT_GT(maxX - minX, 4.0f);
        EXPECT_GT(maxY - minY, 1.4f);
        EXPECT_GT(maxS - minS, 0.007f);
    }
}

TEST(CharacterMotionTest, BobRisesWithTheBreathsStretch) {
    MotionScene t;
    t.Start();
    for (int i = 0; i < 300; ++i) {
        t.Frame();
        // Recovers the breath, from 0 to 1, out of the stretch. A breath of 0.75 gives a bob of
        // 0.25 * 2.2 * 0.7 = 0.385; dividing by 0.008 enlarges float error 125 times, hence the
        // loose tolerance.
        const float b = (t.Rect().localScale.y / BaseScale.y - 1) / 0.008f;
        ASSERT_NEAR(t.Rect().anchoredPosition.y - BasePos.y, (b - 0.5f) * 2.2f * 0.7f, 1e-3f);
    }
}

TEST(CharacterMotionTest, EnterRisesWithAnEaseOutAndEndsAtRest) {
    MotionScene t;
    t.Start();
    t.Frame();
    t.motion->PlayEnter();
    // One frame's step is already in the first offset.
    const float a = static_cast<float>(TestScene::Dt) / 0.28f;
    EXPECT_NEAR(t.motion->EnterOffsetY(), -26.0f + 26.0f * (1 - (1 - a) * (1 - a)), 1e-4f);
    float previous = t.motion->EnterOffsetY();
    int frames = 0;
    // The cap keeps a rise that never ends from hanging the test.
    while (t.motion->Entering() && frames < 100) {
        t.Frame();
        ++frames;
        EXPECT_GE(t.motion->EnterOffsetY(), previous);
        previous = t.motion->EnterOffsetY();
    }
    EXPECT_EQ(t.motion->EnterOffsetY(), 0.0f);
    // 0.28 s at 60 frames a second.
    EXPECT_GE(frames, 16);
    EXPECT_LE(frames, 18);
}

TEST(CharacterMotionTest, EnterOffsetMovesThePictureInTheSameFrame) {
    MotionScene t;
    // The bob is scaled by the same setting as the sway, so zero removes both and leaves the enter
    // offset alone in y.
    t.motion->swayPixels = 0;
    t.Start();
    t.Frame();
    t.motion->PlayEnter();
    t.Frame();
    EXPECT_FLOAT_EQ(t.Rect().anchoredPosition.y, BasePos.y + t.motion->EnterOffsetY());
    EXPECT_LT(t.Rect().anchoredPosition.y, BasePos.y - 15);
}

TEST(CharacterMotionTest, PlayEnterDuringARiseRestartsFromTheBottom) {
    MotionScene t;
    t.Start();
    t.Frame();
    t.motion->PlayEnter();
    t.Frames(10);
    // With the call's own step, eleven steps are done and the offset is near -3; the restart drops
    // it back to about -23.
    const float halfway = t.motion->EnterOffsetY();
    t.motion->PlayEnter();
    EXPECT_LT(t.motion->EnterOffsetY(), halfway);
    EXPECT_LT(t.motion->EnterOffsetY(), -20.0f);
    t.Wait(0.35);
    EXPECT_FALSE(t.motion->Entering());
    EXPECT_EQ(t.motion->EnterOffsetY(), 0.0f);
}

TEST(CharacterMotionTest, PlayEnterDoesNothingWhenDisabledOrInactive) {
    MotionScene t;
    t.Start();
    t.Frame();
    // Two separate guards: first the component is disabled on an active object, then it is enabled
    // on an inactive one.
    t.motion->SetEnabled(false);
    t.motion->PlayEnter();
    EXPECT_FALSE(t.motion->Entering());
    t.motion->SetEnabled(true);
    t.picture->SetActive(false);
    t.motion->PlayEnter();
    EXPECT_FALSE(t.motion->Entering());
    EXPECT_EQ(t.motion->EnterOffsetY(), 0.0f);
    EXPECT_FALSE(t.log.Contains("[Routine]"));
}

TEST(CharacterMotionTest, ZeroEnterTimeEndsAtOnce) {
    MotionScene t;
    t.motion->enterTime = 0;
    t.Start();
    t.Frame();
    t.motion->PlayEnter();
    // No frame runs in between, so the rise has to finish inside the call.
    EXPECT_FALSE(t.motion->Entering());
    EXPECT_EQ(t.motion->EnterOffsetY(), 0.0f);
}

TEST(CharacterMotionTest, ExternalScaleAndOffsetApplyOnTopOfTheBreathButNotToDepth) {
    MotionScene t;
    t.Start();
    t.Frame();
    const float breath = t.Rect().localScale.y / BaseScale.y;
    t.Frame();
    t.motion->ExternalScale = 1.05f;
    t.motion->ExternalOffset = {0, 18};
    t.Frame();
    EXPECT_FLOAT_EQ(t.Rect().localScale.x, BaseScale.x * 1.05f);
    // Dividing out the outside scale leaves the breath, which can barely change in the two frames
    // since it was sampled.
    const float y = t.Rect().localScale.y / (BaseScale.y * 1.05f);
    EXPECT_GE(y, 1.0f - 1e-6f);
    EXPECT_LE(y, 1.008f + 1e-6f);
    EXPECT_NEAR(y, breath, 1e-3f);
    EXPECT_FLOAT_EQ(t.Rect().localScale.z, BaseScale.z);
    const Vector2 d = t.Rect().anchoredPosition - BasePos;
    EXPECT_GE(d.y, 18 - 0.78f);
    EXPECT_LE(d.y, 18 + 0.78f);
    // They stay until changed again.
    t.Frames(30);
    EXPECT_EQ(t.motion->ExternalScale, 1.05f);
    EXPECT_FLOAT_EQ(t.Rect().localScale.x, BaseScale.x * 1.05f);
}

TEST(CharacterMotionTest, DisablingRestoresTheBasePoseTakenAtCreation) {
    MotionScene t;
    t.Start();
    // A layout the scene makes after creation is not the base.
    t.Rect().anchoredPosition = {500, 500};
    t.motion->ExternalOffset = {10, 10};
    t.motion->ExternalScale = 1.2f;
    t.Frame();
    t.motion->PlayEnter();
    t.Frames(3);
    t.motion->SetEnabled(false);
    // The pose is back within the SetEnabled call, before another frame.
    EXPECT_EQ(t.Rect().anchoredPosition, BasePos);
    EXPECT_EQ(t.Rect().localScale, BaseScale);
    EXPECT_EQ(t.motion->BasePos(), BasePos);
    // A rise cut short does not leave her sunk when she comes back.
    EXPECT_EQ(t.motion->EnterOffsetY(), 0.0f);
    // Further frames show that a disabled component no longer writes the pose.
    t.Frames(3);
    EXPECT_EQ(t.Rect().anchoredPosition, BasePos);
}

TEST(CharacterMotionTest, PhaseIsDrawnFromTheSeededRandom) {
    MotionScene a;
    a.random.Seed(99);
    a.Start();
    // Equal only if the phase is the first value drawn after seeding; an earlier draw from the
    // scene's source would shift it.
    Random same(99);
    EXPECT_FLOAT_EQ(a.motion->Phase(), same.Range(0.0f, CharacterMotion::TwoPi));
    EXPECT_GE(a.motion->Phase(), 0.0f);
    EXPECT_LE(a.motion->Phase(), CharacterMotion::TwoPi);
}

}  // namespace
}  // namespace Cubiclove
