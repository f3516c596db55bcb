// The character display: which picture a character and emotion get, the fade-in and the emotion
// cross-fade with their timings, the enter motion, the one-time touch hint, the flash and Clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "presentation/CharacterRig.hpp"

namespace Cubiclove {
namespace {

// Plays the character display on a full rig and checks the picture, its colour, the enter motion,
// the warp, the face parts and the touch hint. SetEmotion looks up a picture, then either fades it
// in from transparent or dims and swaps it, and the face and warp settle once a fade-in is opaque.
// FlashEmotion lays a picture over that for a set time, and Clear ends what is running. Pictures
// and part data go into the store before Start. The usual wait of 0.5 s outlasts both the 0.3 s
// fade-in and the enter rise.
constexpr float Dt = static_cast<float>(TestScene::Dt);

// pictures lists what the store holds for this case, without the "Characters/" prefix that
// AddCharacter puts in front.
struct LookupCase {
    const char* name;
    std::vector<std::string> pictures;
    std::string emotion;
    std::string expected;  // empty: nothing found, the display clears
};

class CharacterLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CharacterLookup, BlinkPictureThenPlainEmotionThenNeutral) {
    const LookupCase& c = GetParam();
    CharacterRig t;
    for (const auto& p : c.pictures) t.AddCharacter(p);
    t.AddCharacter("초아_neutral");
    t.Start();
    t.Frame();
    // Puts another character on screen first, so that a lookup finding nothing has something to
    // clear. On an empty display those checks would pass without any work being done.
    t.characters->SetEmotion("초아", "neutral");
    t.Wait(0.5);

    t.characters->SetEmotion("세라", c.emotion);
    if (c.expected.empty()) {
        EXPECT_EQ(t.characters->CurrentCharacter(), "");
        EXPECT_EQ(t.characters->CurrentEmotion(), "");
        EXPECT_EQ(t.ShownPicture(), nullptr);
        EXPECT_EQ(t.Alpha(), 0.0f);
        return;
    }
    ASSERT_NE(t.ShownPicture(), nullptr);
    EXPECT_EQ(t.ShownPicture()->name, "Characters/" + c.expected);
    EXPECT_EQ(t.characters->CurrentCharacter(), "세라");
    // The emotion asked for is recorded, not the one in the picture's name: with only a neutral
    // picture, asking for "angry" shows neutral and still reports "angry".
    EXPECT_EQ(t.characters->CurrentEmotion(), c.emotion);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CharacterLookup,
    ::testing::Values(LookupCase{"AllThree",
                                 {"세라_happy_blink", "세라_happy", "세라_neutral"},
                                 "happy",
                                 "세라_happy_blink"},
                      LookupCase{"PlainAndNeutral", {"세라_happy", "세라_neutral"}, "happy", "세라_happy"},
                      LookupCase{"OnlyNeutral", {"세라_neutral"}, "angry", "세라_neutral"},
                      LookupCase{"BlinkWithoutPlain", {"세라_sad_blink"}, "sad", "세라_sad_blink"},
                      LookupCase{"OtherEmotionOnly", {"세라_happy"}, "sad", ""},
                      LookupCase{"NothingAtAll", {}, "happy", ""}),
    [](const ::testing::TestParamInfo<LookupCase>& p) { return std::string(p.param.name); });

TEST(CharacterManagerTest, FadeInRisesByDtOverFadeTimeFromTheFirstFrameAndSettlesTheFace) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.FaceRow("세라_happy");
    // FaceRow adds only the overlay pictures; this text gives the row itself, whose key has to
    // match the character picture's name.
    t.resources.AddText("Parts/parts", R"({"rows":[{"key":"세라_happy","eye":[0.4,0.2,0.6,0.3]}]})");
    t.resources.AddPicture("Warp/세라", 1, 1, {0, 0, 0, 255});
    t.Start();
    t.Frame();

    t.characters->SetEmotion("세라", "happy");
    // The first step is taken at once, in the frame of the call.
    EXPECT_NEAR(t.Alpha(), Dt / 0.3f, 1e-5f);
    EXPECT_EQ(t.image->Colour().r, 1.0f);
    // The call has already taken one step, hence k + 1: after 15 frames the alpha is 16/18, about
    // 0.89, still short of opaque. Four more frames pass the end.
    for (int k = 1; k <= 15; ++k) {
        t.Frame();
        EXPECT_NEAR(t.Alpha(), static_cast<float>(k + 1) * Dt / 0.3f, 1e-4f) << "frame " << k;
    }
    // Nothing settles before the picture is opaque.
    EXPECT_FALSE(t.warp->On());
    EXPECT_FALSE(t.faceParts->Blinking());
    t.Frames(4);
    EXPECT_EQ(t.Alpha(), 1.0f);
    EXPECT_TRUE(t.warp->On());
    EXPECT_TRUE(t.faceParts->Blinking());
    EXPECT_TRUE(t.faceParts->eyeImage->Enabled());
}

TEST(CharacterManagerTest, EmotionChangeDimsTo65PercentSwapsAtTheDarkestPointAndKeepsAlpha) {
    CharacterRig t;
    const auto neutral = t.AddCharacter("세라_neutral");
    const auto happy = t.AddCharacter("세라_happy");
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "neutral");
    t.Wait(0.5);

    t.characters->SetEmotion("세라", "happy");
    EXPECT_FALSE(t.motion->Entering());
    std::vector<float> brightness;
    float previous = 1.0f;
    bool swapped = false;
    // Each pass samples before it advances, so the first sample belongs to the frame of the call.
    // Twelve frames are 0.2 s, within which the whole dim and recovery has to finish.
    for (int i = 0; i < 12; ++i) {
        const Color c = t.image->Colour();
        EXPECT_EQ(c.a, 1.0f);
        EXPECT_EQ(c.r, c.g);
        EXPECT_EQ(c.r, c.b);
        if (!swapped && t.ShownPicture() == happy) {
            swapped = true;
            EXPECT_NEAR(c.r, 0.65f, 1e-5f) << "the picture changes at the darkest point";
        }
        // Until the swap, the old picture stays and may only get darker; the way back up is not
        // held to this.
        if (!swapped) {
            EXPECT_EQ(t.ShownPicture(), neutral);
            EXPECT_LE(c.r, previous);
        }
        previous = c.r;
        brightness.push_back(c.r);
        t.Frame();
    }
    EXPECT_TRUE(swapped);
    // The minimum covers both halves of the change, so the picture is never darker than 65
    // percent, before or after the swap.
    EXPECT_NEAR(*std::min_element(brightness.begin(), brightness.end()), 0.65f, 1e-5f);
    EXPECT_EQ(t.image->Colour(), Color::White());
    EXPECT_EQ(t.characters->CurrentEmotion(), "happy");
}

// One change from a first emotion to a second. emotionFade is set on the display; crossFade and
// enter are the outcomes expected.
struct ChangeCase {
    const char* name;
    std::string firstChar, firstEmotion;
    bool clearBetween;
    std::string secondChar, secondEmotion;
    float emotionFade;
    bool crossFade;
    bool enter;
};

class CharacterChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(CharacterChange, PicksTheFadeAndTheEnterMotion) {
    const ChangeCase& c = GetParam();
    CharacterRig t;
    for (const char* p : {"세라_happy", "세라_sad", "초아_happy"}) t.AddCharacter(p);
    t.characters->emotionFade = c.emotionFade;
    t.Start();
    t.Frame();
    t.characters->SetEmotion(c.firstChar, c.firstEmotion);
    t.Wait(0.5);
    if (c.clearBetween) t.characters->Clear();
    // Confirms that the first character's rise has ended, so any rise seen below comes from the
    // second SetEmotion.
    ASSERT_FALSE(t.motion->Entering());

    t.characters->SetEmotion(c.secondChar, c.secondEmotion);
    // A cross-fade changes brightness and leaves alpha at 1, while a fade-in restarts alpha at its
    // first step. That makes alpha alone enough to tell the two apart.
    if (c.crossFade) {
        EXPECT_EQ(t.Alpha(), 1.0f);
    } else {
        EXPECT_NEAR(t.Alpha(), Dt / 0.3f, 1e-5f) << "fades in again from transparent";
    }
    EXPECT_EQ(t.motion->Entering(), c.enter);
    // A rise that has just begun sits about 23 below rest after its first step, while a picture
    // that does not enter has no such offset.
    EXPECT_LT(t.motion->EnterOffsetY(), c.enter ? -20.0f : 1.0f);
    t.Wait(0.5);
    EXPECT_EQ(t.Alpha(), 1.0f);
}

// The rise goes with a character who was not on screen: a new emotion or a repeated one does not
// trigger it, but the same character after Clear does, because Clear forgets who was shown. An
// emotionFade of 0 turns the cross-fade into a plain fade-in, and so does repeating the current
// emotion.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterChange,
    ::testing::Values(
        ChangeCase{"OtherCharacter", "세라", "happy", false, "초아", "happy", 0.15f, false, true},
        ChangeCase{"NewEmotion", "세라", "happy", false, "세라", "sad", 0.15f, true, false},
        ChangeCase{"NewEmotionWithoutCrossFade", "세라", "happy", false, "세라", "sad", 0.0f, false, false},
        ChangeCase{"SameEmotion", "세라", "happy", false, "세라", "happy", 0.15f, false, false},
        ChangeCase{"SameAfterClear", "세라", "happy", true, "세라", "happy", 0.15f, false, true}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

TEST(CharacterManagerTest, TouchHintShowsOnceHoldsThenFadesKeepingItsColour) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.AddCharacter("초아_happy");
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "happy");
    EXPECT_TRUE(t.characters->HintShown());
    EXPECT_TRUE(t.hint->Object().ActiveSelf());
    // The samples fall at 3.1 s, 3.5 s and 3.85 s after the call: still whole, partly faded, and
    // gone.
    t.Wait(3.1);
    EXPECT_TRUE(t.hint->Object().ActiveSelf());
    EXPECT_EQ(t.hint->Colour().a, 1.0f);
    t.Wait(0.4);
    const Color mid = t.hint->Colour();
    EXPECT_TRUE(t.hint->Object().ActiveSelf());
    EXPECT_GT(mid.a, 0.0f);
    EXPECT_LT(mid.a, 1.0f);
    // The red and green are those the rig gave the label, so the fade touches only alpha.
    EXPECT_EQ(mid.r, 0.9f);
    EXPECT_EQ(mid.g, 0.8f);
    t.Wait(0.35);
    EXPECT_FALSE(t.hint->Object().ActiveSelf());

    // Never again while the display lives, whoever comes on screen.
    t.characters->Clear();
    t.characters->SetEmotion("초아", "happy");
    t.Frame();
    EXPECT_FALSE(t.hint->Object().ActiveSelf());
}

// By 4 s in all, the hint has passed the 3.85 s by which the test above finds it gone. A Clear
// that stopped its timing without hiding it would leave the label on screen.
TEST(CharacterManagerTest, ClearDuringTheHintLetsItRunOut) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "happy");
    t.Wait(1.0);
    t.characters->Clear();
    t.Wait(3.0);
    EXPECT_FALSE(t.hint->Object().ActiveSelf());
}

TEST(CharacterManagerTest, FirstFadeInMarksTheHintShownEvenWithoutALabel) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.AddCharacter("세라_sad");
    // The one-time mark belongs to the first fade-in, not to the label, so it is set with no label
    // to show.
    t.characters->touchHint = nullptr;
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "happy");
    EXPECT_TRUE(t.characters->HintShown());
}

TEST(CharacterManagerTest, FlashShowsTheEmotionForItsTimeThenTheCurrentOne) {
    CharacterRig t;
    const auto neutral = t.AddCharacter("세라_neutral");
    const auto happy = t.AddCharacter("세라_happy");
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "neutral");
    t.Wait(0.5);

    t.characters->FlashEmotion("세라", "happy", 0.8f);
    EXPECT_EQ(t.ShownPicture(), happy);
    // The flash skips the fades: its picture is at full colour in the frame of the call.
    EXPECT_EQ(t.image->Colour(), Color::White());
    t.Wait(0.75);
    EXPECT_EQ(t.ShownPicture(), happy);
    t.Wait(0.1);
    EXPECT_EQ(t.ShownPicture(), neutral);
    EXPECT_FALSE(t.characters->Flashing());
    // A flash is not recorded as the current emotion, which is how the display knows what to go
    // back to.
    EXPECT_EQ(t.characters->CurrentEmotion(), "neutral");
}

TEST(CharacterManagerTest, FlashEndsOnTheEmotionSetDuringIt) {
    CharacterRig t;
    t.AddCharacter("세라_neutral");
    t.AddCharacter("세라_happy");
    const auto sad = t.AddCharacter("세라_sad");
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "neutral");
    t.Wait(0.5);
    t.characters->FlashEmotion("세라", "happy", 0.8f);
    t.Wait(0.3);
    // Set at 0.3 s into a 0.8 s flash and checked at 0.9 s. The display returns to the emotion
    // current when the flash ends, so a picture remembered at its start would be wrong here.
    t.characters->SetEmotion("세라", "sad");
    t.Wait(0.6);
    EXPECT_EQ(t.ShownPicture(), sad);
    EXPECT_EQ(t.image->Colour(), Color::White());
}

TEST(CharacterManagerTest, FlashWithoutAPictureDoesNothing) {
    CharacterRig t;
    // Despite its name, this variable holds the happy picture of the character on screen; the
    // flash below asks for one with no picture at all.
    const auto neutral = t.AddCharacter("초아_happy");
    t.Start();
    t.Frame();
    t.characters->SetEmotion("초아", "happy");
    t.Wait(0.5);
    t.characters->FlashEmotion("세라", "angry", 0.8f);
    EXPECT_FALSE(t.characters->Flashing());
    EXPECT_EQ(t.ShownPicture(), neutral);
}

TEST(CharacterManagerTest, FlashWithNothingToReturnToLeavesTheImageHidden) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.Start();
    t.Frame();
    // A tap before any SetEmotion: no current character, no picture in the image.
    t.characters->FlashEmotion("세라", "happy", 0.8f);
    EXPECT_EQ(t.Alpha(), 1.0f);
    t.Wait(0.9);
    EXPECT_EQ(t.ShownPicture(), nullptr);
    EXPECT_EQ(t.Alpha(), 0.0f);
}

TEST(CharacterManagerTest, ClearStopsFadesAndFlashAndHidesFaceAndWarp) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.AddCharacter("세라_angry");
    t.FaceRow("세라_happy");
    t.resources.AddText("Parts/parts", R"({"rows":[{"key":"세라_happy","eye":[0.4,0.2,0.6,0.3]}]})");
    t.resources.AddPicture("Warp/세라", 1, 1, {0, 0, 0, 255});
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "happy");
    t.Wait(0.5);
    // These must be on first, or finding them off after Clear would prove nothing.
    ASSERT_TRUE(t.warp->On());
    ASSERT_TRUE(t.faceParts->eyeImage->Enabled());

    // Repeating the emotion starts a new fade-in, so Clear meets a running fade and a running
    // flash together.
    t.characters->SetEmotion("세라", "happy");
    t.characters->FlashEmotion("세라", "angry", 0.8f);
    t.Frames(3);
    t.characters->Clear();
    EXPECT_EQ(t.characters->CurrentCharacter(), "");
    EXPECT_EQ(t.characters->CurrentEmotion(), "");
    EXPECT_EQ(t.ShownPicture(), nullptr);
    EXPECT_FALSE(t.characters->Flashing());
    EXPECT_FALSE(t.warp->On());
    EXPECT_FALSE(t.faceParts->eyeImage->Enabled());
    EXPECT_FALSE(t.faceParts->Blinking());
    // One second outlasts both the 0.3 s fade and the 0.8 s flash, so a leftover of either would
    // have shown itself.
    t.Wait(1.0);
    // Neither the fade nor the flash comes back.
    EXPECT_EQ(t.ShownPicture(), nullptr);
    EXPECT_EQ(t.Alpha(), 0.0f);
    EXPECT_FALSE(t.warp->On());
}

TEST(CharacterManagerTest, WithoutAnImageTheCurrentValuesAreStillRecorded) {
    CharacterRig t;
    t.AddCharacter("세라_happy");
    t.characters->characterImage = nullptr;
    t.Start();
    t.Frame();
    t.characters->SetEmotion("세라", "happy");
    EXPECT_EQ(t.characters->CurrentCharacter(), "세라");
    EXPECT_EQ(t.characters->CurrentEmotion(), "happy");
    // The hint is marked by a fade-in, and without an image none runs.
    EXPECT_FALSE(t.characters->HintShown());
    t.characters->FlashEmotion("세라", "happy", 0.8f);
    EXPECT_FALSE(t.characters->Flashing());
}

TEST(CharacterManagerTest, SecondDisplayRemovesItsOwnObject) {
    CharacterRig t;
    GameObject& other = t.scene->CreateObject("OtherDisplay");
    // The rig's display was created first, so it remains the instance and the newcomer's object is
    // the one removed.
    other.AddComponent<CharacterManager>();
    t.Start();
    EXPECT_EQ(CharacterManager::Instance(), t.characters);
    EXPECT_TRUE(other.Destroyed());
}

}  // namespace
}  // namespace Cubiclove
