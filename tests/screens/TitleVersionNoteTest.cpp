// The title says "새 버전이 있습니다" while a newer build waits for the next start, and only then.
#include <gtest/gtest.h>

#include "game/GameManager.hpp"
#include "platform/UpdateNotice.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "screens/TitleScreen.hpp"
#include "support/GameScreen.hpp"

namespace Cubiclove {
namespace {

struct NoNewVersion {
    NoNewVersion() { SetNewVersionWaiting(false); }
    ~NoNewVersion() { SetNewVersionWaiting(false); }
};

TEST(TitleVersionNoteTest, TheTitleSaysANewerBuildWaitsWhileItDoes) {
    NoNewVersion clean;
    GameScreen game;
    game.Play("wait 1");
    game.refs.gameManager->ShowTitle();
    game.Play("wait 0.5");
    ASSERT_TRUE(game.refs.titleScreen && game.refs.titleScreen->Showing());
    GameObject* note = game.refs.titleScreen->versionNote;
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->ActiveInHierarchy());
    // The page learns of the new build while the title shows.
    SetNewVersionWaiting(true);
    game.Play("wait 0.1");
    EXPECT_TRUE(note->ActiveInHierarchy());
    const Text* label = note->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "새 버전이 있습니다");
}

}  // namespace
}  // namespace Cubiclove
