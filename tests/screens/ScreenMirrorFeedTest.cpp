// The screen mirror as the game tells it: a line once it has typed out, a menu's title, the reachable
// buttons after "다음" in the state line's order; nothing when nothing changed; and each entry pressed
// does what a tap on it does.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessScreenMirror.hpp"
#include "screens/ScreenMirrorFeed.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

HeadlessOptions Mirrored() {
    HeadlessOptions options = ComfortOptions();
    options.screenMirror = true;
    return options;
}

// The state line's buttons, as "label" or "label (off)", with "다음" first when it is offered; the
// mirror's button entries the same way (its sliders, which the state line does not list, are told apart).
std::vector<std::string> Labels(const std::vector<ScreenMirror::Entry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (!e.slider) out.push_back(e.label + (e.enabled ? "" : " (off)"));
    return out;
}
std::vector<std::string> StateButtons(const PlayThrough::State& s, bool goOn) {
    std::vector<std::string> out;
    if (goOn) out.push_back(ScreenMirrorFeed::GoOnLabel);
    simdjson::dom::parser parser;
    const std::string buttons = s.Json("/buttons");
    for (simdjson::dom::element b : parser.parse(buttons).get_array()) {
        const std::string label{std::string_view(b["label"])};
        out.push_back(label + (bool(b["enabled"]) ? "" : " (off)"));
    }
    return out;
}

// What a game shows after a script played by taps and the script's verbs. One game runs on a thread at a
// time, so this runs before the test's own game starts.
std::string ViewAfter(const std::string& script) {
    ComfortGame twin;
    twin.Run(script);
    return GameView(twin.State());
}

class Mirror : public ::testing::Test {
protected:
    // The test's game, started at the first use.
    ComfortGame& Game() {
        if (!game) game = std::make_unique<ComfortGame>(Mirrored());
        return *game;
    }
    HeadlessScreenMirror& Told() { return Game().game.Mirror(); }
    // Presses the entry as the page's button does, and lets the game run a moment.
    void Press(const std::string& label, const std::string& settle = "wait 1") {
        ASSERT_TRUE(Told().PressLabel(label)) << label << " is not among the entries";
        Game().Run(settle);
    }
    std::unique_ptr<ComfortGame> game;
};

TEST_F(Mirror, ALineIsReadOutOnceItHasTypedOutAndNothingIsToldWhileItStands) {
    Game().Run("wait 0.05");
    ASSERT_TRUE(Game().State().Bool("/typing"));
    EXPECT_TRUE(Told().announcements.empty()) << "nothing while the line types";
    Game().Run("wait 1");
    auto s = Game().State();
    ASSERT_FALSE(s.Bool("/typing"));
    ASSERT_EQ(Told().announcements.size(), 1u);
    EXPECT_EQ(Told().announcements[0].speaker, "");
    EXPECT_EQ(Told().announcements[0].text, s.Text("/text"));
    EXPECT_EQ(Labels(Told().entries), StateButtons(s, true));

    // A finished line stands: a few seconds of frames tell the mirror nothing more.
    const auto lists = Told().entryLists;
    Game().Run("wait 3");
    EXPECT_EQ(Told().announcements.size(), 1u);
    EXPECT_EQ(Told().entryLists, lists);

    // The next line with its speaker, once typed out.
    Press(ScreenMirrorFeed::GoOnLabel);
    s = Game().State();
    ASSERT_EQ(Told().announcements.size(), 2u);
    EXPECT_EQ(Told().announcements[1].speaker, s.Text("/name"));
    EXPECT_TRUE(s.Bool("/namePlate"));
    EXPECT_EQ(Told().announcements[1].text, s.Text("/text"));
}

// "다음" pressed in the mirror and a tap on the box, in two games, while the line types and once it has.
TEST_F(Mirror, GoOnDoesWhatATapOnTheBoxDoes) {
    for (const std::string before : {"wait 0.05", "wait 1"}) {
        // A scripted tap holds the finger down for a frame: compared once the next line has typed out.
        const std::string tapped = ViewAfter(before + "\ntap\nwait 1");
        ComfortGame pressed(Mirrored());
        pressed.Run(before);
        ASSERT_TRUE(pressed.game.Mirror().PressLabel(ScreenMirrorFeed::GoOnLabel));
        pressed.Run("wait 1");
        EXPECT_EQ(GameView(pressed.State()), tapped) << "after " << before;
    }
}

TEST_F(Mirror, AChoiceEntryTakesTheChoiceAsATapOnItDoes) {
    const std::string chosen = ViewAfter("wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 2\nwait 1");
    Game().Run("wait 1\nkey Space\nwait 1\nkey Space\nwait 1");
    auto s = Game().State();
    ASSERT_EQ(s.Json("/choices"), R"(["커피를 건넨다","못 본 척한다"])");
    // The line beside the choices was read out once, when it had typed out.
    ASSERT_EQ(Told().announcements.size(), 2u);
    EXPECT_EQ(Told().announcements[1], (HeadlessScreenMirror::Announcement{"세라", s.Text("/text")}));
    // Choices on offer: the box takes no tap, so there is no "다음"; the choices come in the buttons' order.
    EXPECT_EQ(Labels(Told().entries), StateButtons(s, false));

    Press("못 본 척한다");
    EXPECT_EQ(GameView(Game().State()), chosen);
    EXPECT_EQ(Game().State().Json("/choices"), "[]");
}

TEST_F(Mirror, AMenuIsToldWithItsTitleAndItsOptionsPlayAsTaps) {
    const std::string picked = ViewAfter("wait 1\npress 메뉴\nwait 1\noption 타이틀로\nwait 1");
    Game().Run("wait 1");
    Press("메뉴");
    auto s = Game().State();
    ASSERT_EQ(s.Text("/menu/title"), "메뉴");
    EXPECT_EQ(Told().announcements.back().text, "메뉴");
    EXPECT_EQ(Told().announcements.back().speaker, "");
    EXPECT_EQ(Labels(Told().entries), StateButtons(s, false)) << "no 다음 under a menu";

    // A menu's option pressed in the mirror and by the script's option, in twin games.
    Press("타이틀로");
    s = Game().State();
    EXPECT_EQ(GameView(s), picked);
    EXPECT_EQ(Told().announcements.back().text, s.Text("/menu/title"));
    EXPECT_EQ(Labels(Told().entries), StateButtons(s, false));
}

TEST_F(Mirror, APanelsButtonsAreTheEntriesAndItsCloseClosesIt) {
    Game().Run("wait 1");
    Press("설정");
    auto s = Game().State();
    ASSERT_EQ(s.Text("/panel"), "settings");
    EXPECT_EQ(Labels(Told().entries), StateButtons(s, false));
    // A switch tells its state beside its label.
    const auto detailOf = [this](const std::string& label) {
        for (const auto& e : Told().entries)
            if (e.label == label) return e.detail;
        return std::string("(none)");
    };
    EXPECT_EQ(detailOf("움직임 줄이기"), "끔");
    Press("움직임 줄이기");
    EXPECT_TRUE(Game().State().Bool("/settings/reducedMotion"));
    EXPECT_EQ(detailOf("움직임 줄이기"), "켬");
    Press("닫기");
    s = Game().State();
    EXPECT_TRUE(s.IsNull("/panel"));
    EXPECT_EQ(Labels(Told().entries), StateButtons(s, true));
}

TEST_F(Mirror, APressOfAListNoLongerShownDoesNothing) {
    Game().Run("wait 1");
    const std::uint32_t old = Told().generation;
    const auto before = GameView(Game().State());
    Press("설정");
    ASSERT_EQ(Game().State().Text("/panel"), "settings");
    // The old list's first entry was "다음"; its place in the panel's list is another button.
    Told().Press(0, old);
    Game().Run("wait 1");
    EXPECT_EQ(Game().State().Text("/panel"), "settings");
    EXPECT_FALSE(Game().State().Bool("/settings/skipUnread"));
    Press("닫기");
    EXPECT_EQ(GameView(Game().State()), before);
}

}  // namespace
}  // namespace Cubiclove
