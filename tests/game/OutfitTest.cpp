// What the heroine wears: the story dresses her, and a save, a load and the step back keep her clothes.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/CharacterManager.hpp"
#include "save/SaveManager.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

std::string ShownPicture() {
    const CharacterManager* c = CharacterManager::Instance();
    if (!c || !c->characterImage || !c->characterImage->Sprite()) return {};
    return c->characterImage->Sprite()->name;
}

std::string OutfitOf(const PlayThrough::State& s, int heroine) {
    return s.Text("/outfits/" + std::to_string(heroine) + "/outfit");
}

TEST(Outfit, TheStoryDressesHerAndSaveLoadAndRollbackKeepIt) {
    ComfortGame g(ComfortOptions(std::nullopt, "outfits"));
    g.Run("wait 1\nkey Space\nwait 1");
    auto office = g.State();
    EXPECT_EQ(office.Text("/node"), "o_office");
    EXPECT_EQ(office.Json("/outfits"),
              R"([{"id":"세라","outfit":"office"},{"id":"초아","outfit":"office"}])");
    EXPECT_NE(ShownPicture().find("Characters/세라_neutral"), std::string::npos) << ShownPicture();

    g.Run("key Space\nwait 1");
    EXPECT_EQ(OutfitOf(g.State(), 0), "weekend");
    EXPECT_NE(ShownPicture().find("Characters/weekend/세라_neutral"), std::string::npos) << ShownPicture();

    // Saved in her weekend clothes; later the night puts her in the coat.
    g.Run("key Space\nwait 1\npress 퀵저장\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "o_still");
    g.Run("key Space\nwait 1\nkey Space\nwait 1");
    auto night = g.State();
    EXPECT_EQ(night.Text("/node"), "o_night");
    EXPECT_EQ(OutfitOf(night, 0), "coat");
    EXPECT_EQ(OutfitOf(night, 1), "weekend");
    EXPECT_NE(ShownPicture().find("Characters/coat/세라_neutral"), std::string::npos) << ShownPicture();

    // An outfit she does not have changes nothing and says why.
    g.Run("key Space\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "o_bad");
    EXPECT_EQ(OutfitOf(g.State(), 0), "coat");
    EXPECT_TRUE(g.log.Contains("[의상] o_bad: 입을 수 없는 의상 세라:swimsuit"));

    // The step back takes the coat off again, and the office clothes before the weekend.
    g.Run("press 뒤로\nwait 1\npress 뒤로\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "o_coat");
    EXPECT_EQ(OutfitOf(g.State(), 0), "coat");
    g.Run("press 뒤로\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "o_still");
    EXPECT_EQ(OutfitOf(g.State(), 0), "weekend");
    EXPECT_EQ(OutfitOf(g.State(), 1), "office");
    EXPECT_NE(ShownPicture().find("Characters/weekend/세라_neutral"), std::string::npos) << ShownPicture();
    g.Run("press 뒤로\nwait 1\npress 뒤로\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "o_office");
    EXPECT_EQ(OutfitOf(g.State(), 0), "office");
    EXPECT_NE(ShownPicture().find("Characters/세라_neutral"), std::string::npos) << ShownPicture();

    // The quick save was taken in the weekend clothes.
    g.Run("press 퀵로드\nwait 1");
    auto loaded = g.State();
    EXPECT_EQ(loaded.Text("/node"), "o_still");
    EXPECT_EQ(OutfitOf(loaded, 0), "weekend");
    EXPECT_EQ(OutfitOf(loaded, 1), "office");
    EXPECT_NE(ShownPicture().find("Characters/weekend/세라_"), std::string::npos) << ShownPicture();
}

// A save written before the game knew outfits has no outfit member: it loads, everyone in office clothes.
TEST(Outfit, ASaveFromBeforeOutfitsLoadsInTheDefaultClothes) {
    ComfortGame g(ComfortOptions(std::nullopt, "outfits"));
    g.Run("wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1");
    ASSERT_EQ(OutfitOf(g.State(), 0), "weekend");
    ASSERT_NE(SaveManager::Instance(), nullptr);
    ASSERT_TRUE(SaveManager::Instance()->Save(1));
    auto record = SaveManager::Peek(1);
    ASSERT_TRUE(record);
    ASSERT_TRUE(record->outfitJson);
    EXPECT_NE(record->outfitJson->find("weekend"), std::string::npos) << *record->outfitJson;
    // The same record as an older game wrote it: no outfit member at all.
    const std::string old =
        R"({"storyId":"story.json","nodeKey":"o_still","dayLabel":"DAY 6","day":6,"affinityJson":"",)"
        R"("inventoryJson":"","dateJson":"","flagJson":"","nightJson":"","savedAt":"12/25 12:00"})";
    Services().prefs->SetString(SaveManager::Key(2), old);
    ASSERT_TRUE(SaveManager::Instance()->Load(2));
    g.Run("wait 1");
    EXPECT_EQ(g.State().Text("/node"), "o_still");
    EXPECT_EQ(g.State().Json("/outfits"),
              R"([{"id":"세라","outfit":"office"},{"id":"초아","outfit":"office"}])");
    EXPECT_NE(ShownPicture().find("Characters/세라_"), std::string::npos) << ShownPicture();
    EXPECT_EQ(ShownPicture().find("weekend"), std::string::npos) << ShownPicture();
    // And the record with the member puts the weekend clothes back.
    ASSERT_TRUE(SaveManager::Instance()->Load(1));
    g.Run("wait 1");
    EXPECT_EQ(OutfitOf(g.State(), 0), "weekend");
}

}  // namespace
}  // namespace Cubiclove
