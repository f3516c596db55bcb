// The settings of the screen at play: the box's transparency ends where its text would stop being
// readable, and reduced motion stills the heroine, her springs and the fades while she still blinks and
// talks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Contrast.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/FacePartsController.hpp"
#include "presentation/SpriteWarp.hpp"
#include "screens/DayCard.hpp"
#include "screens/DialogueBoxLook.hpp"
#include "screens/FeedbackToasts.hpp"
#include "screens/SceneLook.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

float WorstContrast(float opacity) {
    Color fill = Look::DialogueFill;
    fill.a = opacity;
    float worst = 21;
    for (const Color text : {Look::DialogueText, Look::HintText})
        for (const Color below : {Color::White(), Color::Black()})
            worst = std::min(worst, ContrastRatio(text, Over(fill, below)));
    return worst;
}

TEST(BoxOpacity, TheRangeEndsWhereTheTextWouldStopBeingReadable) {
    const float least = DialogueBoxLook::MinOpacity();
    EXPECT_GT(least, 0.0f);
    EXPECT_LT(least, Look::DialogueFill.a) << "the player can thin the box at all";
    EXPECT_GE(WorstContrast(least), ReadableContrast);
    EXPECT_LT(WorstContrast(least - 0.01f), ReadableContrast) << "one step thinner would fail";
    for (float a = least; a <= 1.0f; a += 0.05f) EXPECT_GE(WorstContrast(a), ReadableContrast) << a;
}

TEST(BoxOpacity, TheSliderThinsTheBoxToItsEndAndNoFurther) {
    ComfortGame g;
    g.Run("wait 0.2\npress 설정\nslide 대화창 투명도 1\npress 닫기");
    const Image* box = g.game.Refs().dialogueBox->GetComponent<Image>();
    EXPECT_NEAR(box->Colour().a, DialogueBoxLook::MinOpacity(), 1e-4f);
    EXPECT_NEAR(std::stod(g.State().Json("/settings/boxOpacity")), DialogueBoxLook::MinOpacity(), 1e-4);
}

struct Sample {
    bool moved = false, warped = false, blinked = false, talked = false;
};

// Plays the shipped story's first lines with the heroine on screen and watches her for a few seconds.
Sample Watch(bool reducedMotion) {
    HeadlessOptions options;
    options.assets = CUBICLOVE_ASSETS_DIR;
    options.now = PlayThrough::Now;
    options.reducedMotion = reducedMotion;
    ComfortGame g(options);
    Sample s;
    GameObject* character = g.game.Refs().characterObject;
    auto* motion = character->GetComponent<CharacterMotion>();
    auto* warp = character->GetComponent<SpriteWarp>();
    auto* face = character->GetComponent<FacePartsController>();
    g.Run("wait 1");
    for (int i = 0; i < 8 && CharacterManager::Instance()->CurrentCharacter().empty(); ++i)
        g.Run("tap\nwait 1");
    EXPECT_FALSE(CharacterManager::Instance()->CurrentCharacter().empty()) << "she comes on screen";
    for (int frame = 0; frame < 60 * 6; ++frame) {
        if (frame % 90 == 0) g.Run("tap");
        g.Frames(1);
        const RectTransform& r = character->Rect();
        s.moved = s.moved || r.anchoredPosition.x != motion->BasePos().x ||
                  r.anchoredPosition.y != motion->BasePos().y || r.localScale.y != motion->BaseScale().y;
        s.warped = s.warped || warp->HairOffset() != 0 || warp->ChestOffset() != 0;
        s.blinked = s.blinked || face->Blinking();
        s.talked = s.talked || face->MouthMoving();
    }
    return s;
}

TEST(ReducedMotion, StillsTheHeroineAndHerSpringsButSheBlinksAndTalks) {
    const Sample usual = Watch(false);
    EXPECT_TRUE(usual.moved) << "she breathes and sways as a rule";
    const Sample still = Watch(true);
    EXPECT_FALSE(still.moved);
    EXPECT_FALSE(still.warped);
    EXPECT_TRUE(still.blinked);
    EXPECT_TRUE(still.talked);
}

TEST(ReducedMotion, FollowsThePlatformUntilThePlayerPicksAndShortensTheFades) {
    HeadlessOptions options = ComfortOptions();
    options.reducedMotion = true;
    ComfortGame g(options);
    g.Run("wait 0.2");
    EXPECT_TRUE(g.State().Bool("/settings/reducedMotion"));
    ASSERT_NE(CGManager::Instance(), nullptr);
    EXPECT_LE(CGManager::Instance()->fadeTime, 0.15f);
    g.Run("press 설정\npress 움직임 줄이기\npress 닫기");
    EXPECT_FALSE(g.State().Bool("/settings/reducedMotion")) << "the player's pick wins";
    EXPECT_GT(CGManager::Instance()->fadeTime, 0.15f);
}

// With reduced motion on, a walk over everything that moves the screen: her rise as she comes on, the
// hop, the shake and the recoil of a touch on her head, face and body, the heart that rises by the HUD
// when a choice pleases her, an event picture coming and going, the day card. Nothing moves or zooms;
// every fade is short.
TEST(ReducedMotion, NothingMovesOrZoomsAndEveryFadeIsShort) {
    HeadlessOptions options = ComfortOptions();
    options.reducedMotion = true;
    ComfortGame g(options);
    const GameSceneRefs& refs = g.game.Refs();
    GameObject* character = refs.characterObject;
    const auto* motion = character->GetComponent<CharacterMotion>();
    ASSERT_NE(motion, nullptr);
    ASSERT_NE(refs.feedback, nullptr);
    ASSERT_FALSE(refs.feedback->floats.empty());
    GameObject* heart = refs.feedback->floats[0];
    const CGManager* cg = CGManager::Instance();
    ASSERT_NE(cg, nullptr);
    ASSERT_NE(cg->cgImage, nullptr);
    const DayCard* day = refs.dayCard;
    ASSERT_NE(day, nullptr);

    constexpr double Dt = 1.0 / 60.0;
    const float shortest = 0.15f + static_cast<float>(Dt) * 1.5f;
    std::optional<Vector2> heartAt;
    int moved = 0, rose = 0, zoomed = 0;
    // How long each fade took, from its first step off its start to its end.
    struct Fade {
        float from = -1, to = -1, started = -1;
        std::vector<float> took;
    };
    Fade picture, card;
    float clock = 0;
    const auto follow = [&](Fade& f, float alpha) {
        if (f.from < 0) f.from = alpha;
        const bool between = alpha > 0.001f && alpha < 0.999f;
        if (between && f.started < 0) f.started = clock;
        if (!between && f.started >= 0) {
            f.took.push_back(clock - f.started + static_cast<float>(Dt));
            f.started = -1;
        }
    };
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            g.Frames(1);
            clock += static_cast<float>(Dt);
            const RectTransform& r = character->Rect();
            if (r.anchoredPosition.x != motion->BasePos().x || r.anchoredPosition.y != motion->BasePos().y ||
                r.localScale.x != motion->BaseScale().x || r.localScale.y != motion->BaseScale().y)
                ++moved;
            if (heart->ActiveSelf()) {
                const Vector2 at = heart->Rect().anchoredPosition;
                if (heartAt && (at.x != heartAt->x || at.y != heartAt->y)) ++rose;
                heartAt = at;
            } else {
                heartAt.reset();
            }
            const RectTransform& c = cg->cgImage->Object().Rect();
            if (c.localScale.x != 1 || c.localScale.y != 1) ++zoomed;
            follow(picture, cg->cgImage->Object().ActiveInHierarchy() ? cg->cgImage->Colour().a : 0.0f);
            follow(card, day->Showing() ? day->Alpha() : 0.0f);
        }
    };
    const auto step = [&](const std::string& line, int after) {
        g.Run(line);
        clock += static_cast<float>(Dt) * (line.starts_with("touch") || line.starts_with("choose") ? 2 : 1);
        frames(after);
    };
    frames(60);
    step("key Space", 70);  // 세라 comes on.
    for (const char* zone : {"touch head", "touch face", "touch body"}) step(zone, 60);
    step("key Space", 60);
    step("choose 1", 120);  // +5 for 세라: her heart by the HUD.
    step("key Space", 60);
    step("key Space", 60);
    step("key Space", 60);
    step("option 잠든다", 150);  // DAY 2, and its card.
    step("key Space", 60);       // The event picture comes.
    step("key Space", 60);
    step("key Space", 60);  // and goes.
    EXPECT_EQ(g.State().Text("/node"), "d2_cg_end");

    EXPECT_EQ(moved, 0) << "she stands still through her entrance and the touches";
    EXPECT_EQ(rose, 0) << "the heart fades where it stands";
    EXPECT_EQ(zoomed, 0);
    ASSERT_EQ(picture.took.size(), 2u) << "the picture came and went";
    for (float t : picture.took) EXPECT_LE(t, shortest);
    ASSERT_GE(card.took.size(), 2u) << "the day card came and went";
    for (float t : card.took) EXPECT_LE(t, shortest);
}

}  // namespace
}  // namespace Cubiclove
