// The settings' sliders in the screen mirror and under the focus ring: told in the screen's order with
// their values, moved through the mirror or the arrow keys as a drag moves them, following the game's
// value; and the text size's step in force told as pressed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessInput.hpp"
#include "platform/headless/HeadlessScreenMirror.hpp"
#include "platform/scene/Scene.hpp"
#include "save/PlayerSettings.hpp"
#include "screens/ScreenButtons.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

constexpr const char* SliderLabels[] = {"글자 속도", "자동 진행 간격", "대화창 투명도", "배경음", "효과음"};

HeadlessOptions Mirrored() {
    HeadlessOptions options = ComfortOptions();
    options.screenMirror = true;
    return options;
}

// The settings as the state line has them, for comparing two games.
std::string SettingsOf(ComfortGame& game) {
    return game.State().Json("/settings");
}

// The track of the slider with that row label, as a finger finds it.
Rectangle TrackOf(ComfortGame& game, const std::string& label) {
    for (const ScreenButton& c : ReachableControls(game.game.GetGame().GetScene()))
        if (c.slider && c.label == label) return c.hit;
    ADD_FAILURE() << "no slider " << label;
    return {};
}

// A mouse drag along the track from one fraction of its width to another, over a few frames.
void Drag(ComfortGame& game, const std::string& label, float from, float to) {
    const Rectangle r = TrackOf(game, label);
    const auto at = [&](float f) { return Vector2{r.x + r.width * f, r.y + r.height / 2}; };
    game.Input().MouseDown(at(from));
    game.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        game.Input().MoveMouse(at(from + (to - from) * static_cast<float>(i) / 4));
        game.Frames(1);
    }
    game.Input().MouseUp(at(to));
    game.Frames(2);
}

class MirrorSliders : public ::testing::Test {
protected:
    ComfortGame& Game() {
        if (!game) game = std::make_unique<ComfortGame>(Mirrored());
        return *game;
    }
    HeadlessScreenMirror& Told() { return Game().game.Mirror(); }
    void OpenSettings() {
        Game().Run("wait 1");
        ASSERT_TRUE(Told().PressLabel("설정"));
        Game().Run("wait 1");
        ASSERT_EQ(Game().State().Text("/panel"), "settings");
    }
    const ScreenMirror::SliderValue& SliderTold(const std::string& label) {
        const ScreenMirror::Entry* e = Told().Find(label);
        static const ScreenMirror::SliderValue none{};
        EXPECT_TRUE(e && e->slider) << label << " is not a slider among the entries";
        return e && e->slider ? *e->slider : none;
    }
    std::unique_ptr<ComfortGame> game;
};

TEST_F(MirrorSliders, TheSettingsSlidersAreToldInTheScreensOrderWithTheirValues) {
    OpenSettings();
    const auto& entries = Told().entries;
    std::vector<std::string> sliders, buttons;
    std::size_t lastSlider = 0, firstSwitch = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].slider) {
            sliders.push_back(entries[i].label);
            lastSlider = i;
        } else {
            buttons.push_back(entries[i].label);
            if (entries[i].label == "읽지 않은 대사도 스킵" && firstSwitch == entries.size()) firstSwitch = i;
        }
    }
    EXPECT_EQ(sliders, std::vector<std::string>(std::begin(SliderLabels), std::end(SliderLabels)));
    // The rows stand above the switches; the buttons among them are the state line's, the sliders not.
    EXPECT_LT(lastSlider, firstSwitch);
    std::vector<std::string> stateButtons;
    simdjson::dom::parser parser;
    const std::string json = Game().State().Json("/buttons");
    for (simdjson::dom::element b : parser.parse(json).get_array())
        stateButtons.emplace_back(std::string_view(b["label"]));
    EXPECT_EQ(buttons, stateButtons);

    // Each value as the settings in force have it, said in Korean.
    const PlayerSettings::Values v{};
    const auto& speed = SliderTold("글자 속도");
    EXPECT_NEAR(speed.fraction,
                (v.textSpeed - PlayerSettings::MinTextSpeed) /
                    (PlayerSettings::MaxTextSpeed - PlayerSettings::MinTextSpeed),
                1e-5);
    EXPECT_EQ(speed.text, "초당 33자");
    EXPECT_EQ(speed.steps, 10);
    EXPECT_EQ(SliderTold("자동 진행 간격").text, "1.5초");
    EXPECT_EQ(SliderTold("배경음").text, "70%");
    EXPECT_NEAR(SliderTold("배경음").fraction, 0.7f, 1e-5);
    EXPECT_EQ(SliderTold("효과음").text, "90%");
    EXPECT_EQ(SliderTold("효과음").steps, 20);
    EXPECT_EQ(SliderTold("대화창 투명도").text, "4%");

    // The panel stands: nothing more is told.
    const auto lists = Told().entryLists;
    Game().Run("wait 3");
    EXPECT_EQ(Told().entryLists, lists);
}

struct SlideCase {
    const char* label;
    float from;
    float to;
};

class MirrorSlide : public ::testing::TestWithParam<SlideCase> {};

// The same slider moved to the same place by the mirror and by a drag, in twin games: the settings are the
// same, and the mirror tells the value the drag left.
TEST_P(MirrorSlide, AMoveThroughTheMirrorIsADragThere) {
    const SlideCase c = GetParam();
    std::string dragged;
    ScreenMirror::SliderValue toldAfterDrag;
    {
        ComfortGame twin(Mirrored());
        twin.Run("wait 1\npress 설정\nwait 1");
        Drag(twin, c.label, c.from, c.to);
        dragged = SettingsOf(twin);
        const ScreenMirror::Entry* e = twin.game.Mirror().Find(c.label);
        ASSERT_TRUE(e && e->slider);
        toldAfterDrag = *e->slider;
        EXPECT_NEAR(toldAfterDrag.fraction, c.to, 1e-4) << "the mirror follows the drag";
    }
    ComfortGame game(Mirrored());
    game.Run("wait 1\npress 설정\nwait 1");
    const std::string before = SettingsOf(game);
    ASSERT_TRUE(game.game.Mirror().SlideLabel(c.label, c.to));
    game.Run("wait 1");
    EXPECT_NE(SettingsOf(game), before);
    EXPECT_EQ(SettingsOf(game), dragged);
    const ScreenMirror::Entry* e = game.game.Mirror().Find(c.label);
    ASSERT_TRUE(e && e->slider);
    EXPECT_EQ(*e->slider, toldAfterDrag);
}

INSTANTIATE_TEST_SUITE_P(Rows, MirrorSlide,
                         ::testing::Values(SlideCase{"글자 속도", 0.2f, 0.6f},
                                           SlideCase{"자동 진행 간격", 0.8f, 0.1f},
                                           SlideCase{"대화창 투명도", 0.05f, 1.0f},
                                           SlideCase{"배경음", 0.9f, 0.25f},
                                           SlideCase{"효과음", 0.5f, 0.0f}));

TEST_F(MirrorSliders, AMoveOfAListNoLongerShownIsIgnoredAndTheLatestMoveBeforeAFrameCounts) {
    OpenSettings();
    const std::uint32_t old = Told().generation;
    std::size_t volume = 0;
    while (Told().entries[volume].label != "배경음") ++volume;
    Told().Slide(volume, old, 0.2f);
    Told().Slide(volume, old, 0.4f);
    Game().Run("wait 1");
    EXPECT_NEAR(Game().State().Number("/settings/bgmVolume"), 0.4, 1e-6);
    ASSERT_NE(Told().generation, old) << "the new value is a new list";
    // A move made on the list before it changed does nothing, nor does a press of a slider.
    Told().Slide(volume, old, 1.0f);
    Game().Run("wait 1");
    Told().Press(volume, Told().generation);
    Game().Run("wait 1");
    EXPECT_NEAR(Game().State().Number("/settings/bgmVolume"), 0.4, 1e-6);
    // Nor does a move of a button's entry.
    ASSERT_TRUE(Told().Find("움직임 줄이기"));
    for (std::size_t i = 0; i < Told().entries.size(); ++i)
        if (Told().entries[i].label == "움직임 줄이기") Told().Slide(i, Told().generation, 1.0f);
    Game().Run("wait 1");
    EXPECT_FALSE(Game().State().Bool("/settings/reducedMotion"));
}

TEST_F(MirrorSliders, TheTextSizeStepInForceIsToldPressed) {
    OpenSettings();
    const auto pressedOf = [this](const std::string& label) {
        const ScreenMirror::Entry* e = Told().Find(label);
        EXPECT_TRUE(e) << label;
        return e ? e->pressed : std::optional<bool>();
    };
    EXPECT_EQ(pressedOf("보통"), true);
    EXPECT_EQ(pressedOf("크게"), false);
    EXPECT_EQ(pressedOf("아주 크게"), false);
    EXPECT_EQ(pressedOf("닫기"), std::nullopt) << "a plain button is no step";
    EXPECT_EQ(pressedOf("움직임 줄이기"), std::nullopt);
    ASSERT_TRUE(Told().PressLabel("크게"));
    Game().Run("wait 1");
    ASSERT_EQ(Game().State().Int("/settings/textSize"), 1);
    EXPECT_EQ(pressedOf("보통"), false);
    EXPECT_EQ(pressedOf("크게"), true);
    EXPECT_EQ(pressedOf("아주 크게"), false);
}

// What the focus ring is on, as the state line's last member says it.
std::string Focus(ComfortGame& game) {
    return game.State().IsNull("/focus") ? std::string("(none)") : game.State().Text("/focus");
}

TEST(FocusRingSliders, TheRingReachesTheSlidersAndTheSideKeysMoveThemAStep) {
    // The keys' step is the mirror's: a slide there to the step's fraction leaves the same settings.
    std::string slid;
    {
        ComfortGame twin(Mirrored());
        twin.Run("wait 1\npress 설정\nwait 1");
        ASSERT_TRUE(twin.game.Mirror().SlideLabel("글자 속도", 0.0f));
        twin.Run("wait 1");
        ASSERT_TRUE(twin.game.Mirror().SlideLabel("자동 진행 간격", 3.0f / 9.0f));
        twin.Run("wait 1");
        slid = SettingsOf(twin);
    }
    ComfortGame game;
    game.Run("wait 1\npress 설정\nwait 1\nkey Tab");
    ASSERT_EQ(Focus(game), "글자 속도");
    const double speed = game.State().Number("/settings/textSpeed");
    // From the step nearest the value: 33 characters a second lies nearest 35, one step up is 40.
    game.Run("key Right");
    EXPECT_EQ(Focus(game), "글자 속도") << "the side keys move the slider, not the ring";
    EXPECT_NEAR(game.State().Number("/settings/textSpeed"), 40.0, 1e-4) << "from " << speed;
    game.Run("key Left\nkey Left");
    EXPECT_NEAR(game.State().Number("/settings/textSpeed"), 30.0, 1e-4);
    // At an end a key does nothing more.
    game.Run("key Left\nkey Left\nkey Left\nkey Left\nkey Left");
    EXPECT_NEAR(game.State().Number("/settings/textSpeed"), PlayerSettings::MinTextSpeed, 1e-4);
    // Tab goes on to the next row's slider, whose keys move it.
    game.Run("key Tab");
    EXPECT_EQ(Focus(game), "자동 진행 간격");
    // 1.5 seconds lies nearest the second of its nine steps; one up is the third.
    game.Run("key Right");
    EXPECT_NEAR(
        game.State().Number("/settings/autoDelay"),
        PlayerSettings::MinAutoDelay + (PlayerSettings::MaxAutoDelay - PlayerSettings::MinAutoDelay) / 3,
        1e-4);
    EXPECT_EQ(SettingsOf(game), slid);
}

}  // namespace
}  // namespace Cubiclove
