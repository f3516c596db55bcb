// Face parts: the parts table and its failures, placing boxes, Apply and SetActive, blink timing with a
// seeded random, and the mouth following the runner's typing.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/CharacterRig.hpp"

namespace Cubiclove {
namespace {

// Each row serves a failure case. happy is complete, and sad has an eye box of three numbers, too
// few to place. dup comes twice, the second time with a fifth number, and nomouth has an eye but
// no mouth box.
constexpr const char* Table = R"({"rows":[
  {"key":"세라_happy","eye":[0.4,0.2,0.6,0.3],"mouth":[0.45,0.35,0.55,0.4]},
  {"key":"세라_sad","eye":[0.1,0.1,0.3],"mouth":[0.45,0.35,0.55,0.4]},
  {"key":"세라_dup","eye":[0.0,0.0,0.5,0.5]},
  {"key":"세라_dup","eye":[0.2,0.5,0.8,0.7,0.99]},
  {"key":"세라_nomouth","eye":[0.3,0.2,0.7,0.3]}]})";

// A long line, so the runner keeps typing until the test advances.
constexpr const char* LongLine = R"({"startNode":"a","nodeList":[
  {"key":"a","text":"가나다라마바사아자차카타파하","next":"b"},{"key":"b","text":"끝"}]})";

// A character scene with only the face parts switched on, so that the loops under test share the
// scene with no motion or warp. Tests change the controller's public settings before Start and
// then read the overlays through the short accessors here.
class FaceScene : public CharacterRig {
public:
    // A null table registers nothing, which is how the missing table is tested. The table and
    // pictures are in the resources before a test calls Start.
    explicit FaceScene(const char* table = Table)
        : CharacterRig(Parts{.motion = false, .warp = false, .faceParts = true, .hint = false}) {
        if (table) resources.AddText("Parts/parts", table);
        for (const char* key : {"세라_happy", "세라_sad", "세라_dup", "세라_nomouth"})
            resources.AddPicture(std::string("Parts/") + key + "_eye");
        // nomouth is left out here, so that Apply finds neither a mouth box nor a mouth picture
        // for it.
        for (const char* key : {"세라_happy", "세라_sad", "세라_dup"})
            resources.AddPicture(std::string("Parts/") + key + "_mouth");
        // Tests step up to 120 frames and still count on the line being typed, so raising the
        // speed or shortening the line can end their typing too early.
        runner->typeSpeed = 1.0f;
    }
    FacePartsController& Face() { return *faceParts; }
    // The blink squeezes the eye overlay by its vertical scale: 1 is fully open and 0.001 is the
    // floor when shut.
    float EyeOpen() const { return faceParts->eyeRect->localScale.y; }
    bool EyeShown() const { return faceParts->eyeImage->Enabled(); }
    bool MouthShown() const { return faceParts->mouthImage->Enabled(); }
    std::string EyePicture() const {
        auto p = faceParts->eyeImage->Sprite();
        return p ? p->name : "";
    }
    void StartTyping() { runner->StartStory(Story(LongLine)); }
};

TEST(FacePartsControllerTest, MissingTableWarnsAndEveryApplyHidesTheOverlays) {
    FaceScene t(nullptr);
    t.Start();
    EXPECT_TRUE(t.log.Has(LogLevel::Warning, "[얼굴파츠] parts.json 없음"));
    EXPECT_EQ(t.Face().RowCount(), 0u);
    t.Face().Apply("세라", "happy");
    EXPECT_FALSE(t.EyeShown());
    EXPECT_FALSE(t.MouthShown());
    EXPECT_FALSE(t.Face().Blinking());
}

// The JSON breaks off inside its first row. That is logged as an error, while a missing file is
// only a warning, and in both cases the row count is 0.
TEST(FacePartsControllerTest, BrokenTableIsAnErrorAndLeavesTheTableEmpty) {
    FaceScene t(R"({"rows":[{"key":)");
    t.Start();
    EXPECT_TRUE(t.log.Has(LogLevel::Error, "[얼굴파츠] parts.json 읽기 실패"));
    EXPECT_EQ(t.Face().RowCount(), 0u);
}

// Five rows give a count of 4 because both dup rows share one entry. The winning box has its top
// at 0.5 and its bottom at 0.7 from the top, so the anchors run from 1 - 0.7 = 0.3 to 1 - 0.5 =
// 0.5. Its fifth number is ignored.
TEST(FacePartsControllerTest, LaterRowWithTheSameKeyWins) {
    FaceScene t;
    t.Start();
    EXPECT_EQ(t.Face().RowCount(), 4u);
    t.Face().Apply("세라", "dup");
    const RectTransform& eye = *t.faceParts->eyeRect;
    EXPECT_FLOAT_EQ(eye.anchorMin.x, 0.2f);
    EXPECT_FLOAT_EQ(eye.anchorMin.y, 0.3f);
    EXPECT_FLOAT_EQ(eye.anchorMax.x, 0.8f);
    EXPECT_FLOAT_EQ(eye.anchorMax.y, 0.5f);
}

// The box holds left, top, right, bottom as fractions measured from the top-left, while min and
// max are the expected anchors with y measured upwards. Where places is false, min and max are not
// looked at.
struct PlaceCase {
    const char* name;
    std::vector<float> box;
    bool places;
    Vector2 min, max;
};

class FacePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FacePlace, BoxFromTheTopLeftBecomesAnchorsWithThePivotOnTheTopEdge) {
    const PlaceCase& c = GetParam();
    TestScene t;
    GameObject& o = t.scene->CreateObject("Eye");
    RectTransform& r = o.Rect();
    // The offsets start out nonzero on purpose: a placed rectangle must lose them and a refused
    // one must keep them.
    r.anchorMin = {0.1f, 0.1f};
    r.anchorMax = {0.2f, 0.2f};
    r.anchoredPosition = {5, 6};
    r.sizeDelta = {30, 40};
    FacePartsController::Place(&r, c.box);
    if (!c.places) {
        EXPECT_EQ(r.anchorMin, (Vector2{0.1f, 0.1f}));
        EXPECT_EQ(r.anchoredPosition, (Vector2{5, 6}));
        EXPECT_EQ(r.sizeDelta, (Vector2{30, 40}));
        return;
    }
    EXPECT_NEAR(r.anchorMin.x, c.min.x, 1e-6f);
    EXPECT_NEAR(r.anchorMin.y, c.min.y, 1e-6f);
    EXPECT_NEAR(r.anchorMax.x, c.max.x, 1e-6f);
    EXPECT_NEAR(r.anchorMax.y, c.max.y, 1e-6f);
    // Scaling about the middle of the top edge keeps that edge in place, so a blink shrinks the
    // overlay upwards towards it.
    EXPECT_EQ(r.pivot, (Vector2{0.5f, 1}));
    // Zero offsets on both corners mean that the rectangle fills its anchors exactly, with nothing
    // left of the old size or position.
    EXPECT_EQ(r.OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(r.OffsetMax(), (Vector2{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FacePlace,
    ::testing::Values(
        PlaceCase{"Eye", {0.4f, 0.2f, 0.6f, 0.3f}, true, {0.4f, 0.7f}, {0.6f, 0.8f}},
        PlaceCase{"Whole", {0, 0, 1, 1}, true, {0, 0}, {1, 1}},
        PlaceCase{"ExtraNumbersIgnored", {0.1f, 0.5f, 0.3f, 0.9f, 7, 8}, true, {0.1f, 0.1f}, {0.3f, 0.5f}},
        PlaceCase{"ThreeNumbers", {0.1f, 0.5f, 0.3f}, false, {}, {}}, PlaceCase{"Empty", {}, false, {}, {}}),
    [](const ::testing::TestParamInfo<PlaceCase>& p) { return std::string(p.param.name); });

TEST(FacePartsControllerTest, ApplyPlacesShowsTheEyeHidesTheMouthAndBlinks) {
    FaceScene t;
    t.Start();
    t.Face().Apply("세라", "happy");
    EXPECT_TRUE(t.EyeShown());
    EXPECT_EQ(t.EyePicture(), "Parts/세라_happy_eye");
    EXPECT_EQ(t.EyeOpen(), 1.0f);
    // A tenth of the 1000-unit picture.
    EXPECT_NEAR(t.Face().EyeFullHeight(), 100.0f, 1e-3f);
    // Apply gives the mouth its picture and its place at once but leaves it hidden. It is the
    // typing loop that shows it later.
    EXPECT_FALSE(t.MouthShown());
    ASSERT_NE(t.faceParts->mouthImage->Sprite(), nullptr);
    EXPECT_EQ(t.faceParts->mouthImage->Sprite()->name, "Parts/세라_happy_mouth");
    // The mouth box starts 0.35 below the top, so its upper anchor is 1 - 0.35 = 0.65.
    EXPECT_NEAR(t.faceParts->mouthRect->anchorMax.y, 0.65f, 1e-6f);
    EXPECT_TRUE(t.Face().Blinking());
}

// The picture changes to sad while the box stays that of happy: left 0.4, and top 1 - 0.2 = 0.8. A
// short box stops the placing and nothing else.
TEST(FacePartsControllerTest, ShortEyeBoxKeepsThePreviousPlacement) {
    FaceScene t;
    t.Start();
    t.Face().Apply("세라", "happy");
    t.Face().Apply("세라", "sad");
    EXPECT_EQ(t.EyePicture(), "Parts/세라_sad_eye");
    EXPECT_NEAR(t.faceParts->eyeRect->anchorMin.x, 0.4f, 1e-6f);
    EXPECT_NEAR(t.faceParts->eyeRect->anchorMax.y, 0.8f, 1e-6f);
    EXPECT_TRUE(t.EyeShown());
}

// The two emotions reach the same end by different ways: angry has no row, while sad has a row
// whose eye picture is erased before Start. Applying happy first in each round gives the hiding
// something to hide.
TEST(FacePartsControllerTest, NoRowOrNoEyePictureHidesBoth) {
    FaceScene t;
    t.resources.pictures.erase("Parts/세라_sad_eye");
    t.Start();
    for (const char* emotion : {"angry", "sad"}) {
        t.Face().Apply("세라", "happy");
        ASSERT_TRUE(t.EyeShown());
        t.Face().Apply("세라", emotion);
        EXPECT_FALSE(t.EyeShown()) << emotion;
        EXPECT_FALSE(t.MouthShown()) << emotion;
        EXPECT_FALSE(t.Face().Blinking()) << emotion;
    }
}

// SetActive(true) brings back the eye picture alone. The blink loop that SetActive(false) ended
// does not come back with it.
TEST(FacePartsControllerTest, SetActiveTrueShowsTheEyeWithoutBlinkingOrMouth) {
    FaceScene t;
    t.Start();
    t.Face().Apply("세라", "happy");
    t.Face().SetActive(false);
    EXPECT_FALSE(t.EyeShown());
    t.Face().SetActive(true);
    EXPECT_TRUE(t.EyeShown());
    EXPECT_FALSE(t.MouthShown());
    EXPECT_FALSE(t.Face().Blinking());
}

// The eye's openness frame by frame through one blink at 60 frames a second with the defaults.
std::vector<float> ExpectedBlink(float close, float open, float dt) {
    std::vector<float> v;
    // With 0.07 s at 1/60 s a frame, closing takes five frames: 1, 0.762, 0.524, 0.286, 0.048.
    // Opening over 0.11 s takes seven, from the floor of 0.001 up to 0.909, and then comes the
    // final 1.
    for (float t = 0; t < close; t += dt) v.push_back(std::max(1 - t / close, 0.001f));
    for (float t = 0; t < open; t += dt) v.push_back(std::max(t / open, 0.001f));
    v.push_back(1);
    return v;
}

class FaceBlinkSeed : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(FaceBlinkSeed, BlinksAfterTheDrawnPauseAndTwiceWhenTheDrawSaysSo) {
    FaceScene t;
    t.Start();
    t.Frame();
    // Seeding comes after Start and one frame, so draws made before this point cannot shift the
    // sequence that the replica repeats.
    t.random.Seed(GetParam());
    Random replica(GetParam());
    // The replica must draw in the loop's own order, first the pause and then the chance of a
    // double blink. Swapping these two lines would give both values from the wrong draws.
    const float pause = replica.Range(2.6f, 6.5f);
    const bool twice = replica.Range(0, 1) < 0.22f;
    const double applied = t.clock.GameTime();
    t.Face().Apply("세라", "happy");

    std::vector<float> open;
    double firstClose = -1;
    // The extra 0.8 s holds a double blink, about 0.2 + 0.13 + 0.2 s, yet ends well before another
    // pause of at least 2.6 s could lead to a further blink.
    while (t.clock.GameTime() < applied + pause + 0.8) {
        t.Frame();
        open.push_back(t.EyeOpen());
        if (firstClose < 0 && t.EyeOpen() < 1) firstClose = t.clock.GameTime() - applied;
    }
    ASSERT_GT(firstClose, 0);
    // The loop wakes in the first frame at or past the pause and shows full openness in it.
    EXPECT_GE(firstClose, pause + TestScene::Dt - 1e-6);
    // Waking can come up to one frame after the pause, and the first narrowed eye is one frame
    // later still, hence two frames at most.
    EXPECT_LE(firstClose, pause + 2 * TestScene::Dt + 1e-6);

    const auto blink = ExpectedBlink(0.07f, 0.11f, static_cast<float>(TestScene::Dt));
    // One step back from the first narrowed frame is the frame at full openness, which is the
    // first value of the expected blink.
    const auto start = std::find_if(open.begin(), open.end(), [](float v) { return v < 1; }) - 1;
    for (std::size_t k = 0; k < blink.size(); ++k)
        EXPECT_NEAR(start[static_cast<std::ptrdiff_t>(k)], blink[k], 1e-4f) << "frame " << k;
    int closings = 0;
    // A closing is a step from exactly 1 to less, so each blink has to end at exactly 1 for the
    // second of a pair to be counted.
    for (std::size_t k = 1; k < open.size(); ++k)
        if (open[k] < 1 && open[k - 1] == 1) ++closings;
    EXPECT_EQ(closings, twice ? 2 : 1);
}

// Seeds 1 to 12 draw both single and double blinks.
INSTANTIATE_TEST_SUITE_P(Seeds, FaceBlinkSeed, ::testing::Range(1u, 13u));

// This guards the seeded test above: if no seed, or every seed, drew a double blink, that test
// would pass while checking one branch only. The seed range here must stay equal to the one in the
// suite.
TEST(FacePartsControllerTest, SeedsAboveCoverSingleAndDoubleBlinks) {
    int doubles = 0;
    for (std::uint32_t s = 1; s < 13; ++s) {
        Random r(s);
        // The pause draw is thrown away, but it must be made so that the next draw is the one
        // deciding on a double blink.
        r.Range(2.6f, 6.5f);
        if (r.Range(0, 1) < 0.22f) ++doubles;
    }
    EXPECT_GT(doubles, 0);
    EXPECT_LT(doubles, 12);
}

TEST(FacePartsControllerTest, DoubleBlinkFollowsAfterThirteenHundredths) {
    FaceScene t;
    t.faceParts->doubleChance = 1;
    // Equal limits fix the pause at one second. In 100 frames, about 1.67 s, the pair fits but the
    // blink after the next pause does not.
    t.faceParts->blinkMin = t.faceParts->blinkMax = 1.0f;
    t.Start();
    t.Face().Apply("세라", "happy");
    std::vector<double> closings;
    float last = 1;
    for (int i = 0; i < 100; ++i) {
        t.Frame();
        if (t.EyeOpen() < 1 && last == 1) closings.push_back(t.clock.GameTime());
        last = t.EyeOpen();
    }
    // The phases of 0.07 and 0.11 s take five and seven whole frames, 12/60 = 0.2 s in place of
    // 0.18. The gap also ends on a frame, which is why the tolerance below is counted in frames.
    ASSERT_EQ(closings.size(), 2u);
    // One blink (0.18 s of frames) and the 0.13 s gap.
    EXPECT_NEAR(closings[1] - closings[0], 0.2 + 0.13, 2.5 * TestScene::Dt);
}

// With a closing time of 0 there is no closing frame and nothing is divided by it. The first
// narrowed frame is the start of the opening, at the floor.
TEST(FacePartsControllerTest, BlinkWithoutClosingTimeStartsFromTheFloor) {
    FaceScene t;
    t.faceParts->blinkClose = 0;
    t.faceParts->blinkMin = t.faceParts->blinkMax = 0.5f;
    t.Start();
    t.Face().Apply("세라", "happy");
    float lowest = 1;
    for (int i = 0; i < 40; ++i) {
        t.Frame();
        lowest = std::min(lowest, t.EyeOpen());
        if (t.EyeOpen() < 1) {
            EXPECT_EQ(t.EyeOpen(), 0.001f);
            break;
        }
    }
    // This fails if the 40 frames pass without a blink, in which case the check inside the loop
    // would never have run.
    EXPECT_EQ(lowest, 0.001f);
}

TEST(FacePartsControllerTest, MouthWithoutAPictureIgnoresTypingUntilApplyGivesItOne) {
    FaceScene t;
    t.Start();
    t.StartTyping();
    t.Frames(3);
    // Without a mouth picture the controller does not even note that typing is on. The change
    // therefore still counts as new once Apply supplies a picture, and the next frame starts the
    // mouth.
    EXPECT_FALSE(t.Face().WasTyping());
    EXPECT_FALSE(t.Face().MouthMoving());

    t.Face().Apply("세라", "happy");
    t.Frame();
    EXPECT_TRUE(t.Face().WasTyping());
    EXPECT_TRUE(t.Face().MouthMoving());
}

TEST(FacePartsControllerTest, MouthFlapsAtItsFrameTimeWhileTypingAndShutsWhenTypingEnds) {
    FaceScene t;
    // No pauses and a fixed frame time make the flapping regular: 60 frames are 1 s, and at 0.1 s
    // a state the mouth changes ten times.
    t.faceParts->mouthPauseChance = 0;
    t.faceParts->mouthMinFrame = t.faceParts->mouthMaxFrame = 0.1f;
    t.Start();
    t.Face().Apply("세라", "happy");
    t.Frame();
    t.StartTyping();
    t.Frame();
    ASSERT_TRUE(t.Face().MouthMoving());
    EXPECT_TRUE(t.MouthShown());
    int changes = 0;
    bool last = true;
    for (int i = 0; i < 60; ++i) {
        t.Frame();
        if (t.MouthShown() != last) ++changes;
        last = t.MouthShown();
    }
    EXPECT_EQ(changes, 10);

    while (!t.MouthShown()) t.Frame();
    // The mouth is open at this moment because of the loop above, so finding it hidden a frame
    // later shows that the end of typing shut it.
    t.runner->Advance();
    t.Frame();
    EXPECT_FALSE(t.MouthShown());
    EXPECT_FALSE(t.Face().MouthMoving());
    EXPECT_FALSE(t.Face().WasTyping());
}

// Every draw becomes a pause, so the mouth never opens although its loop goes on running.
TEST(FacePartsControllerTest, PausesKeepTheMouthShut) {
    FaceScene t;
    t.faceParts->mouthPauseChance = 1;
    t.Start();
    t.Face().Apply("세라", "happy");
    t.StartTyping();
    for (int i = 0; i < 60; ++i) {
        t.Frame();
        ASSERT_FALSE(t.MouthShown());
    }
    EXPECT_TRUE(t.Face().MouthMoving());
}

TEST(FacePartsControllerTest, MouthFollowsTheSeededDrawsFrameByFrame) {
    constexpr std::uint32_t Seed = 2024;
    FaceScene t;
    t.Start();
    t.Frame();
    t.random.Seed(Seed);
    Random replica(Seed);
    replica.Range(2.6f, 6.5f);  // the blink loop's first pause, drawn at Apply
    t.Face().Apply("세라", "happy");
    t.StartTyping();
    t.Frame();  // the per-frame check sees the typing and the loop takes its first draw

    // The loop as the scheduler runs it: a wait ends in the first later frame at or past its time.
    bool open = false, shown = false;
    double wakeAt = 0;
    // Each wake takes two draws, the chance and then the length of the wait. A pause hides the
    // mouth without touching open: after an open mouth and a pause, the next flap turns open to
    // false and the mouth stays hidden once more.
    auto step = [&](double now) {
        if (replica.Range(0, 1) < 0.22f) {
            shown = false;
            wakeAt = now + replica.Range(0.1f, 0.22f);
        } else {
            open = !open;
            shown = open;
            wakeAt = now + replica.Range(0.07f, 0.15f);
        }
    };
    step(t.clock.GameTime());
    ASSERT_EQ(t.MouthShown(), shown);
    // 120 frames last 2 s, less than the shortest blink pause of 2.6 s. The blink loop therefore
    // makes no draw in between, and a longer run could put the replica out of step.
    for (int i = 0; i < 120; ++i) {
        t.Frame();
        // The small slack absorbs rounding when a wait ends exactly on a frame.
        if (t.clock.GameTime() + 1e-7 >= wakeAt) step(t.clock.GameTime());
        ASSERT_EQ(t.MouthShown(), shown) << "frame " << i;
    }
}

TEST(FacePartsControllerTest, StopAllAndDisablingStopBothLoopsButKeepTheTypingState) {
    FaceScene t;
    t.Start();
    t.Face().Apply("세라", "happy");
    t.StartTyping();
    t.Frame();
    ASSERT_TRUE(t.Face().MouthMoving());
    t.Face().StopAll();
    EXPECT_FALSE(t.Face().Blinking());
    EXPECT_FALSE(t.Face().MouthMoving());
    // The typing state outlives the stop, so the following frames see no change and leave the
    // mouth loop stopped.
    EXPECT_TRUE(t.Face().WasTyping());
    t.Frames(3);
    // Only the next change of the typing state restarts it.
    EXPECT_FALSE(t.Face().MouthMoving());

    // Apply starts the blink again, so that disabling the component has a running loop to end.
    t.Face().Apply("세라", "happy");
    t.faceParts->SetEnabled(false);
    EXPECT_FALSE(t.Face().Blinking());
    EXPECT_FALSE(t.Face().MouthMoving());
}

// happy comes first to leave a mouth picture behind. Apply must clear it for a face without one,
// or typing would flap the old mouth over the new face.
TEST(FacePartsControllerTest, FaceWithoutAMouthNeverShowsThePreviousOne) {
    FaceScene t;
    t.Start();
    t.Face().Apply("세라", "happy");
    t.Face().Apply("세라", "nomouth");
    EXPECT_EQ(t.faceParts->mouthImage->Sprite(), nullptr);
    t.StartTyping();
    t.Frames(30);
    EXPECT_FALSE(t.MouthShown());
    EXPECT_FALSE(t.Face().MouthMoving());
}

// Here the story line brings up the face, with no direct call to Apply. After 0.6 s the line is
// still being typed, and both loops must be running.
TEST(FacePartsControllerTest, LineStillTypingWhenTheFaceSettlesKeepsTalking) {
    FaceScene t;
    t.AddCharacter("세라_happy");
    t.Start();
    t.runner->StartStory(t.Story(R"({"startNode":"a","nodeList":[
      {"key":"a","speaker":"세라","emotion":"happy","text":"가나다라마바사아자차카타파하"}]})"));
    t.Wait(0.6);
    ASSERT_TRUE(t.runner->IsTyping());
    EXPECT_TRUE(t.EyeShown());
    EXPECT_TRUE(t.Face().Blinking());
    EXPECT_TRUE(t.Face().MouthMoving());
}

}  // namespace
}  // namespace Cubiclove
