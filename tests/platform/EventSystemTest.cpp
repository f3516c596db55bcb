// Pointer routing: a click is a press and a release on the same element, topmost first.
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Two buttons of 200 x 100, their centres 300 apart so they never overlap, count their own clicks
// while tests send touches, mouse input or whole taps. SetUp builds them and starts the scene.
// Where press and release are sent by hand, each is followed by its own frame, so the test can
// look at the state in between.
struct Buttons : ::testing::Test {
    TestScene t;
    int aClicks = 0;
    int bClicks = 0;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject& MakeButton(const char* name, Vector2 pos, int* counter) {
        GameObject& o = t.scene->CreateObject(name);
        o.Rect().anchoredPosition = pos;
        o.Rect().sizeDelta = {200, 100};
        o.AddComponent<Image>();
        // The lambda copies the pointer, which leads to a counter in the fixture and so outlives
        // this call.
        o.AddComponent<Button>().AddListener([counter] { ++*counter; });
        return o;
    }
    void SetUp() override {
        a = &MakeButton("a", {0, 0}, &aClicks);
        b = &MakeButton("b", {0, 300}, &bClicks);
        t.Start();
    }
    Vector2 Centre(GameObject* o) { return o->Rect().WorldRect().Center(); }
};

TEST_F(Buttons, ClickArrivesOnRelease) {
    t.input.AddTouch({0, TouchPhase::Began, Centre(a)});
    t.Frame();
    EXPECT_EQ(aClicks, 0);
    t.input.AddTouch({0, TouchPhase::Ended, Centre(a)});
    t.Frame();
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);
}

TEST_F(Buttons, PressOnOneReleaseOnAnotherClicksNeither) {
    t.input.AddTouch({0, TouchPhase::Began, Centre(a)});
    t.Frame();
    t.input.AddTouch({0, TouchPhase::Ended, Centre(b)});
    t.Frame();
    EXPECT_EQ(aClicks + bClicks, 0);
}

TEST_F(Buttons, MouseClicksToo) {
    t.input.MouseDown(Centre(b));
    t.Frame();
    t.input.MouseUp(Centre(b));
    t.Frame();
    EXPECT_EQ(bClicks, 1);
}

TEST_F(Buttons, NotInteractableOrCoveredDoesNotReact) {
    a->GetComponent<Button>()->interactable = false;
    t.TapCanvas(Centre(a));
    EXPECT_EQ(aClicks, 0);
    // Created after the buttons, so it lies above them. It has a picture but no button: it takes
    // the tap and does nothing with it.
    GameObject& blocker = t.scene->CreateObject("modal");
    blocker.Rect().Stretch();
    blocker.AddComponent<Image>();
    t.TapCanvas(Centre(b));
    EXPECT_EQ(bClicks, 0);
    blocker.SetActive(false);
    t.TapCanvas(Centre(b));
    EXPECT_EQ(bClicks, 1);
}

TEST_F(Buttons, ClickReachesTheNearestHandlerAboveTheGraphicHit) {
    // The label has a picture but no handler, so the hit lands on it and the click must climb to
    // its parent.
    GameObject& label = a->AddChild("Label");
    label.Rect().sizeDelta = {50, 50};
    label.AddComponent<Image>();
    t.TapCanvas(Centre(&label));
    EXPECT_EQ(aClicks, 1);
}

}  // namespace
}  // namespace Cubiclove
