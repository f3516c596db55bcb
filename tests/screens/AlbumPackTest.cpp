// The album in a browser whose packs have not all arrived: a picture seen before says it is on its way
// instead of showing an empty frame, and its pack is asked for first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "platform/headless/HeldPacks.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "screens/AlbumPanel.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

constexpr const char* ToThePicture =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
    "option 잠든다\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";

// Every text shown under an object.
std::vector<std::string> TextsUnder(const GameObject& object) {
    std::vector<Text*> texts;
    object.GetComponentsInChildren(texts);
    std::vector<std::string> out;
    for (const Text* t : texts)
        if (t->Object().ActiveInHierarchy()) out.push_back(t->GetText());
    return out;
}

TEST(AlbumPack, APictureWhosePackHasNotArrivedSaysSoAndItsPackIsAskedForFirst) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run(ToThePicture);
    }
    HeldPacks packs;
    packs.Hold("days02", {"CG/cg_rain"});
    HeadlessOptions options = ComfortOptions(prefs);
    options.packs = &packs;
    ComfortGame g(options);
    g.Run("wait 0.5\npress 앨범");
    ASSERT_EQ(g.State().Text("/panel"), "album");
    const GameObject* root = &AlbumPanel::Instance()->Object();
    while (root->Parent()) root = root->Parent();
    const auto texts = TextsUnder(*root);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "불러오는 중…"), texts.end());
    EXPECT_EQ(packs.Hurried(), std::vector<std::string>{"days02"});
}

}  // namespace
}  // namespace Cubiclove
