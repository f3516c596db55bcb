// The heroine's picture, cut off under the dialogue box, fades in over a band that lies inside the box.
#include <gtest/gtest.h>

#include "game/SceneBuilder.hpp"
#include "platform/scene/GameObject.hpp"
#include "presentation/BottomFade.hpp"
#include "screens/SceneLook.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// In the game the heroine's cut edge lies inside the dialogue box, transparent, and her picture is
// whole again before the box's top.
TEST(BottomFade, TheHeroinesEdgeFadesInsideTheDialogueBox) {
    TestScene t;
    const GameSceneRefs refs = SceneBuilder::Build(*t.scene);
    const auto* fade = refs.characterObject->GetComponent<BottomFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_GT(fade->height, 0.0f);
    EXPECT_EQ(fade->FactorAt(0), 0.0f);
    EXPECT_LT(Look::CharacterBottom + fade->height, Look::DialogueTop);
    EXPECT_GT(Look::CharacterBottom, Look::DialogueBottom);
}

}  // namespace
}  // namespace Cubiclove
