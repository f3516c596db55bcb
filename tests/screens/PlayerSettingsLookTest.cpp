// The settings of the screen at play: the box's transparency ends where its text would stop being
// readable, and reduced motion stills the heroine, her springs and the fades while she still blinks and
// talks.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Contrast.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "presentation/CGManager.hpp"
#include "presentation/CharacterManager.hpp"
#include "presentation/CharacterMotion.hpp"
#include "presentation/FacePartsController.hpp"
#include "presentation/SpriteWarp.hpp"
#include "screens/DialogueBoxLook.hpp"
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

}  // namespace
}  // namespace Cubiclove
