// The largest text size played through: the box grows, a line too long for it runs on in a second page
// after a tap, and no line of a route is ever cut off. Measured with the game's own fonts.
#include <gtest/gtest.h>

#ifdef CUBICLOVE_HAVE_SDL

#include <map>
#include <string>
#include <vector>

#include "menu/MenuPanel.hpp"
#include "platform/TextLayout.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/sdl/SdlTextLayout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "screens/SceneLook.hpp"
#include "screens/TextSizeLook.hpp"
#include "story/DialogueManager.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

LabelBox BoxOf(const Text& label) {
    const Vector2 size = label.Rect().Size();
    return {label.fontSize, label.lineSpacing, label.bold, size.x, size.y};
}

std::string WithoutBlanks(const std::string& s) {
    std::string out;
    for (const char c : s)
        if (c != ' ' && c != '\n') out += c;
    return out;
}

class LargestTextSize : public ::testing::Test {
protected:
    LargestTextSize() : layout(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts") {}
    HeadlessOptions Options() {
        HeadlessOptions options;
        options.assets = CUBICLOVE_ASSETS_DIR;
        options.now = PlayThrough::Now;
        options.textLayout = &layout;
        return options;
    }
    // Nothing of the box's page runs over its bottom edge.
    ::testing::AssertionResult Fits(const Text& label) {
        const LabelBox box = BoxOf(label);
        const int lines = layout.LineCount(label.GetText(), box), shown = layout.VisibleLines(box);
        if (lines <= shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "needs " << lines << " lines, the box shows " << shown << ": " << label.GetText();
    }
    SdlTextLayout layout;
};

TEST_F(LargestTextSize, TheBoxGrowsAndALongLineRunsOnInASecondPage) {
    ASSERT_TRUE(layout.Available());
    ComfortGame g(Options());
    g.Run("wait 1\npress 설정\npress 아주 크게\npress 닫기");
    const auto& refs = g.game.Refs();
    EXPECT_FLOAT_EQ(refs.dialogueBox->Rect().sizeDelta.y, TextSizeLook::DialogueHeight(2));
    EXPECT_GT(TextSizeLook::DialogueHeight(2), Look::DialogueHeight);
    EXPECT_FLOAT_EQ(refs.dialogueText->fontSize, Look::DialogueTextSize * 1.4f);

    std::string line;
    for (int i = 0; i < 12; ++i) line += "오늘은 회의가 길어질 것 같아서 커피를 한 잔 더 마셨다. ";
    DialogueManager* dm = refs.dialogueManager;
    const std::vector<std::string> pages = dm->pager(line);
    ASSERT_GE(pages.size(), 2u);
    std::string joined;
    for (const std::string& page : pages) {
        refs.dialogueText->SetText(page);
        EXPECT_TRUE(Fits(*refs.dialogueText));
        joined += page;
    }
    EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(line)) << "nothing lost and nothing doubled";
}

// Every line of a route, played at the largest size with the player's verbs: the first choice, the first
// option, sleep at night. Each page fits; a line over pages shows all of them, one tap each.
TEST_F(LargestTextSize, EveryLineOfARouteFitsItsBox) {
    ASSERT_TRUE(layout.Available());
    ComfortGame g(Options());
    g.Run("wait 1\npress 설정\npress 아주 크게\npress 닫기");
    const auto& refs = g.game.Refs();
    DialogueManager* dm = refs.dialogueManager;
    int lines = 0, paged = 0;
    std::string lastNode;
    std::map<std::size_t, std::string> seen;
    int menusInARow = 0;
    std::map<std::string, int> chosenAt;
    for (int step = 0; step < 8000 && !g.State().Bool("/finished"); ++step) {
        const MenuPanel* menu = MenuPanel::Instance();
        if (menu && menu->IsOpen()) {
            bool sleep = false;
            for (const auto& o : menu->Options()) sleep = sleep || o.label == "잠든다";
            // A menu that keeps coming back (a shop after each purchase) is left by its last option.
            const bool again = ++menusInARow > 3;
            g.Run(sleep   ? "option 잠든다"
                  : again ? "option #" + std::to_string(menu->Options().size())
                          : std::string("option #1"));
            continue;
        }
        menusInARow = 0;
        g.Run("wait 2");
        if (!dm->IsTyping() && dm->CurrentNode()) {
            ASSERT_TRUE(Fits(*refs.dialogueText)) << dm->CurrentNodeKey();
            if (dm->CurrentNodeKey() != lastNode) {
                ++lines;
                lastNode = dm->CurrentNodeKey();
                if (dm->PageCount() > 1) ++paged;
            }
            // A line's first page starts it anew (a node may be shown again, a shop's line after a purchase).
            if (dm->PageIndex() == 0) seen.clear();
            seen[dm->PageIndex()] = refs.dialogueText->GetText();
            if (!dm->MorePages()) {
                std::string joined;
                for (const auto& [index, page] : seen) joined += page;
                EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(dm->FullText())) << "every page was shown";
            }
        }
        // A choice that comes back (a purchase it cannot pay for) is answered by its last option.
        if (!dm->OfferedChoices().empty())
            g.Run(++chosenAt[dm->CurrentNodeKey()] > 2
                      ? "choose " + std::to_string(dm->OfferedChoices().size())
                      : std::string("choose 1"));
        else
            g.Run("tap");
    }
    EXPECT_TRUE(g.State().Bool("/finished"))
        << "the route reaches an ending; it stands at " << dm->CurrentNodeKey() << " / "
        << (MenuPanel::Instance() && MenuPanel::Instance()->IsOpen() ? MenuPanel::Instance()->Title() : "");
    EXPECT_GT(lines, 100);
    RecordProperty("lines", lines);
    RecordProperty("paged", paged);
    std::cout << "lines " << lines << ", over pages " << paged << '\n';
}

}  // namespace
}  // namespace Cubiclove

#endif
