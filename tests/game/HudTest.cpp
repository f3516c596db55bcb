// The HUD along the top: its day, money and affinity lines stand clear of the system menu's button beside
// them, so a long sum of money or a jealousy count never runs under or against the button.
#include <gtest/gtest.h>

#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/SceneLook.hpp"
#include "support/GameScreen.hpp"

namespace Cubiclove {
namespace {

TEST(Hud, ItsLinesKeepATargetGapFromTheMenuButton) {
    GameScreen g;
    g.Play("wait 1");
    ASSERT_NE(g.refs.systemButton, nullptr);
    const Rectangle button = g.refs.systemButton->Rect().WorldRect();
    for (const Text* label : {g.refs.dayText, g.refs.moneyText, g.refs.affinityText}) {
        ASSERT_NE(label, nullptr);
        const Rectangle r = label->Rect().WorldRect();
        const bool besideRows = r.y < button.y + button.height && button.y < r.y + r.height;
        if (!besideRows) continue;
        EXPECT_LE(r.x + r.width + Look::TargetGap, button.x + 0.01f)
            << "\"" << label->GetText() << "\" reaches to " << r.x + r.width << ", the button starts at "
            << button.x;
    }
}

}  // namespace
}  // namespace Cubiclove
