// The draw list: every change that shows is found by comparing the scene with its previous look,
// whoever made it; what does not show (a still scene, an invisible graphic) is not.
#include "platform/ui/DrawList.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {
namespace {

// Builds a scene of three graphics, a back image and a panel holding a picture and a label, and
// collects it once so that later collections have a look to be compared with. Tests change the
// scene, call After() to pass a frame and collect again, then read the changed flags, Changed()
// and Removed(). The kinds of change are rows of a table run by one parameterized test, while
// hiding, showing and destroying have tests of their own.
class DrawScene : public TestScene {
public:
    DrawScene() {
        GameObject& back = scene->CreateObject("Back");
        back.Rect().Stretch();
        backImage = &back.AddComponent<Image>();
        backImage->SetColour({0.2f, 0.3f, 0.4f, 1});
        panel = &scene->CreateObject("Panel");
        panel->Rect().sizeDelta = {400, 200};
        picture = &panel->AddChild("Picture");
        pictureImage = &picture->AddComponent<Image>();
        pictureImage->SetSprite(resources.AddPicture("Characters/a", 4, 4));
        GameObject& labelObject = panel->AddChild("Label");
        label = &labelObject.AddComponent<Text>();
        label->SetText("안녕하세요");
        // Start and a frame come before the first Collect, so the baseline is the scene as it
        // looks when running and later differences come from the test alone.
        Start();
        Frame();
        list.Collect(*scene);
    }
    // Collects again after one frame; the item of this graphic, or null when it is not listed.
    const DrawList::Item* After(const Graphic* graphic) {
        // The result points into the list's items, so it must be read before the next After() or
        // Collect().
        Frame();
        list.Collect(*scene);
        for (const DrawList::Item& item : list.Items())
            if (item.graphic == graphic) return &item;
        return nullptr;
    }
    // Compares addresses and never follows them, so it can be asked about a graphic that has
    // already been destroyed.
    bool Removed(const Graphic* graphic) const {
        for (const Graphic* g : list.Removed())
            if (g == graphic) return true;
        return false;
    }

    DrawList list;
    Image* backImage = nullptr;
    GameObject* panel = nullptr;
    GameObject* picture = nullptr;
    Image* pictureImage = nullptr;
    Text* label = nullptr;
};

TEST(DrawListTest, EverythingIsNewAtFirstAndAStillSceneChangesNothing) {
    DrawScene t;
    // Back, Picture and Label; the panel carries no graphic and so has no item.
    ASSERT_EQ(t.list.Items().size(), 3u);
    for (int i = 0; i < 30; ++i) {
        t.Frame();
        t.list.Collect(*t.scene);
        EXPECT_FALSE(t.list.Changed()) << "frame " << i;
        for (const DrawList::Item& item : t.list.Items()) EXPECT_FALSE(item.changed);
    }
    // Nothing in the scene differs here: Invalidate alone makes the next Collect report every item
    // as changed.
    t.list.Invalidate();
    t.list.Collect(*t.scene);
    EXPECT_TRUE(t.list.Changed());
    for (const DrawList::Item& item : t.list.Items()) EXPECT_TRUE(item.changed);
}

// The row holds functions rather than pointers because its graphics exist only once the test has
// built its DrawScene.
struct ChangeCase {
    const char* name;
    std::function<void(DrawScene&)> change;
    // Which graphic must come out changed; the back image stays as it was in every case.
    std::function<const Graphic*(DrawScene&)> changed;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

const Graphic* ThePicture(DrawScene& t) {
    return t.pictureImage;
}
const Graphic* TheLabel(DrawScene& t) {
    return t.label;
}

// Each row makes one small change and names the graphic that must show it. Some leave the
// graphic's own fields alone: the parent rows alter only the panel, and the last row alters only
// the drawing order, as the picture moves from before the label to after it.
const ChangeCase Changes[] = {
    {"colour",
     [](DrawScene& t) {
         t.pictureImage->SetColour({1, 0, 0, 1});
     },
     ThePicture},
    {"alpha",
     [](DrawScene& t) {
         t.pictureImage->SetColour({1, 1, 1, 0.5f});
     },
     ThePicture},
    {"picture", [](DrawScene& t) { t.pictureImage->SetSprite(t.resources.AddPicture("Characters/b", 4, 4)); },
     ThePicture},
    {"text", [](DrawScene& t) { t.label->SetText("안녕"); }, TheLabel},
    {"text colour",
     [](DrawScene& t) {
         t.label->SetColour({1, 1, 0, 1});
     },
     TheLabel},
    {"font size", [](DrawScene& t) { t.label->fontSize = 60; }, TheLabel},
    {"bold", [](DrawScene& t) { t.label->bold = true; }, TheLabel},
    {"alignment", [](DrawScene& t) { t.label->align = TextAlign::MiddleCenter; }, TheLabel},
    {"position",
     [](DrawScene& t) {
         t.picture->Rect().anchoredPosition = {3, 0};
     },
     ThePicture},
    {"size",
     [](DrawScene& t) {
         t.picture->Rect().sizeDelta = {90, 100};
     },
     ThePicture},
    {"scale",
     [](DrawScene& t) {
         // One percent in one direction is enough to count as a change.
         t.picture->Rect().localScale = {1, 1.01f, 1};
     },
     ThePicture},
    {"parent moved",
     [](DrawScene& t) {
         // The picture's own rectangle keeps its values; only its place on the canvas moves, by
         // half a unit, so the comparison has to use the final placement.
         t.panel->Rect().anchoredPosition = {0, 0.5f};
     },
     ThePicture},
    {"parent scaled",
     [](DrawScene& t) {
         t.panel->Rect().localScale = {0.5f, 0.5f, 1};
     },
     TheLabel},
    {"mesh", [](DrawScene& t) { t.pictureImage->SetPreserveAspect(true); }, ThePicture},
    {"drawn above its sibling", [](DrawScene& t) { t.picture->SetAsLastSibling(); }, ThePicture},
};

class DrawListChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(DrawListChange, IsFoundOnTheGraphicItTouches) {
    const ChangeCase& c = GetParam();
    DrawScene t;
    c.change(t);
    const Graphic* expected = c.changed(t);
    const DrawList::Item* item = t.After(expected);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(t.list.Changed());
    EXPECT_TRUE(item->changed);
    const DrawList::Item* back = nullptr;
    // The back image is looked up in the same collection to show that a change is pinned to its
    // graphic and does not mark the whole list.
    for (const DrawList::Item& i : t.list.Items())
        if (i.graphic == t.backImage) back = &i;
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->changed);
    // Seen once: the frame after shows nothing new.
    t.After(expected);
    EXPECT_FALSE(t.list.Changed());
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "text colour"
// becomes "text_colour".
std::string ChangeName(const ::testing::TestParamInfo<ChangeCase>& param) {
    std::string name = param.param.name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shows, DrawListChange, ::testing::ValuesIn(Changes), ChangeName);

TEST(DrawListTest, WhatStopsShowingIsRemovedAndWhatStartsIsNew) {
    struct Case {
        const char* name;
        std::function<void(DrawScene&)> hide;
        std::function<void(DrawScene&)> show;
    };
    // Four ways to stop showing: the object off, its parent off, the component off, and alpha at
    // 0. Each has its reverse, after which the picture must be listed again and count as changed,
    // although it looks the same as at the start.
    const Case cases[] = {
        {"object", [](DrawScene& t) { t.picture->SetActive(false); },
         [](DrawScene& t) { t.picture->SetActive(true); }},
        {"parent", [](DrawScene& t) { t.panel->SetActive(false); },
         [](DrawScene& t) { t.panel->SetActive(true); }},
        {"component", [](DrawScene& t) { t.pictureImage->SetEnabled(false); },
         [](DrawScene& t) { t.pictureImage->SetEnabled(true); }},
        {"transparent",
         [](DrawScene& t) {
             t.pictureImage->SetColour({1, 1, 1, 0});
         },
         [](DrawScene& t) {
             t.pictureImage->SetColour({1, 1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so that none starts from what the one before it left
        // behind.
        DrawScene t;
        c.hide(t);
        EXPECT_EQ(t.After(t.pictureImage), nullptr) << c.name;
        EXPECT_TRUE(t.Removed(t.pictureImage)) << c.name;
        EXPECT_TRUE(t.list.Changed()) << c.name;
        c.show(t);
        const DrawList::Item* item = t.After(t.pictureImage);
        ASSERT_NE(item, nullptr) << c.name;
        EXPECT_TRUE(item->changed) << c.name;
    }
}

TEST(DrawListTest, AnEmptyLabelAndADestroyedObjectDrawNothing) {
    DrawScene t;
    t.label->SetText("");
    EXPECT_EQ(t.After(t.label), nullptr);
    EXPECT_TRUE(t.Removed(t.label));
    // The address is saved before Destroy, since it is needed for the lookup after the object is
    // gone.
    const Graphic* picture = t.pictureImage;
    t.scene->Destroy(*t.picture);
    // Called only to pass a frame and collect; its result is not used.
    t.After(nullptr);
    EXPECT_TRUE(t.Removed(picture));
    // Three items less the empty label and the destroyed picture leave the back image.
    EXPECT_EQ(t.list.Items().size(), 1u);
}

}  // namespace
}  // namespace Cubiclove
