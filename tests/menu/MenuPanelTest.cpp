// The menu panel: its buttons and their layout, picking through the pointer, replacing and closing menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "presentation/AudioManager.hpp"
#include "support/MenuTestKit.hpp"

namespace Cubiclove {
namespace {

using Option = MenuPanel::Option;

// Drives one MenuPanel in a TestScene through Show, taps and Hide, and checks whether it is open,
// which buttons stand under buttonParent and how many click sounds were played. The constructor
// only builds the objects; each test calls t.Start() itself, so it can first rewire the panel's
// public fields. Taps arrive as pointer input at a place on the canvas, so layout, blocking and
// picking are tested together.
class MenuPanelTest : public ::testing::Test {
protected:
    MenuPanelTest() {
        t.resources.AddClip("SE/se_click");
        managers = &t.scene->CreateObject("Managers");
        managers->AddComponent<AudioManager>();
        menu = &AddMenuPanel(*t.scene, *managers);
    }

    // Counts the one-shot entries of the whole audio history, which is not reset between taps: two
    // taps in one test give 2.
    int Clicks() const {
        const auto& played = *t.audio.history;
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [](const auto& p) { return p.oneShot; }));
    }
    // Counts children whether the menu is open or not, so the buttons of a menu already closed are
    // still included.
    std::size_t ButtonCount() const { return menu->buttonParent->ChildCount(); }

    TestScene t;
    GameObject* managers = nullptr;
    MenuPanel* menu = nullptr;
};

TEST_F(MenuPanelTest, StartsClosedAndOpensWithItsTitleAndOneButtonPerOption) {
    // The root is switched on by hand before Start, so the closed state checked below must come
    // from the panel's own start and not from how the scene was built.
    menu->root->SetActive(true);
    t.Start();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(MenuPanel::Instance(), menu);

    // The three Option arguments are label, action and whether it can be picked; the second option
    // has an empty action and is disabled.
    menu->Show("제목", {Option("하나"), Option("둘", {}, false), Option("셋")});
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->Title(), "제목");
    EXPECT_EQ(menu->titleText->GetText(), "제목");
    ASSERT_EQ(ButtonCount(), 3u);

    struct Row {
        const char* label;
        float y;
        bool interactable;
        Color colour;
    };
    // Anchors and pivot sit at the top centre, so rows go down in negative steps: 0, then one
    // ButtonSpacing, then two. The disabled row keeps its slot and differs only in colour and in
    // interactable.
    const Row rows[] = {{"하나", 0, true, Color::White()},
                        {"둘", -MenuPanel::ButtonSpacing, false, MenuPanel::DisabledColour},
                        {"셋", -2 * MenuPanel::ButtonSpacing, true, Color::White()}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].label);
        GameObject* button = menu->ButtonFor(i);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button, &menu->buttonParent->Child(i));
        EXPECT_TRUE(button->ActiveSelf());
        const RectTransform& r = button->Rect();
        EXPECT_EQ(r.anchorMin, (Vector2{0.5f, 1}));
        EXPECT_EQ(r.anchorMax, (Vector2{0.5f, 1}));
        EXPECT_EQ(r.pivot, (Vector2{0.5f, 1}));
        EXPECT_EQ(r.anchoredPosition, (Vector2{0, rows[i].y}));
        const Text* label = button->GetComponentInChildren<Text>();
        EXPECT_EQ(label->GetText(), rows[i].label);
        EXPECT_EQ(label->Colour(), rows[i].colour);
        EXPECT_EQ(button->GetComponent<Button>()->interactable, rows[i].interactable);
    }
    // One past the last index gives null, so callers can ask for a button without checking the
    // count first.
    EXPECT_EQ(menu->ButtonFor(3), nullptr);
    // The template itself is never shown or changed.
    EXPECT_FALSE(menu->buttonPrefab->ActiveSelf());
}

TEST_F(MenuPanelTest, ATapPlaysTheClickClosesTheMenuAndOnlyThenRunsTheAction) {
    t.Start();
    std::vector<std::string> ran;
    // Starts as true so that the check below also fails if the action never ran.
    bool openWhileRunning = true;
    menu->Show("메뉴", {Option("가", [&] { ran.push_back("가"); }), Option("나", [&] {
                            openWhileRunning = menu->IsOpen();
                            ran.push_back("나");
                        })});
    TapOption(t, *menu, 1);
    // Comparing the whole list shows both that the tapped action ran exactly once and that its
    // neighbour did not run.
    EXPECT_EQ(ran, std::vector<std::string>{"나"});
    EXPECT_FALSE(openWhileRunning);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Clicks(), 1);
    // The buttons stay until the next Show.
    EXPECT_EQ(ButtonCount(), 2u);
}

TEST_F(MenuPanelTest, AnOptionWithoutActionOnlyClicksAndCloses) {
    t.Start();
    menu->Show("메뉴", {Option("돌아가기")});
    TapOption(t, *menu, 0);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(MenuPanelTest, ADisabledOptionCannotBePicked) {
    t.Start();
    bool ran = false;
    menu->Show("메뉴", {Option("가"), Option(
                                          "나", [&] { ran = true; }, false)});
    TapOption(t, *menu, 1);
    // Click() goes straight to the button, past the pointer route, so the refusal must hold for
    // calls from code as well.
    menu->ButtonFor(1)->GetComponent<Button>()->Click();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(MenuPanelTest, AnActionThatShowsAMenuLeavesThatMenuOpenWithOnlyItsOwnButtons) {
    t.Start();
    bool second = false;
    // The last option calls Show on the same panel while its own tap is still being handled. This
    // works because the panel closes before it runs the action; closing afterwards would hide the
    // second menu again.
    menu->Show("첫째", {Option("a"), Option("b"),
                        Option("다음", [&] { menu->Show("둘째", {Option("c", [&] { second = true; })}); })});
    TapOption(t, *menu, 2);
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_EQ(menu->Title(), "둘째");
    EXPECT_EQ(menu->titleText->GetText(), "둘째");
    EXPECT_EQ(MenuLabels(*menu), std::vector<std::string>{"c"});
    // A further frame passes before the count, so a button of the first menu that lingered would
    // be caught: three were shown, one must remain.
    t.Frame();
    EXPECT_EQ(ButtonCount(), 1u);
    TapOption(t, *menu, 0);
    EXPECT_TRUE(second);
    EXPECT_EQ(Clicks(), 2);
}

TEST_F(MenuPanelTest, ShowWhileOpenReplacesTitleAndButtons) {
    t.Start();
    bool oldRan = false;
    menu->Show("옛", {Option("x", [&] { oldRan = true; }), Option("y")});
    // Taken before the second Show, which replaces the buttons; only the position is kept, not the
    // old object.
    const Vector2 oldFirst = menu->ButtonFor(0)->Rect().WorldRect().Center();
    menu->Show("새", {Option("z")});
    EXPECT_EQ(ButtonCount(), 1u);
    EXPECT_EQ(menu->titleText->GetText(), "새");
    EXPECT_EQ(MenuEnabled(*menu), std::vector<bool>{true});
    // The new button sits where the old first one did; tapping there picks the new option.
    t.TapCanvas(oldFirst);
    EXPECT_FALSE(oldRan);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuPanelTest, AnEmptyMenuOpensWithItsTitleAndOnlyCodeClosesIt) {
    t.Start();
    menu->Show("빈 메뉴", {});
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(ButtonCount(), 0u);
    // The middle of the 1080 x 1920 canvas. With no option there is nothing to pick, and a tap on
    // the panel itself must not close it.
    t.TapCanvas({540, 960});
    EXPECT_TRUE(menu->IsOpen());
    menu->Hide();
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuPanelTest, TheOpenMenuTakesEveryPointerAboveWhatLiesBeneath) {
    // A button beneath the panel, drawn after it in the scene's order, and one outside the column.
    GameObject& beneath = t.scene->CreateObject("Beneath");
    // Covers the whole canvas, so every point tapped below would hit this button if the menu let
    // the pointer through.
    beneath.Rect().sizeDelta = {1080, 1920};
    beneath.AddComponent<Image>();
    int beneathClicks = 0;
    beneath.AddComponent<Button>().AddListener([&] { ++beneathClicks; });
    t.Start();
    menu->Show("메뉴", {Option("가")});
    t.TapCanvas({540, 100});
    EXPECT_EQ(beneathClicks, 0);
    EXPECT_TRUE(menu->IsOpen());
    TapOption(t, *menu, 0);
    EXPECT_EQ(beneathClicks, 0);
    EXPECT_FALSE(menu->IsOpen());
    // The same point as the first tap, now with the menu closed. The click arriving here proves
    // that the button was reachable all along and that only the open menu held it back.
    t.TapCanvas({540, 100});
    EXPECT_EQ(beneathClicks, 1);
}

TEST_F(MenuPanelTest, ARootWithoutAPictureStillBlocksThePointer) {
    GameObject& bareRoot = t.scene->CreateObject("BareRoot");
    bareRoot.Rect().Stretch();
    GameObject& column = bareRoot.AddChild("Buttons");
    // The fixture's root is switched off and replaced before Start, so its picture cannot take the
    // tap in place of the bare root.
    menu->root->SetActive(false);
    menu->root = &bareRoot;
    menu->buttonParent = &column;
    GameObject& beneath = t.scene->CreateObject("Beneath");
    beneath.Rect().Stretch();
    beneath.AddComponent<Image>();
    int beneathClicks = 0;
    beneath.AddComponent<Button>().AddListener([&] { ++beneathClicks; });
    t.Start();
    // No options, so no button could catch the tap in the middle; only the panel's own blocking
    // can.
    menu->Show("메뉴", {});
    t.TapCanvas({540, 960});
    EXPECT_EQ(beneathClicks, 0);
}

// One field to clear per case. The lambdas capture nothing, so they convert to a plain function
// pointer, and name becomes the test's suffix.
struct MissingWiring {
    const char* name;
    void (*unwire)(MenuPanel&);
};

class MenuPanelWiringTest : public MenuPanelTest, public ::testing::WithParamInterface<MissingWiring> {};

TEST_P(MenuPanelWiringTest, ShowLogsTheErrorAndOpensNothing) {
    t.Start();
    // Kept before unwire, because the "root" case sets menu->root to null and the object is still
    // needed for the check below.
    GameObject* root = menu->root;
    GetParam().unwire(*menu);
    menu->Show("메뉴", {Option("가")});
    EXPECT_TRUE(
        t.log.Has(LogLevel::Error, "[MenuPanel] UI 참조가 비어 있다. SceneBuilder를 다시 돌려야 한다."));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(menu->ButtonFor(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MenuPanelWiringTest,
    ::testing::Values(MissingWiring{"root", [](MenuPanel& m) { m.root = nullptr; }},
                      MissingWiring{"buttonParent", [](MenuPanel& m) { m.buttonParent = nullptr; }},
                      MissingWiring{"buttonPrefab", [](MenuPanel& m) { m.buttonPrefab = nullptr; }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MenuPanelTest, WithoutATitleLabelOrALabelInTheTemplateTheRestStillWorks) {
    menu->titleText = nullptr;
    // A template with a picture and a button but no Text beneath it. It is switched off, so the
    // tap can only meet the button that Show makes from it.
    GameObject& bare = t.scene->CreateObject("Bare", menu->root);
    bare.Rect().sizeDelta = {820, 76};
    bare.AddComponent<Image>();
    bare.AddComponent<Button>();
    bare.SetActive(false);
    menu->buttonPrefab = &bare;
    t.Start();
    bool ran = false;
    menu->Show("메뉴", {Option("가", [&] { ran = true; })});
    EXPECT_TRUE(menu->IsOpen());
    TapOption(t, *menu, 0);
    EXPECT_TRUE(ran);
}

TEST_F(MenuPanelTest, IsOpenIsFalseWithoutARoot) {
    menu->root = nullptr;
    t.Start();
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(MenuPanelTest, ASecondPanelRemovesOnlyItselfAndLeavesTheFirstInCharge) {
    GameObject& other = t.scene->CreateObject("Other");
    AddMenuPanel(*t.scene, other);
    t.Start();
    // The frame after Start gives the removal time to finish. Only the surplus component goes; the
    // object that carried it stays alive, as it may hold other components.
    t.Frame();
    EXPECT_EQ(MenuPanel::Instance(), menu);
    EXPECT_EQ(other.GetComponent<MenuPanel>(), nullptr);
    EXPECT_FALSE(other.Destroyed());
}

}  // namespace
}  // namespace Cubiclove
