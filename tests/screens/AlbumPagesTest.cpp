// The album's pages: the completion of pictures and endings as a share, each ending seen by its name, and
// the route chart of the date and night scenes seen, kept across runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "save/SceneRecord.hpp"
#include "screens/AlbumPanel.hpp"
#include "screens/RouteChart.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

std::vector<std::string> Labels(GameObject* parent) {
    std::vector<Text*> texts;
    parent->GetComponentsInChildren(texts);
    std::vector<std::string> out;
    for (const Text* t : texts) out.push_back(t->GetText());
    return out;
}

// To the first night, a call to 세라, and to sleep.
constexpr const char* CallSera =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
    "option 세라에게 연락한다\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";

TEST(AlbumChart, ANightSceneSeenIsKeptAcrossRunsAndShowsOnItsDay) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run(CallSera);
        EXPECT_EQ(first.State().Text("/menu/title").rfind("집에 돌아왔다", 0), 0u)
            << first.State().Text("/node");
        EXPECT_TRUE(SceneRecord::SeenOn("night_sera_d1", 1));
        EXPECT_FALSE(SceneRecord::SeenOn("night_sera_d1", 2));
    }
    ComfortGame g(prefs);
    g.Run("wait 0.5\npress 앨범\npress 진행");
    AlbumPanel* album = AlbumPanel::Instance();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->Showing(), AlbumPanel::Page::Chart);
    EXPECT_EQ(album->ChartCompletion(), "데이트 0/0 · 밤 1/2");
    const auto days = RouteChart::Days(*album->Story());
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, 1);
    EXPECT_TRUE(days[0].night[0].seen);
    EXPECT_TRUE(days[0].night[1].exists);
    EXPECT_FALSE(days[0].night[1].seen);
    EXPECT_FALSE(days[0].date[0].exists) << "no date on a weekday";
    EXPECT_EQ(Labels(album->ChartRows()), (std::vector<std::string>{"DAY 1", "—", "●", "—", "○"}));
}

// A second sight of a scene on another day adds that day; the first stays.
TEST(AlbumChart, TheRecordKeepsEveryDayASceneWasSeenOn) {
    ComfortGame g;
    g.Run("wait 0.2");
    SceneRecord::MarkSeen("date_sera_cafe", 6);
    SceneRecord::MarkSeen("date_sera_cafe", 13);
    SceneRecord::MarkSeen("date_sera_cafe", 6);
    EXPECT_EQ(SceneRecord::DaysSeen("date_sera_cafe"), (1u << 6) | (1u << 13));
    EXPECT_TRUE(SceneRecord::SeenOn("date_sera_cafe", 13));
    EXPECT_FALSE(SceneRecord::SeenOn("date_sera_cafe", 20));
    EXPECT_EQ(SceneRecord::DaysSeen("date_choa_cafe"), 0u);
}

TEST(AlbumEndings, ASeenEndingShowsByNameAndTheSharesAreCounted) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    folder.Write("prefs.json", R"({"ending_seen_ending_normal":1,"cg_unlocked_cg_rain":1})");
    ComfortGame g(prefs);
    g.Run("wait 0.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범");
    AlbumPanel* album = AlbumPanel::Instance();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->PictureCompletion(), "그림 1/1 · 100%");
    EXPECT_EQ(album->EndingCompletion(), "엔딩 1/2 · 50%");
    g.Run("press 엔딩");
    EXPECT_EQ(album->Showing(), AlbumPanel::Page::Endings);
    const auto rows = Labels(album->EndingList());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "★  NORMAL END · 좋은 동료");
    EXPECT_EQ(rows[1].rfind("☆  ", 0), 0u);
    EXPECT_EQ(rows[1].find("ending_"), std::string::npos);
    g.Run("press 그림\npress 1");
    EXPECT_EQ(album->Viewing(), "cg_rain");
}

// The completion line stands in line with the grid's left edge, and each tile's number keeps to its foot,
// clear of the face in the picture's upper part.
TEST(AlbumPictures, TheHeadingLinesUpWithTheGridAndTheNumbersKeepToTheTilesFoot) {
    ComfortGame g(ComfortOptions(std::nullopt, "comfort"));
    g.Run("wait 0.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범");
    AlbumPanel* album = AlbumPanel::Instance();
    ASSERT_NE(album, nullptr);
    std::vector<Text*> texts;
    album->root->GetComponentsInChildren(texts);
    const Text* heading = nullptr;
    for (const Text* t : texts)
        if (t->GetText() == album->PictureCompletion()) heading = t;
    ASSERT_NE(heading, nullptr);
    int tiles = 0;
    float gridLeft = 1e9f;
    for (const Text* t : texts) {
        const GameObject* number = t->Object().Parent();
        if (!number || number->Name() != "Number" || !number->Parent()) continue;
        const Rectangle r = number->Parent()->Rect().WorldRect(), badge = number->Rect().WorldRect();
        ++tiles;
        gridLeft = std::min(gridLeft, r.x);
        EXPECT_GE(r.height, r.width) << "a tile as tall as a portrait's cut";
        EXPECT_LE(badge.y + badge.height, r.y + r.height * 0.3f) << "the number keeps to the tile's foot";
        EXPECT_LE(badge.width, r.width * 0.4f);
    }
    ASSERT_GT(tiles, 0);
    EXPECT_NEAR(heading->Rect().WorldRect().x, gridLeft, 1.0f);
}

// The whole picture is one button, "닫기" to a screen reader and the state line, and a small tag says so
// on screen: below the notch's strip and above where the pictures draw their moment.
TEST(AlbumPictures, TheWholePictureIsAButtonNamedCloseWithATagSayingATapGoesBack) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    folder.Write("prefs.json", R"({"cg_unlocked_cg_rain":1})");
    ComfortGame g(prefs);
    g.Run("wait 0.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범\npress 1");
    AlbumPanel* album = AlbumPanel::Instance();
    ASSERT_NE(album, nullptr);
    ASSERT_EQ(album->Viewing(), "cg_rain");
    const std::string buttons = g.State().Json("/buttons");
    EXPECT_EQ(buttons, R"([{"label":"닫기","x":0,"y":0,"w":1080,"h":1920,"enabled":true}])");
    std::vector<Text*> all, texts;
    album->root->GetComponentsInChildren(all);
    for (Text* t : all)
        if (const GameObject* tag = t->Object().Parent(); tag && tag->Name() == "CloseHint")
            texts.push_back(t);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetText(), "닫기");
    EXPECT_NE(texts[1]->GetText().find("누르면"), std::string::npos);
    for (const Text* t : texts) {
        const Rectangle r = t->Rect().WorldRect();
        EXPECT_GE(1920 - (r.y + r.height), 1920 * 0.04f) << "below the notch's strip";
        EXPECT_LE(1920 - r.y, 260.0f) << "above the picture's moment";
    }
    g.Run("press 닫기");
    EXPECT_EQ(album->Viewing(), "");
    EXPECT_EQ(g.State().Text("/panel"), "album");
}

}  // namespace
}  // namespace Cubiclove
