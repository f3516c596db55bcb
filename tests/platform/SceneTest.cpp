// The scene tree: lifecycle order, activation, destruction and cloning templates.
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Records lifecycle calls as strings in this shared list, so tests can compare their exact order.
// Recorder appends its name and the step to the list from each lifecycle hook, and the fixture
// empties the list before each test because it outlives them. The tests build small trees, start
// the scene, then run frames, switch objects on and off, destroy children or clone a template,
// often clearing the list first so that only the step under test shows.
std::vector<std::string> events;

class Recorder : public Cloneable<Recorder> {
public:
    explicit Recorder(std::string n = "") : name(std::move(n)) {}
    std::string name;
    Text* label = nullptr;
    // Points a clone's label at the copied Text; without this it would still refer to the one
    // inside the template.
    void RemapReferences(const CloneMap& map) override { label = map.Remap(label); }

protected:
    void Awake() override { events.push_back(name + ".Awake"); }
    void OnEnable() override { events.push_back(name + ".OnEnable"); }
    void Start() override { events.push_back(name + ".Start"); }
    void Update() override { events.push_back(name + ".Update"); }
    void LateUpdate() override { events.push_back(name + ".LateUpdate"); }
    void OnDisable() override { events.push_back(name + ".OnDisable"); }
    void OnDestroy() override { events.push_back(name + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    TestScene t;
};

TEST_F(SceneTest, EveryComponentWakesBeforeAnyStarts) {
    t.scene->CreateObject("a").AddComponent<Recorder>("a");
    t.scene->CreateObject("b").AddComponent<Recorder>("b");
    t.Start();
    // Waking and enabling go together per object in creation order, and the starts follow once
    // both objects are awake. No Update appears because no frame has run yet.
    EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                                "b.Start"}));
    events.clear();
    t.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject& parent = t.scene->CreateObject("p");
    // Switched off before the child is added, so the child is never active in the tree, even
    // though its own flag is untouched.
    parent.SetActive(false);
    auto& r = parent.AddChild("c").AddComponent<Recorder>("c");
    t.Start();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(r.IsActiveAndEnabled());
    parent.SetActive(true);
    // Activation wakes and enables the child at once, but its Start is left to the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    t.Frame();
    EXPECT_EQ(events[2], "c.Start");
    events.clear();
    parent.SetActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneTest, DestroyedChildrenLeaveAtOnceAndGetTheirLastSteps) {
    GameObject& parent = t.scene->CreateObject("p");
    parent.AddChild("x").AddComponent<Recorder>("x");
    parent.AddChild("y");
    t.Start();
    events.clear();
    parent.DestroyChildren();
    EXPECT_EQ(parent.ChildCount(), 0u);
    // Both steps arrive during DestroyChildren itself, without waiting for a frame; y has no
    // Recorder and so logs nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
    t.Frame();
    // The next frame must not repeat the last steps or update the destroyed child.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SceneTest, CloneCopiesTheTreeAndMovesInnerReferencesOntoTheCopies) {
    GameObject& tmpl = t.scene->CreateObject("template");
    tmpl.Rect().sizeDelta = {300, 80};
    auto& rec = tmpl.AddComponent<Recorder>("tmpl");
    tmpl.AddComponent<Button>().AddListener([] { events.push_back("template listener"); });
    Text& label = tmpl.AddChild("Label").AddComponent<Text>();
    label.SetText("원본");
    rec.label = &label;
    // Switched off before the scene starts, so the template stays dormant; the copy takes over the
    // inactive state and has to be activated by hand.
    tmpl.SetActive(false);
    GameObject& parent = t.scene->CreateObject("parent");
    t.Start();
    GameObject& copy = t.scene->Instantiate(tmpl, parent);
    EXPECT_FALSE(copy.ActiveSelf());
    copy.SetActive(true);
    auto* copied = copy.GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->label, nullptr);
    EXPECT_NE(copied->label, &label);
    // The reference must land on the Text in the copy's own tree, not merely on some other Text.
    EXPECT_EQ(copied->label, copy.GetComponentInChildren<Text>());
    EXPECT_EQ(copied->label->GetText(), "원본");
    EXPECT_EQ(copy.Rect().sizeDelta, (Vector2{300, 80}));
    // Activating the copy logged its Awake and OnEnable, which would hide whether the click added
    // anything.
    events.clear();
    copy.GetComponent<Button>()->Click();
    EXPECT_TRUE(events.empty()) << "listeners added at run time stay with the template";
}

}  // namespace
}  // namespace Cubiclove
