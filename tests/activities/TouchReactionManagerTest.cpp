// Tap reactions: which taps count, zones and their edges, streaks, lines and affinity by heroine and stage,
// and the poses of the hop, shake and recoil.
#include <gtest/gtest.h>

#include "activities/TouchReactionManager.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "state/AffinityManager.hpp"
#include "support/RunnerScene.hpp"

namespace Cubiclove {
namespace {

using Zone = TouchReactionManager::Zone;

// With a centred pivot the picture spans local y from 400 at the top to -400 at the bottom. The
// band edges in the tests are worked out from this height.
constexpr float PictureHeight = 800.0f;

// The runner, an affinity manager and the heroine's picture with its tap reactions, wired as the game does.
class TouchScene : public RunnerScene {
public:
    // Chooses which collaborators the scene wires up. The runner itself comes from the base class,
    // so its flag decides only whether it and the tap reactions are linked.
    struct Parts {
        bool affinity = true;
        bool runner = true;
        bool motion = false;
        bool characters = false;
    };

    // The pose is set before the components are added and everything is linked before Start,
    // because motions work from the pose they find at creation. Position and scale are
    // deliberately not zero and one: a motion that restored to defaults instead of to the original
    // pose would be caught.
    explicit TouchScene(Parts with) {
        if (with.affinity) affinity = &scene->CreateObject("GameState").AddComponent<AffinityManager>();
        picture = &scene->CreateObject("Heroine");
        picture->Rect().sizeDelta = {400, PictureHeight};
        picture->Rect().anchoredPosition = {30, -50};
        picture->Rect().localScale = {1.5f, 1.5f, 1.0f};
        image = &picture->AddComponent<Image>();
        touch = &picture->AddComponent<TouchReactionManager>();
        if (with.motion) motion = &picture->AddComponent<CharacterMotion>();
        if (with.characters) {
            characters = &scene->CreateObject("Characters").AddComponent<CharacterManager>();
            characters->characterImage = image;
        }
        // The link goes both ways. The tap side asks the runner whether a line is typing and shows
        // its reaction there; the runner tells the tap side who is speaking.
        if (with.runner) {
            touch->dialogueManager = runner;
            runner->touchReaction = touch;
        }
        Start();
        log.Clear();
    }
    TouchScene() : TouchScene(Parts{}) {}

    // Calls the click handler directly at the middle of the zone, so no hit testing is involved.
    // The press and release positions are equal.
    void TapZone(const std::string& zone) {
        const Vector2 p = touch->ZoneCentre(zone);
        touch->OnPointerClick(PointerEventData{p, p, 0});
    }
    // A tap, then long enough for the motion to end and the cooldown to pass.
    void TapAndSettle(const std::string& zone) {
        TapZone(zone);
        // 0.7 seconds outlasts the longest motion, the shake of 0.3 seconds, and the cooldown,
        // which still refuses a tap after 0.5.
        Wait(0.7);
    }
    // Adds the difference to the current value. It needs the affinity manager, so it cannot be
    // used in a scene built without one.
    void SetAffinity(const std::string& id, int value) {
        affinity->AddAffinity(id, value - affinity->GetAffinity(id));
    }
    // Displacement from the creation position, so zero means the picture is back where it started.
    Vector2 Offset() const { return picture->Rect().anchoredPosition - Vector2{30, -50}; }

    // These point at components that live in the scene. Those for parts left out stay null, so a
    // test may use only what it asked for.
    AffinityManager* affinity = nullptr;
    GameObject* picture = nullptr;
    Image* image = nullptr;
    TouchReactionManager* touch = nullptr;
    CharacterMotion* motion = nullptr;
    CharacterManager* characters = nullptr;
};

struct ZoneCase {
    float localY;
    Zone zone;
};

class TouchZoneEdges : public ::testing::TestWithParam<ZoneCase> {};

// The share of the height is counted from the top: y 200 gives (400 - 200) / 800 = 0.25, which is
// still head, and half a unit lower is face. Points beyond the picture, such as 900 and -900, fall
// to the nearest band.
TEST_P(TouchZoneEdges, EachBandOwnsItsLowerEdge) {
    TouchScene t;
    EXPECT_EQ(t.touch->ZoneOf({0, GetParam().localY}), GetParam().zone) << "y " << GetParam().localY;
}

// With a height of 800 around a centred pivot: v 0.25 lies at y 200, v 0.55 at y -40.
INSTANTIATE_TEST_SUITE_P(Height800, TouchZoneEdges,
                         ::testing::Values(ZoneCase{400, Zone::Head}, ZoneCase{200, Zone::Head},
                                           ZoneCase{199.5f, Zone::Face}, ZoneCase{0, Zone::Face},
                                           ZoneCase{-40, Zone::Face}, ZoneCase{-40.5f, Zone::Body},
                                           ZoneCase{-400, Zone::Body}, ZoneCase{-900, Zone::Body},
                                           ZoneCase{900, Zone::Head}));

// A height of zero leaves nothing to divide by, so the zone is fixed as body for both positions
// instead of being computed.
TEST(TouchZones, PictureWithoutHeightIsAllBody) {
    TouchScene t;
    t.picture->Rect().sizeDelta = {400, 0};
    EXPECT_EQ(t.touch->ZoneOf({0, 0}), Zone::Body);
    EXPECT_EQ(t.touch->ZoneOf({0, 100}), Zone::Body);
}

TEST(TouchZones, BandsFollowThePicturesEdgesWhateverItsPivot) {
    TouchScene t;
    // Standing on her feet: the local height runs from 0 at the bottom edge to 800 at the top.
    t.picture->Rect().pivot = {0.5f, 0.0f};
    // The same shares with the origin at the bottom: 0.25 from the top lies at 800 * 0.75 = 600,
    // and 0.55 lies at 800 * 0.45 = 360. Fixed limits of 200 and -40 would fail here.
    const std::vector<std::pair<float, Zone>> cases = {{800, Zone::Head},    {600, Zone::Head},
                                                       {599.5f, Zone::Face}, {360, Zone::Face},
                                                       {359.5f, Zone::Body}, {0, Zone::Body}};
    for (const auto& [y, zone] : cases) EXPECT_EQ(t.touch->ZoneOf({0, y}), zone) << "y " << y;
    for (const auto& [name, zone] :
         {std::pair{"head", Zone::Head}, {"face", Zone::Face}, {"body", Zone::Body}}) {
        Vector2 local;
        // A round trip from zone name to canvas point to local point and back to the zone. It
        // fails if the two directions treat the moved pivot differently.
        ASSERT_TRUE(t.picture->Rect().CanvasToLocal(t.touch->ZoneCentre(name), local));
        EXPECT_EQ(t.touch->ZoneOf(local), zone) << name;
    }
}

TEST(TouchZones, ZoneCentreLandsInItsZoneAtThePicturesHorizontalCentre) {
    TouchScene t;
    const Vector2 centre = t.picture->Rect().WorldRect().Center();
    for (const auto& [name, zone] :
         {std::pair{"head", Zone::Head}, {"face", Zone::Face}, {"body", Zone::Body}}) {
        const Vector2 p = t.touch->ZoneCentre(name);
        EXPECT_FLOAT_EQ(p.x, centre.x) << name;
        Vector2 local;
        ASSERT_TRUE(t.picture->Rect().CanvasToLocal(p, local));
        EXPECT_EQ(t.touch->ZoneOf(local), zone) << name;
    }
    // Middle of the head band: an eighth of the height below the top edge, scale included.
    EXPECT_FLOAT_EQ(t.touch->ZoneCentre("head").y, t.picture->Rect().WorldRect().y + 0.875f * 800 * 1.5f);
}

// One row of the reaction rules. The stage rises with affinity and may be negative; the streak
// counts the current tap, so 1 is a first tap.
struct ReactionCase {
    const char* who;
    Zone zone;
    int stage;
    int streak;
    const char* line;
    int delta;
};

class TouchReactionTable : public ::testing::TestWithParam<ReactionCase> {};

// Both functions are static and take all they need as arguments, so the rules are tested without a
// scene.
TEST_P(TouchReactionTable, LineAndAffinityDelta) {
    const ReactionCase& c = GetParam();
    EXPECT_EQ(TouchReactionManager::ReactionLine(c.who, c.zone, c.stage, c.streak), c.line);
    EXPECT_EQ(TouchReactionManager::AffinityDelta(c.who, c.zone, c.stage, c.streak), c.delta);
}

// From the third tap on, one streak line replaces the zone's own line: stern below stage 3, amused
// from stage 3. Below stage 3 that third tap costs 1 on head or face. A body tap costs 2 there at
// any streak, and the penalties do not add up: stage 2 with streak 5 gives -2, not -3. From stage
// 3 nothing is lost.
INSTANTIATE_TEST_SUITE_P(
    Sera, TouchReactionTable,
    ::testing::Values(ReactionCase{"세라", Zone::Head, -3, 1, "…네?", 0},
                      ReactionCase{"세라", Zone::Head, 1, 2, "…네?", 0},
                      ReactionCase{"세라", Zone::Head, 2, 1, "머리 헝클어지잖아요.", 0},
                      ReactionCase{"세라", Zone::Head, 3, 2, "…머리 만지는 거, 싫지 않네요.", 0},
                      ReactionCase{"세라", Zone::Head, 0, 3, "선배님. 지금 뭐 하시는 거예요.", -1},
                      ReactionCase{"세라", Zone::Head, 3, 7, "…재밌어요? 계속 해도 되는데.", 0},
                      ReactionCase{"세라", Zone::Face, 2, 1, "얼굴에 뭐 묻었어요?", 0},
                      ReactionCase{"세라", Zone::Face, 5, 1, "그렇게 보면 부끄럽잖아요.", 0},
                      ReactionCase{"세라", Zone::Face, 2, 3, "선배님. 지금 뭐 하시는 거예요.", -1},
                      ReactionCase{"세라", Zone::Body, -1, 1, "손, 치워주시겠어요.", -2},
                      ReactionCase{"세라", Zone::Body, 2, 5, "선배님. 지금 뭐 하시는 거예요.", -2},
                      ReactionCase{"세라", Zone::Body, 4, 1, "…선배님. 여기 회사예요.", 0},
                      ReactionCase{"세라", Zone::Body, 3, 3, "…재밌어요? 계속 해도 되는데.", 0}));

// 초아 differs from 세라 at the third tap. Below stage 3 her angry line costs nothing on the head, and
// from stage 3 a streak on head or face earns a point. Body taps follow the same rule as for 세라:
// -2 below stage 3 and 0 from there.
INSTANTIATE_TEST_SUITE_P(
    Choa, TouchReactionTable,
    ::testing::Values(ReactionCase{"초아", Zone::Head, 0, 1, "아, 깜짝이야!", 0},
                      ReactionCase{"초아", Zone::Head, 2, 2, "우와, 갑자기 왜요!", 0},
                      ReactionCase{"초아", Zone::Head, 4, 1, "에헤헤… 좋아요, 이거.", 0},
                      ReactionCase{"초아", Zone::Head, 1, 3, "저기… 계속 그러시면 저 진짜 화낼 거예요!", 0},
                      ReactionCase{"초아", Zone::Face, 0, 2, "왜, 왜요? 저 이상해요?", 0},
                      ReactionCase{"초아", Zone::Face, 3, 1, "과장님… 너무 가까워요…", 0},
                      ReactionCase{"초아", Zone::Face, 3, 3, "히히, 간지러워요… 더 해주세요.", 1},
                      ReactionCase{"초아", Zone::Body, 2, 1, "안 돼요! 그건 선 넘었어요!", -2},
                      ReactionCase{"초아", Zone::Body, 3, 1, "과, 과장님?! 누가 봐요!", 0},
                      ReactionCase{"초아", Zone::Body, -3, 4, "저기… 계속 그러시면 저 진짜 화낼 거예요!", -2},
                      // Any id but 세라 reads the second column.
                      ReactionCase{"부장", Zone::Head, 3, 3, "히히, 간지러워요… 더 해주세요.", 1}));

TEST(TouchReactions, ThirdHeadTapOnSeraAsColleagueCostsOnePoint) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    t.TapAndSettle("head");
    EXPECT_EQ(t.Shown(), "…네?");
    // The name box is filled from CurrentCharacter, although no story line is being played.
    EXPECT_EQ(t.runner->nameText->GetText(), "세라");
    t.TapAndSettle("head");
    EXPECT_EQ(t.Shown(), "…네?");
    // The first two taps are free, so the point lost below comes from the third alone.
    EXPECT_EQ(t.affinity->GetAffinity("세라"), 0);
    t.TapAndSettle("head");
    EXPECT_EQ(t.Shown(), "선배님. 지금 뭐 하시는 거예요.");
    EXPECT_EQ(t.affinity->GetAffinity("세라"), -1);
    EXPECT_EQ(t.touch->SameZoneStreak(), 3);
}

TEST(TouchReactions, ThirdFaceTapOnChoaInLoveGivesAPoint) {
    TouchScene t;
    // 60 is the lowest affinity with the reactions of stage 3. At 59 the same three taps would
    // bring the angry line instead.
    t.SetAffinity("초아", 60);
    t.touch->CurrentCharacter = "초아";
    for (int i = 0; i < 3; ++i) t.TapAndSettle("face");
    EXPECT_EQ(t.Shown(), "히히, 간지러워요… 더 해주세요.");
    EXPECT_EQ(t.affinity->GetAffinity("초아"), 61);
}

TEST(TouchReactions, EveryBodyTapBelowLoveCostsTwo) {
    TouchScene t;
    t.SetAffinity("세라", 59);
    t.touch->CurrentCharacter = "세라";
    // 59 is the last value below love, and the loss keeps the stage from rising. The third to
    // fifth taps are streaks but still cost 2 each, ending at 59 - 10 = 49.
    for (int i = 1; i <= 5; ++i) {
        t.TapAndSettle("body");
        EXPECT_EQ(t.affinity->GetAffinity("세라"), 59 - 2 * i) << "tap " << i;
    }
}

TEST(TouchReactions, StreakCountsConsecutiveTapsOnOneZoneWhoeverIsShown) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    // Switching to the face drops the count to 1, and returning to the head starts at 1 again: the
    // earlier head tap is not remembered.
    const std::vector<std::pair<std::string, int>> taps = {
        {"head", 1}, {"face", 1}, {"head", 1}, {"head", 2}};
    for (const auto& [zone, streak] : taps) {
        t.TapAndSettle(zone);
        EXPECT_EQ(t.touch->SameZoneStreak(), streak) << zone;
    }
    t.touch->CurrentCharacter = "초아";
    t.TapAndSettle("head");
    // The streak follows the zone and not the heroine. 초아 inherits the two head taps made on 세라,
    // so the first tap on her already brings the line of a third.
    EXPECT_EQ(t.touch->SameZoneStreak(), 3);
    EXPECT_EQ(t.Shown(), "저기… 계속 그러시면 저 진짜 화낼 거예요!");
}

TEST(TouchReactions, EngagedBodyTapStillRecoilsWithItsLine) {
    TouchScene t;
    t.SetAffinity("세라", 85);
    t.touch->CurrentCharacter = "세라";
    t.TapZone("body");
    EXPECT_TRUE(t.touch->Animating());
    EXPECT_EQ(t.Shown(), "…선배님. 여기 회사예요.");
    // Half of the recoil's 0.28 seconds, where the shrink is deepest. The motion runs even though
    // the tap costs no affinity at this stage.
    t.Frame(0.14);
    EXPECT_LT(t.picture->Rect().localScale.x, 1.5f);
    t.Wait(0.7);
    EXPECT_EQ(t.affinity->GetAffinity("세라"), 85);
    EXPECT_FALSE(t.touch->Animating());
}

TEST(TouchReactions, TapWithinTheCooldownIsIgnoredAndNotCounted) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    t.TapZone("head");
    const float first = t.touch->LastTapTime();
    // The hop ends after 0.25 seconds, so at 0.5 the cooldown alone is what refuses the tap.
    t.Wait(0.5);
    t.TapZone("head");
    EXPECT_EQ(t.touch->LastTapTime(), first);
    EXPECT_EQ(t.touch->SameZoneStreak(), 1);
    // Makes 0.7 seconds since the accepted tap but only 0.2 since the refused one. The next tap
    // counts, which shows that a refused tap does not restart the cooldown.
    t.Wait(0.2);
    t.TapZone("head");
    EXPECT_GT(t.touch->LastTapTime(), first);
    EXPECT_EQ(t.touch->SameZoneStreak(), 2);
}

TEST(TouchReactions, TapWhileAMotionRunsChangesNothing) {
    TouchScene t;
    // Without a cooldown, the running motion is the only thing left that can refuse the second
    // tap.
    t.touch->cooldown = 0.0f;
    t.touch->CurrentCharacter = "세라";
    t.TapZone("face");
    const float first = t.touch->LastTapTime();
    t.Frame();
    ASSERT_TRUE(t.touch->Animating());
    t.TapZone("body");
    EXPECT_EQ(t.touch->LastTapTime(), first);
    EXPECT_EQ(t.touch->LastZone(), Zone::Face);
    EXPECT_EQ(t.touch->SameZoneStreak(), 1);
    EXPECT_EQ(t.affinity->GetAffinity("세라"), 0);
}

TEST(TouchReactions, TapWhileALineTypesChangesNothing) {
    TouchScene t;
    // Slows typing down so that the line is still incomplete after the wait below.
    t.runner->typeSpeed = 1.0f;
    t.runner->StartStory(
        t.Story(R"({"startNode":"a","nodeList":[{"key":"a","speaker":"세라","text":"긴 대사입니다"}]})"));
    // The runner names the speaker as the heroine taps belong to.
    EXPECT_EQ(t.touch->CurrentCharacter, "세라");
    t.Wait(0.7);
    ASSERT_TRUE(t.runner->IsTyping());
    t.TapZone("body");
    // -99 is the starting value, far enough back that a first tap is not held up by the cooldown.
    // Finding it unchanged shows that the tap was dropped before anything was recorded.
    EXPECT_EQ(t.touch->LastTapTime(), -99.0f);
    EXPECT_EQ(t.touch->SameZoneStreak(), 0);
    EXPECT_FALSE(t.touch->Animating());
    EXPECT_EQ(t.affinity->GetAffinity("세라"), 0);

    // Advancing during typing completes the line and does not leave the node. The same body tap
    // then counts and costs 2.
    t.runner->Advance();
    t.TapZone("body");
    EXPECT_EQ(t.affinity->GetAffinity("세라"), -2);
    EXPECT_EQ(t.Shown(), "손, 치워주시겠어요.");
}

// CurrentCharacter is left empty here, so there is nobody to react. The tap is dropped before the
// time, the streak or a motion is touched.
TEST(TouchReactions, TapWithNobodyOnScreenChangesNothing) {
    TouchScene t;
    t.Wait(1.0);
    t.TapZone("head");
    EXPECT_EQ(t.touch->LastTapTime(), -99.0f);
    EXPECT_FALSE(t.touch->Animating());
    EXPECT_EQ(t.touch->SameZoneStreak(), 0);
}

TEST(TouchReactions, TapThroughThePointerPathReachesThePicture) {
    TouchScene t;
    t.touch->CurrentCharacter = "초아";
    // Sends the tap through the canvas instead of calling the handler, so the picture itself has
    // to be hit for the reaction to arrive.
    t.TapCanvas(t.touch->ZoneCentre("face"));
    EXPECT_EQ(t.touch->LastZone(), Zone::Face);
    EXPECT_EQ(t.touch->SameZoneStreak(), 1);
    EXPECT_EQ(t.Shown(), "왜, 왜요? 저 이상해요?");
}

TEST(TouchReactions, WithoutAffinityManagerTheStageIsColleagueAndNothingChanges) {
    TouchScene t({.affinity = false});
    t.touch->CurrentCharacter = "세라";
    for (int i = 0; i < 3; ++i) t.TapAndSettle("head");
    // The stern streak line belongs to the stages below 3, which shows what is assumed when no
    // affinity can be read.
    EXPECT_EQ(t.Shown(), "선배님. 지금 뭐 하시는 거예요.");
}

// The scene's runner still exists and types, but the tap side has no link to it. CurrentCharacter
// therefore has to be set by hand.
TEST(TouchReactions, WithoutARunnerTypingDoesNotBlockAndNoLineIsShown) {
    TouchScene t({.runner = false});
    t.runner->typeSpeed = 1.0f;
    t.runner->StartStory(
        t.Story(R"({"startNode":"a","nodeList":[{"key":"a","speaker":"세라","text":"긴 대사입니다"}]})"));
    ASSERT_TRUE(t.runner->IsTyping());
    t.touch->CurrentCharacter = "세라";
    t.TapZone("body");
    EXPECT_EQ(t.affinity->GetAffinity("세라"), -2);
    // The first typed character of the story line is still on screen, so the reaction's line did
    // not replace it.
    EXPECT_EQ(t.Shown(), "긴");
}

// Motions without an idle motion component move the picture's own rect around its creation-time pose.
TEST(TouchMotions, BounceHopsEighteenUnitsAndLandsAtAQuarterSecond) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    t.TapZone("head");
    EXPECT_TRUE(t.touch->Animating());
    EXPECT_EQ(t.Offset(), (Vector2{0, 0}));
    // The heights fit 18 * sin(pi * e) with e = 1 - (1 - p)^2, where p is the share of the 0.25
    // seconds. At p = 0.5, e is 0.75 and the height 18 * 0.7071 = 12.7279. The easing puts the top
    // before the middle, so the first sample is the highest.
    const std::vector<std::pair<double, float>> poses = {
        {0.0625, 17.6541f}, {0.125, 12.7279f}, {0.1875, 3.5116f}};
    for (const auto& [step, height] : poses) {
        t.Frame(0.0625);
        EXPECT_NEAR(t.Offset().y, height, 1e-3) << step;
        EXPECT_EQ(t.Offset().x, 0.0f);
        EXPECT_TRUE(t.touch->Animating());
    }
    // The fourth step completes the 0.25 seconds. The offset must be exactly zero here, not just
    // close, so that repeated hops cannot make the picture drift.
    t.Frame(0.0625);
    EXPECT_EQ(t.Offset(), (Vector2{0, 0}));
    EXPECT_FALSE(t.touch->Animating());
}

// The samples fit 10 * sin(6 * pi * p) * (1 - p) over 0.3 seconds. At p = 1/4 the sine is -1 and
// three quarters of the width remain, giving -7.5.
TEST(TouchMotions, ShakeSwingsThreeTimesAndDiesAway) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    t.TapZone("face");
    EXPECT_EQ(t.Offset(), (Vector2{0, 0}));
    t.Frame(0.025);  // p = 1/12: first swing right at full width less its decay
    EXPECT_NEAR(t.Offset().x, 10.0f * 11.0f / 12.0f, 1e-3);
    t.Frame(0.05);  // p = 1/4: swinging left
    EXPECT_NEAR(t.Offset().x, -7.5f, 1e-3);
    t.Frame(0.075);  // p = 1/2: through the middle
    EXPECT_NEAR(t.Offset().x, 0.0f, 1e-3);
    EXPECT_EQ(t.Offset().y, 0.0f);
    EXPECT_TRUE(t.touch->Animating());
    // Brings the total to 0.35 seconds, past the end. The final pose is the exact start and not a
    // sample beyond it.
    t.Frame(0.2);
    EXPECT_EQ(t.Offset(), (Vector2{0, 0}));
    EXPECT_FALSE(t.touch->Animating());
}

TEST(TouchMotions, RecoilShrinksToNinetySevenPercentAtItsMiddle) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    t.TapZone("body");
    EXPECT_EQ(t.picture->Rect().localScale, (Vector3{1.5f, 1.5f, 1.0f}));
    t.Frame(0.07);
    // A quarter of the way through 0.28 seconds, the shrink is 0.03 * sin(pi / 4). It multiplies
    // the picture's own scale of 1.5 and does not replace it.
    EXPECT_NEAR(t.picture->Rect().localScale.y, 1.5f * (1.0f - 0.03f * 0.7071068f), 1e-5);
    t.Frame(0.07);
    const Vector3 deepest = t.picture->Rect().localScale;
    EXPECT_NEAR(deepest.x, 1.5f * 0.97f, 1e-5);
    EXPECT_NEAR(deepest.y, 1.5f * 0.97f, 1e-5);
    // Depth is scaled too, from 1 to 0.97, so all three axes have to be restored at the end.
    EXPECT_NEAR(deepest.z, 0.97f, 1e-5);
    t.Frame(0.2);
    EXPECT_EQ(t.picture->Rect().localScale, (Vector3{1.5f, 1.5f, 1.0f}));
    EXPECT_FALSE(t.touch->Animating());
}

TEST(TouchMotions, DisablingMidMotionPutsThePictureBackAndFreesTaps) {
    TouchScene t;
    t.touch->CurrentCharacter = "세라";
    t.TapZone("head");
    t.Frame(0.0625);
    ASSERT_NE(t.Offset(), (Vector2{0, 0}));
    // Disabling stops the motion before it can land, so the reset has to happen here. Otherwise
    // the picture would stay about 17.65 units above its place.
    t.touch->SetEnabled(false);
    EXPECT_EQ(t.Offset(), (Vector2{0, 0}));
    EXPECT_FALSE(t.touch->Animating());
}

TEST(TouchMotions, WithAnIdleMotionTheOffsetAndScaleGoThroughIt) {
    TouchScene t({.motion = true});
    t.touch->CurrentCharacter = "세라";
    t.TapZone("head");
    t.Frame(0.0625);
    // The same height as the hop on the bare rect, but handed to the idle motion as an offset.
    // With two writers on one rect, one would overwrite the other.
    EXPECT_NEAR(t.motion->ExternalOffset.y, 17.6541f, 1e-3);
    EXPECT_EQ(t.motion->ExternalOffset.x, 0.0f);
    for (int i = 0; i < 3; ++i) t.Frame(0.0625);
    EXPECT_EQ(t.motion->ExternalOffset, (Vector2{0, 0}));
    EXPECT_FALSE(t.touch->Animating());

    t.Wait(0.7);
    t.TapZone("body");
    t.Frame(0.07);
    t.Frame(0.07);
    EXPECT_NEAR(t.motion->ExternalScale, 0.97f, 1e-5);
    t.Frame(0.2);
    // The external scale is a plain factor, so rest is 1 and not the picture's own 1.5.
    EXPECT_EQ(t.motion->ExternalScale, 1.0f);
    // The idle motion keeps the picture near its own base; the reactions never write the rect themselves.
    EXPECT_NEAR(t.Offset().x, 0.0f, 2.3f);
    EXPECT_NEAR(t.Offset().y, 0.0f, 0.8f);
}

TEST(TouchReactions, EachZoneFlashesItsEmotionForEightTenthsOfASecond) {
    TouchScene t({.characters = true});
    const auto neutral = t.resources.AddPicture("Characters/세라_neutral");
    // Pairs each zone with the picture its emotion should show. The pictures are registered by
    // heroine and emotion name, and the checks compare the very same object.
    const std::vector<std::pair<std::string, std::shared_ptr<Picture>>> zones = {
        {"head", t.resources.AddPicture("Characters/세라_happy")},
        {"face", t.resources.AddPicture("Characters/세라_surprise")},
        {"body", t.resources.AddPicture("Characters/세라_angry")}};
    t.characters->SetEmotion("세라", "neutral");
    t.Wait(0.5);
    // Stops the test here if the neutral picture is not shown, since the checks in the loop depend
    // on returning to it.
    ASSERT_EQ(t.image->Sprite(), neutral);
    t.touch->CurrentCharacter = "세라";
    for (const auto& [zone, picture] : zones) {
        t.TapZone(zone);
        EXPECT_EQ(t.image->Sprite(), picture) << zone;
        // 0.75 seconds is just inside the flash of 0.8, and the further 0.1 is just past it. The
        // 0.85 in total also outlasts the motion and the cooldown, so the next zone's tap is
        // accepted.
        t.Wait(0.75);
        EXPECT_EQ(t.image->Sprite(), picture) << zone;
        t.Wait(0.1);
        EXPECT_EQ(t.image->Sprite(), neutral) << zone;
    }
}

}  // namespace
}  // namespace Cubiclove
