// Every view at every text size, measured with the game's own fonts: no label runs out of its box, no
// text stands in the top or bottom 4 % of the canvas, and every button a tap reaches is at least 132 x 132
// and 24 from the next.
#include <gtest/gtest.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <string>
#include <vector>

#include "game/Game.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/TextLayout.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlTextLayout.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/SceneLook.hpp"
#include "screens/ScreenButtons.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// Plays one game through its views at each text size and, at every stop, measures the labels with
// the real fonts and the reachable buttons against fixed limits. Each script starts from the view
// the last one left open, so the stops cannot be reordered or dropped alone. A second test drives
// the menu directly, changing its text scale while it is open and giving it a label and a title
// too long for their usual boxes.
constexpr float SafeBottom = 1920.0f * 0.04f;
// Text and buttons must lie between 76.8 and 1843.2 on the 1920-high canvas, with y rising from
// the bottom.
constexpr float SafeTop = 1920.0f - SafeBottom;
// Takes up float rounding, so an edge that lies exactly on a limit passes.
constexpr float Slack = 0.01f;

std::string Where(const ScreenButton& b) {
    return "\"" + b.label + "\" " + std::to_string(b.hit.x) + "," + std::to_string(b.hit.y) + " " +
           std::to_string(b.hit.width) + "x" + std::to_string(b.hit.height);
}

// The parameter is the text size's step, 0 to 2, and also the index into SizeNames.
class TextSizeViews : public ::testing::TestWithParam<int> {
protected:
    TextSizeViews() : layout(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts") {}
    HeadlessOptions Options() {
        HeadlessOptions options;
        options.assets = CUBICLOVE_ASSETS_DIR;
        options.now = PlayThrough::Now;
        // The game gets a pointer to the fixture's layout, so the game must not outlive the
        // fixture; the test keeps it as a local.
        options.textLayout = &layout;
        return options;
    }
    // Every label in view fits its box and stands inside the safe area.
    void LabelsFit(ComfortGame& g, const std::string& view) {
        // Gathered afresh on each call, since the objects in view change from stop to stop.
        std::vector<Text*> labels;
        g.game.GetGame().GetScene().Canvas().GetComponentsInChildren(labels);
        int checked = 0;
        for (const Text* t : labels) {
            if (t->GetText().empty() || !t->Object().ActiveInHierarchy() || t->Colour().a <= 0) continue;
            const Rectangle r = t->Rect().WorldRect();
            // A label scrolled wholly out of its mask is not seen and is passed over; one that is
            // partly cut off is still measured by its whole box.
            if (const auto clip = MaskClip(t->Object()); clip && IsEmpty(Intersect(*clip, r))) continue;
            ++checked;
            const LabelBox box{t->fontSize, t->lineSpacing, t->bold, r.width, r.height};
            // LineCount is what the text needs when wrapped to the box's width, VisibleLines what
            // the box's height can show. Text runs out of its box when the first is larger.
            const int lines = layout.LineCount(t->GetText(), box), shown = layout.VisibleLines(box);
            EXPECT_LE(lines, shown) << view << ": \"" << t->GetText() << "\" needs " << lines << " lines at "
                                    << t->fontSize << ", its box shows " << shown << " (" << r.width << "x"
                                    << r.height << ")";
            EXPECT_TRUE(r.y + Slack >= SafeBottom && r.y + r.height <= SafeTop + Slack)
                << view << ": \"" << t->GetText() << "\" stands at " << r.y << ".." << r.y + r.height;
        }
        // Guards against a view that shows no labels at all, which would pass the loop unmeasured.
        EXPECT_GT(checked, 0) << view;
    }
    void ButtonsApart(ComfortGame& g, const std::string& view) {
        const auto buttons = ReachableButtons(g.game.GetGame().GetScene());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Rectangle& r = buttons[i].hit;
            EXPECT_TRUE(r.width + Slack >= 132 && r.height + Slack >= 132)
                << view << ": " << Where(buttons[i]);
            EXPECT_TRUE(r.y + Slack >= SafeBottom && r.y + r.height <= SafeTop + Slack)
                << view << ": " << Where(buttons[i]);
            // Starting at i + 1 compares each pair once and never a button with itself.
            for (std::size_t k = i + 1; k < buttons.size(); ++k) {
                const Rectangle& o = buttons[k].hit;
                // A gap of 24 on any one side is enough, so buttons in one row may share their
                // heights. A button from x 100 to 300 needs its right neighbour to start at 324 or
                // later, unless the two are 24 apart vertically. Overlapping buttons fail all four
                // tests.
                const bool apart = r.x + r.width + 24 <= o.x + Slack || o.x + o.width + 24 <= r.x + Slack ||
                                   r.y + r.height + 24 <= o.y + Slack || o.y + o.height + 24 <= r.y + Slack;
                EXPECT_TRUE(apart) << view << ": " << Where(buttons[i]) << " near " << Where(buttons[k]);
            }
        }
    }
    void Check(ComfortGame& g, const std::string& view) {
        LabelsFit(g, view + " at size " + std::to_string(GetParam()));
        ButtonsApart(g, view + " at size " + std::to_string(GetParam()));
    }
    SdlTextLayout layout;
};

// The labels of the size buttons in the settings, in the order of the steps; the test presses them
// by name.
const char* const SizeNames[] = {"보통", "크게", "아주 크게"};

TEST_P(TextSizeViews, NoLabelRunsOutOfItsBoxAndEveryButtonStaysApart) {
    ASSERT_TRUE(layout.Available());
    ComfortGame g(Options());
    // The size is set through the settings panel, as a player would, so the first view measured is
    // the panel that has just changed its own text.
    g.Run(std::string("wait 1.5\npress 설정\npress ") + SizeNames[GetParam()] + "\nwait 0.3");
    Check(g, "settings");
    g.Run("press 닫기\nkey Space\nwait 1.5\nkey Space\nwait 3");
    Check(g, "a line");
    g.Run("key Space\nwait 2\nkey Space\nwait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 1.5");
    EXPECT_EQ(g.State().Json("/choices").front(), '[');
    // An empty list would mean the script stopped short of the choice, and the check below would
    // measure some other view under this name.
    EXPECT_NE(g.State().Json("/choices"), "[]") << g.State().Text("/node");
    Check(g, "three choices");
    g.Run("key Escape\nwait 0.5");
    Check(g, "system menu");
    g.Run("option 저장\nwait 0.5");
    Check(g, "save slots");
    // The label is that of a slot with no save in it, so slot 1 must still be empty here.
    g.Run("option 슬롯 1 — 비어 있음\nwait 0.3");
    Check(g, "after a save, with its notice");
    g.Run("key Escape\noption 상점\nwait 0.5");
    Check(g, "shop");
    g.Run("option #1\nwait 0.3");
    Check(g, "shop with a purchase's toast");
    g.Run("option 돌아가기\noption 선물하기\noption #1\nwait 0.5");
    Check(g, "gift target");
    g.Run("option 그만둔다\noption 돌아가기\noption 게임 종료\nwait 0.5");
    Check(g, "quit confirmation");
    g.Run("option 취소\noption 타이틀로\noption 타이틀로 돌아간다\nwait 0.5");
    Check(g, "title");
    g.Run("press 앨범\nwait 0.3");
    Check(g, "album pictures");
    g.Run("press 엔딩\nwait 0.3");
    Check(g, "album endings");
    g.Run("press 진행\nwait 0.3");
    Check(g, "album chart");
    g.Run("press 닫기\npress 설정\nwait 0.3");
    Check(g, "settings over the title");
    // The text size's own row lies below the fold at the larger sizes: the wheel brings it up.
    g.Run("wheel -8\nwait 0.5\npress 보통\nwait 0.2");
    EXPECT_EQ(g.State().Int("/settings/textSize"), 0);
}

// Each value must have an entry in SizeNames, which is indexed without a check.
INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeViews, ::testing::Values(0, 1, 2));

// A menu at a larger size: a label that takes two lines gets a row that holds both, a title of three lines a
// title line that holds them, and an open menu is laid out again when the size changes under it.
TEST(MenuTextSize, RowsAndTitleGrowToHoldTheirLinesAndAnOpenMenuFollowsTheSize) {
    // Declared before the game, which holds a pointer to it, so it is destroyed after the game.
    SdlTextLayout layout(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts");
    ASSERT_TRUE(layout.Available());
    HeadlessOptions options;
    options.assets = CUBICLOVE_ASSETS_DIR;
    options.now = PlayThrough::Now;
    options.textLayout = &layout;
    ComfortGame g(options);
    g.Run("wait 1.5\nkey Escape");
    MenuPanel* menu = MenuPanel::Instance();
    ASSERT_TRUE(menu && menu->IsOpen());
    // Card height and label size before any scaling, the measure for the checks that follow.
    const float usualCard = menu->card->Rect().sizeDelta.y;
    const float usualLabel = menu->ButtonFor(0)->GetComponentInChildren<Text>()->fontSize;
    menu->SetTextScale(1.4f);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_FLOAT_EQ(menu->ButtonFor(0)->GetComponentInChildren<Text>()->fontSize, usualLabel * 1.4f);
    // The title is held to the look's own constant times the scale.
    EXPECT_FLOAT_EQ(menu->titleText->fontSize, Look::MenuTitleSize * 1.4f);
    EXPECT_GE(menu->card->Rect().sizeDelta.y, usualCard);

    const std::string longLabel = "퇴근길에 편의점에 들러 세라가 좋아하는 딸기 우유를 산다";
    const std::string title =
        "이 저장을 가져올까요?\n슬롯 1 DAY 3 (12/24 09:30), 읽은 대사 120줄\n지금의 저장은 모두 바뀝니다";
    menu->Show(title, {MenuPanel::Option(longLabel), MenuPanel::Option("취소")});
    // The same measure as LabelsFit, for one text: the lines it needs at its width against the
    // lines its height can show.
    const auto fits = [&](const Text& t) {
        const Vector2 size = t.Rect().Size();
        const LabelBox box{t.fontSize, t.lineSpacing, t.bold, size.x, size.y};
        return layout.LineCount(t.GetText(), box) <= layout.VisibleLines(box);
    };
    const Text& first = *menu->ButtonFor(0)->GetComponentInChildren<Text>();
    const Vector2 firstSize = first.Rect().Size();
    // The box is made 100000 high so that only the width decides the line count. This settles
    // first that the label really wraps; on one line, the checks on the taller row would prove
    // nothing.
    ASSERT_GE(layout.LineCount(longLabel, {first.fontSize, first.lineSpacing, first.bold, firstSize.x, 1e5f}),
              2);
    EXPECT_GT(menu->ButtonFor(0)->Rect().sizeDelta.y, MenuPanel::ButtonHeight);
    EXPECT_TRUE(fits(first)) << "the long label";
    EXPECT_TRUE(fits(*menu->titleText)) << "the three lines of the title";
    // Taking each row's position as its top edge, with y falling down the card, the gap is the
    // distance between the tops less the first row's height: tops at 0 and -200 with a row 180
    // high leave 20. A second row placed by the usual height would fail here.
    const float gap = menu->ButtonFor(0)->Rect().anchoredPosition.y -
                      menu->ButtonFor(1)->Rect().anchoredPosition.y - menu->ButtonFor(0)->Rect().sizeDelta.y;
    EXPECT_FLOAT_EQ(gap, MenuPanel::ButtonGap);
    // Scales apply to the usual size and do not build on each other: 1.4 and then 1.0 must give
    // back the size measured at the start.
    menu->SetTextScale(1.0f);
    EXPECT_FLOAT_EQ(menu->ButtonFor(0)->GetComponentInChildren<Text>()->fontSize, usualLabel);
}

}  // namespace
}  // namespace Cubiclove

#endif
