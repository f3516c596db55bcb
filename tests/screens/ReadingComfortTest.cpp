// The reading comforts played through: skip over read lines, settings and the read record kept over a
// restart, the history, auto-forward, the quick slot, the ending card, the album, the held look.
#include <gtest/gtest.h>

#include <string>

#include "platform/Platform.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "screens/AlbumPanel.hpp"
#include "screens/DayCard.hpp"
#include "screens/EndingCard.hpp"
#include "screens/HistoryPanel.hpp"
#include "screens/NoticeBanner.hpp"
#include "story/DialogueManager.hpp"
#include "support/ComfortGame.hpp"

namespace Cubiclove {
namespace {

// From the first line to the last line before "처음 보는 대사": the choice, a night's sleep, the picture.
constexpr const char* ToThePicture =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
    "option 잠든다\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";

TEST(Skip, StopsAtTheFirstUnreadLineOfASecondPlaythrough) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run(ToThePicture);
        EXPECT_EQ(first.State().Text("/node"), "d2_cg_end");
    }
    ComfortGame second(prefs);
    // A save exists, so the title shows; a new game reads the same lines again.
    second.Run("wait 0.5\noption 처음부터\nwait 0.2");
    EXPECT_TRUE(second.State().Bool("/read"));
    second.Run("press 스킵\nwait 1");
    auto s = second.State();
    EXPECT_EQ(s.Text("/node"), "d1_pick") << "skip stops at a choice";
    EXPECT_FALSE(s.Bool("/skip"));
    second.Run("choose 1\npress 스킵\nwait 1");
    s = second.State();
    EXPECT_EQ(s.Text("/menu/title"), "집에 돌아왔다. (DAY 1)") << "skip stops at a menu";
    second.Run("option 잠든다\nwait 0.1\npress 스킵\nwait 2");
    s = second.State();
    EXPECT_EQ(s.Text("/node"), "d2_new");
    EXPECT_FALSE(s.Bool("/skip"));
    EXPECT_FALSE(s.Bool("/read"));
}

TEST(Skip, TheSettingSkipsUnreadLinesToo) {
    ComfortGame g;
    g.Run("wait 0.2\npress 설정\npress 읽지 않은 대사도 스킵\npress 닫기\npress 스킵\nwait 1");
    const auto s = g.State();
    EXPECT_TRUE(s.Bool("/settings/skipUnread"));
    EXPECT_EQ(s.Text("/node"), "d1_pick");
}

// 다음 선택지 runs from the first line of a day through lines never read to the next choice or menu, and
// stops there; a second press at a choice does nothing until the choice is made.
TEST(Skip, ToTheNextChoiceRunsThroughUnreadLinesFromTheFirstLineOfADay) {
    ComfortGame g;
    g.Run("wait 0.2");
    ASSERT_EQ(g.State().Text("/node"), "d1_start");
    ASSERT_FALSE(g.State().Bool("/read"));
    g.Run("press 다음 선택지\nwait 1");
    auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d1_pick");
    EXPECT_NE(s.Json("/choices"), "[]");
    EXPECT_FALSE(s.Bool("/skip")) << "it stops at the choice";
    g.Run("choose 1\npress 다음 선택지\nwait 1");
    s = g.State();
    EXPECT_EQ(s.Text("/menu/title"), "집에 돌아왔다. (DAY 1)") << "it stops at a menu";
    // The next day, from its first line.
    g.Run("option 잠든다\nwait 0.1");
    const std::string firstOfDay = g.State().Text("/node");
    g.Run("press 다음 선택지\nwait 3");
    s = g.State();
    EXPECT_NE(s.Text("/node"), firstOfDay);
    EXPECT_TRUE(s.Json("/choices") != "[]" || !s.IsNull("/menu") || s.Bool("/finished"))
        << "it ran on to a choice, a menu or the end: " << s.Text("/node");
    EXPECT_FALSE(s.Bool("/skip"));
    EXPECT_FALSE(s.Bool("/settings/skipUnread")) << "the setting for plain skip is left alone";
}

// Over the shipped story, 다음 선택지 pressed on the first line of a day stops where tapping on would
// first meet a choice or a menu, the lines before it read or not; plain skip stops at the first unread.
TEST(Skip, ToTheNextChoiceStopsWhereTappingOnFirstMeetsOneFromTheFirstLineOfADay) {
    const auto stop = [](PlayThrough::State s) {
        return s.Json("/choices") != "[]" || !s.IsNull("/menu") || s.Bool("/finished");
    };
    const auto where = [](PlayThrough::State s) {
        return s.Text("/node") + " / " + (s.IsNull("/menu") ? s.Json("/choices") : s.Text("/menu/title"));
    };
    HeadlessOptions options = ComfortOptions();
    options.assets = CUBICLOVE_ASSETS_DIR;
    // The first day from its first line, and the second day from its first line after the first night.
    const auto toSecondDay = [](ComfortGame& g) {
        for (int i = 0; i < 40 && g.State().IsNull("/menu"); ++i)
            g.Run(g.State().Json("/choices") != "[]" ? "choose 1\nwait 0.2" : "press 다음 선택지\nwait 3");
        ASSERT_TRUE(g.State().Text("/menu/title").starts_with("집에 돌아왔다"));
        g.Run("option 잠든다\nwait 0.2");
    };
    for (const bool secondDay : {false, true}) {
        SCOPED_TRACE(secondDay ? "DAY 2" : "DAY 1");
        // Tapping on, reading every line, to the first choice or menu.
        std::string expected;
        {
            ComfortGame g(options);
            g.Run("wait 0.2");
            if (secondDay) toSecondDay(g);
            ASSERT_EQ(g.State().Text("/dayLabel"), secondDay ? "DAY 2" : "DAY 1");
            const std::string first = g.State().Text("/node");
            for (int i = 0; i < 200 && !stop(g.State()); ++i) g.Run("key Space\nwait 0.05");
            expected = where(g.State());
            EXPECT_FALSE(expected.starts_with(first + " "))
                << "lines lie between the day's start and " << expected;
        }
        // The same in a second run, where the day's first lines were read and the rest were not.
        TempFolder folder;
        const auto prefs = folder / "prefs.json";
        {
            HeadlessOptions first = options;
            first.prefs = prefs;
            ComfortGame g(first);
            g.Run("wait 0.2");
            if (secondDay) toSecondDay(g);
            g.Run("key Space\nwait 0.05\nkey Space\nwait 0.05\nkey Space\nwait 0.05");
        }
        HeadlessOptions second = options;
        second.prefs = prefs;
        ComfortGame g(second);
        g.Run("wait 0.5\noption 처음부터\nwait 0.2");
        if (secondDay) toSecondDay(g);
        ASSERT_TRUE(g.State().Bool("/read")) << "the day's first line was read";
        g.Run("press 다음 선택지\nwait 4");
        const auto s = g.State();
        EXPECT_EQ(where(s), expected);
        EXPECT_FALSE(s.Bool("/skip"));
    }
}

TEST(Settings, SurviveARestartAndApplyAtOnce) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame g(prefs);
        g.Run(
            "wait 1\npress 설정\nslide 글자 속도 1\nslide 자동 진행 간격 0\nslide 배경음 0.25\nslide 효과음 "
            "0.5\n"
            "press 읽지 않은 대사도 스킵\nslide 대화창 투명도 0\npress 움직임 줄이기\n");
        const auto s = g.State();
        EXPECT_EQ(s.Text("/panel"), "settings");
        EXPECT_EQ(s.Json("/settings"),
                  R"({"textSpeed":60,"autoDelay":0.3,"bgmVolume":0.25,"seVolume":0.5,)"
                  R"("skipUnread":true,"textSize":0,"boxOpacity":1,"reducedMotion":true,)"
                  R"("voice":false})");
        EXPECT_FLOAT_EQ(DialogueManager::Instance()->typeSpeed, 1.0f / 60.0f);
        g.Run("press 닫기");
        EXPECT_TRUE(g.State().IsNull("/panel"));
    }
    ComfortGame again(prefs);
    again.Run("wait 0.5");
    const auto s = again.State();
    EXPECT_EQ(s.Json("/settings"), R"({"textSpeed":60,"autoDelay":0.3,"bgmVolume":0.25,"seVolume":0.5,)"
                                   R"("skipUnread":true,"textSize":0,"boxOpacity":1,"reducedMotion":true,)"
                                   R"("voice":false})");
    // The first line was read in the first game.
    again.Run("option 처음부터\nwait 0.1");
    EXPECT_TRUE(again.State().Bool("/read"));
}

TEST(Settings, UnreadableStoredValuesAreReportedAndDefaultsUsed) {
    TempFolder folder;
    const auto prefs =
        folder.Write("prefs.json", R"({"player_settings":"{not json","read_lines_story.json":"[1,2"})");
    ComfortGame g(prefs);
    g.Run("wait 1");
    const auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "d1_start");
    EXPECT_EQ(s.Json("/settings"),
              R"({"textSpeed":33.333336,"autoDelay":1.5,"bgmVolume":0.7,"seVolume":0.9,)"
              R"("skipUnread":false,"textSize":0,"boxOpacity":0.96,"reducedMotion":false,)"
              R"("voice":false})");
    EXPECT_FALSE(s.Bool("/read"));
    EXPECT_TRUE(g.log.Has(LogLevel::Warning, "[설정] 저장된 설정을 읽을 수 없어 기본값으로 시작"));
    EXPECT_TRUE(
        g.log.Has(LogLevel::Warning, "[읽음] 읽은 대사 기록을 읽을 수 없어 비운 채 시작: story.json"));
}

// The text speed's slider ends where a line is still seen to type; a faster speed kept by an earlier
// version is read as that end, and a speed that never was one falls back to the default.
TEST(Settings, TheTextSpeedEndsWhereTheLineStillTypes) {
    const struct {
        const char* stored;
        const char* speed;
        bool warned;
    } cases[] = {
        {"100", "60", false}, {"75", "60", false}, {"500", "33.333336", true}, {"5", "33.333336", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TempFolder folder;
        const auto prefs = folder.Write(
            "prefs.json", std::string(R"({"player_settings":"{\"textSpeed\":)") + c.stored + R"(}"})");
        ComfortGame g(prefs);
        g.Run("wait 0.2");
        EXPECT_EQ(g.State().Json("/settings/textSpeed"), c.speed);
        EXPECT_EQ(g.log.Count("[설정] 글자 속도 값이 잘못되어 기본값으로 되돌림") > 0, c.warned);
    }
    ComfortGame g;
    g.Run("wait 1\npress 설정\nslide 글자 속도 1\npress 닫기\nkey Space");
    // "첫 출근이다." at the slider's end: more than one frame, one character a frame.
    EXPECT_TRUE(g.State().Bool("/typing"));
    g.Run("frames 3");
    const auto s = g.State();
    EXPECT_TRUE(s.Bool("/typing"));
    EXPECT_EQ(s.Text("/text"), "좋은 아");
}

TEST(History, ListsLinesAndPicksOpensOnTheWheelAndStartsAnewOnALoad) {
    ComfortGame g;
    g.Run("wait 1\npress 퀵저장\nkey Space\nwait 1\nkey Space\nchoose 2\nwait 1\nwheel 1");
    auto s = g.State();
    EXPECT_EQ(s.Text("/panel"), "history");
    EXPECT_EQ(s.Json("/history"),
              R"([{"name":"","text":"첫 출근이다."},{"name":"세라","text":"좋은 아침이에요, 선배."},)"
              R"({"name":"▶","text":"못 본 척한다"},{"name":"세라","text":"세라가 웃었다."}])");
    // While the history is open, taps and keys do not reach the story.
    const std::string node = s.Text("/node");
    g.Run("tap\nkey Space\nwait 0.5");
    EXPECT_EQ(g.State().Text("/node"), node);
    g.Run("press 닫기\npress 퀵로드\nwait 1");
    s = g.State();
    EXPECT_EQ(s.Text("/node"), "d1_start");
    EXPECT_EQ(s.Json("/history"), R"([{"name":"","text":"첫 출근이다."}])");
}

TEST(History, KeepsTheLast200AndScrollsByWheelKeysAndDrag) {
    TempFolder folder;
    std::string story = R"({"startNode":"a","nodeList":[)";
    story += R"({"key":"a","speaker":"세라","text":"한 줄","next":"b"},)";
    story +=
        R"({"key":"b","text":"두 줄, 조금 더 길게 써 본 줄이다. 한 줄에 다 들어가지 않을지도 모른다.","next":"a"}]})";
    folder.Write("Resources/Dialogue/story.json", story);
    HeadlessOptions options = ComfortOptions();
    options.assets = folder / "";
    ComfortGame g(options);
    std::string taps;
    for (int i = 0; i < 260; ++i) taps += "key Space\nkey Space\n";
    g.Run(taps);
    g.Run("press 기록");
    HistoryPanel* history = HistoryPanel::Instance();
    ASSERT_EQ(history->Entries().size(), HistoryPanel::MaxEntries);
    EXPECT_EQ(history->Entries().back().serial, 260u);
    // Opened at the newest entry.
    const float bottom = history->MaxScroll();
    ASSERT_GT(bottom, 0.0f);
    EXPECT_FLOAT_EQ(history->ScrollOffset(), bottom);
    g.Run("wheel 2");
    EXPECT_FLOAT_EQ(history->ScrollOffset(), bottom - 2 * HistoryPanel::WheelStep);
    g.Run("key Down");
    EXPECT_FLOAT_EQ(history->ScrollOffset(), bottom - 2 * HistoryPanel::WheelStep + HistoryPanel::KeyStep);
    // A finger pulling the list down shows older lines.
    const float before = history->ScrollOffset();
    HeadlessInput& input = g.Input();
    input.AddTouch({0, TouchPhase::Began, {540, 800}});
    g.Frames(1);
    input.AddTouch({0, TouchPhase::Moved, {540, 700}});
    g.Frames(1);
    input.AddTouch({0, TouchPhase::Ended, {540, 700}});
    g.Frames(1);
    EXPECT_FLOAT_EQ(history->ScrollOffset(), before - 100);
    g.Run("key PageUp");
    EXPECT_LT(history->ScrollOffset(), before - 1000);
    g.Run("wheel 500");
    EXPECT_FLOAT_EQ(history->ScrollOffset(), 0.0f);
}

TEST(AutoForward, GoesOnAfterTheDelayAndRestsWhileAPanelIsOpen) {
    ComfortGame g;
    g.Run("wait 0.5\npress 자동");
    EXPECT_TRUE(g.State().Bool("/auto"));
    // "첫 출근이다." is 6 characters: 1.5 s and 0.18 s after it typed out.
    g.Run("wait 1.4");
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
    g.Run("wait 0.5");
    EXPECT_EQ(g.State().Text("/node"), "d1_02");
    g.Run("press 기록\nwait 5");
    EXPECT_EQ(g.State().Text("/node"), "d1_02");
    g.Run("press 닫기\nwait 3");
    EXPECT_EQ(g.State().Text("/node"), "d1_pick");
    g.Run("wait 5");
    EXPECT_EQ(g.State().Text("/node"), "d1_pick") << "auto-forward waits at a choice";
    EXPECT_TRUE(g.State().Bool("/auto"));
}

// Shows the store's writes failing, as a full or read-only device does.
class FailingStore : public MemoryPreferenceStore {
public:
    bool Flush() override { return !failing && MemoryPreferenceStore::Flush(); }
    bool failing = false;
};

TEST(QuickSlot, SaysOnScreenWhenThereIsNoneOrItCannotBeWritten) {
    ComfortGame g;
    FailingStore store;
    PlatformServices services = Services();
    services.prefs = &store;
    ServicesScope scope(services);
    g.Run("wait 1\npress 퀵로드");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장이 없습니다");
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
    g.Run("press 퀵저장");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장했습니다");
    g.Run("key Space\nwait 1\nkey Space\nwait 1");
    store.failing = true;
    g.Run("press 퀵저장");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "퀵저장하지 못했습니다 — 기기에 기록할 수 없습니다");
    EXPECT_TRUE(g.log.Has(LogLevel::Error, "[세이브] 퀵슬롯 저장 실패: 기기에 기록하지 못함"));
    store.failing = false;
    // The earlier quick save is the one that loads.
    g.Run("press 퀵로드\nwait 1");
    EXPECT_EQ(g.State().Text("/node"), "d1_start");
    EXPECT_TRUE(g.log.Has(LogLevel::Info, "[로드] 퀵슬롯 — DAY 1 / d1_start"));
    g.Run("wait 3");
    EXPECT_EQ(NoticeBanner::Instance()->Shown(), "");
}

TEST(EndingCard, AfterTheLastLineItNamesTheEndingAndLeadsToTheTitle) {
    ComfortGame g;
    g.Run(ToThePicture);
    g.Run("key Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1");
    auto s = g.State();
    EXPECT_EQ(s.Text("/node"), "ending_normal_fin");
    EXPECT_TRUE(s.IsNull("/panel"));
    g.Run("tap\nwait 0.5");
    s = g.State();
    EXPECT_EQ(s.Text("/panel"), "ending");
    EXPECT_EQ(s.Json("/buttons"), R"([{"label":"불러오기","x":128,"y":1078,"w":400,"h":132,"enabled":true},)"
                                  R"({"label":"타이틀로","x":552,"y":1078,"w":400,"h":132,"enabled":true}])");
    EXPECT_EQ(
        s.Json("/album/endings"),
        R"([{"key":"ending_normal","seen":true,"hint":""},{"key":"ending_good_sera","seen":false,"hint":""}])");
    g.Run("press 타이틀로\nwait 0.5");
    s = g.State();
    EXPECT_TRUE(s.IsNull("/panel"));
    EXPECT_EQ(s.Text("/menu/title"), "칸막이 사이");
}

TEST(EndingCard, TheCardsTextNamesTheEndingAndCountsThoseSeen) {
    ComfortGame g;
    g.Run(ToThePicture);
    g.Run("key Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\ntap\nwait 0.5");
    const GameObject* root = EndingCard::Instance()->root;
    ASSERT_TRUE(root && root->ActiveSelf());
    EXPECT_EQ(EndingCard::Instance()->nameText->GetText(), "NORMAL END · 좋은 동료");
    EXPECT_EQ(EndingCard::Instance()->countText->GetText(), "엔딩 1 / 2");
}

// An ending is over: the card leads on to a save or to the title, where a new run begins; its load
// menu's way back brings the card back, and a load plays on from the save.
TEST(EndingCard, ItsLoadMenuLeadsBackToTheCardOrOnFromASave) {
    ComfortGame g;
    g.Run(ToThePicture);
    g.Run("key Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\ntap\nwait 0.5\npress 불러오기\nwait 0.2");
    auto s = g.State();
    EXPECT_TRUE(s.IsNull("/panel"));
    EXPECT_EQ(s.Text("/menu/title"), "불러올 슬롯을 고르세요");
    g.Run("option 돌아가기\nwait 0.2");
    s = g.State();
    EXPECT_EQ(s.Text("/panel"), "ending");
    EXPECT_TRUE(s.IsNull("/menu"));
    g.Run("press 불러오기\noption #1\nwait 1");
    s = g.State();
    EXPECT_TRUE(s.IsNull("/panel"));
    EXPECT_TRUE(s.IsNull("/menu"));
    EXPECT_EQ(s.Text("/dayLabel"), "DAY 2");
    EXPECT_FALSE(s.Bool("/finished"));
    // Nothing on the card leaves for the album: it stays on the title's own way.
    EXPECT_EQ(g.State().Json("/buttons").find("앨범"), std::string::npos);
}

// The shipped story gives a hint for every one of its endings, and the album lists it for each one not
// seen, in place of the ending's name.
TEST(Album, ShowsTheStorysHintForEveryEndingNotSeen) {
    HeadlessOptions options = ComfortOptions();
    options.assets = CUBICLOVE_ASSETS_DIR;
    ComfortGame g(options);
    g.Run("wait 0.5");
    const auto s = g.State();
    AlbumPanel* album = AlbumPanel::Instance();
    ASSERT_NE(album, nullptr);
    album->Open();
    std::vector<std::string> shown;
    std::vector<Text*> labels;
    album->EndingList()->GetComponentsInChildren(labels);
    for (const Text* t : labels) shown.push_back(t->GetText());
    const auto endings = album->Endings();
    ASSERT_GE(endings.size(), 5u);
    ASSERT_EQ(shown.size(), endings.size());
    for (std::size_t i = 0; i < endings.size(); ++i) {
        const std::string at = "/album/endings/" + std::to_string(i);
        EXPECT_FALSE(s.Bool(at + "/seen"));
        EXPECT_FALSE(s.Text(at + "/hint").empty()) << s.Text(at + "/key") << " has no hint";
        EXPECT_EQ(shown[i], "☆  " + s.Text(at + "/hint"));
        EXPECT_EQ(shown[i].find(s.Text(at + "/key")), std::string::npos);
    }
}

TEST(Album, OpensFromTheTitleShowsUnlockedPicturesWholeAndCountsEndings) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run(ToThePicture);
    }
    ComfortGame g(prefs);
    g.Run("wait 0.5");
    auto s = g.State();
    EXPECT_EQ(s.Text("/menu/title"), "칸막이 사이");
    EXPECT_EQ(s.Json("/album/cgs"), R"([{"key":"cg_rain","unlocked":true}])");
    g.Run("press 앨범");
    EXPECT_EQ(g.State().Text("/panel"), "album");
    g.Run("press 1");
    EXPECT_EQ(AlbumPanel::Instance()->Viewing(), "cg_rain");
    g.Run("tap");
    EXPECT_EQ(AlbumPanel::Instance()->Viewing(), "");
    g.Run("press 닫기");
    s = g.State();
    EXPECT_TRUE(s.IsNull("/panel"));
    EXPECT_EQ(s.Text("/menu/title"), "칸막이 사이");
    g.Run("press 설정");
    EXPECT_EQ(g.State().Text("/panel"), "settings");
}

// A load that brings a new day shows its card first: the line in the box waits until the card goes,
// and a tap while it waits shows the line whole and takes the card away.
TEST(DayCard, AfterALoadTheDaysLineWaitsForTheCard) {
    TempFolder folder;
    const auto prefs = folder / "prefs.json";
    {
        ComfortGame first(prefs);
        first.Run(
            "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey "
            "Space\nwait 1\noption 잠든다\nwait 3");
        ASSERT_EQ(first.State().Text("/node"), "d2_start");
    }
    for (const bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "left alone");
        ComfortGame g(prefs);
        const DayCard* card = g.game.Refs().dayCard;
        g.Run("wait 0.5\noption 이어하기\noption #1\nwait 0.5");
        auto s = g.State();
        ASSERT_EQ(s.Text("/node"), "d2_start");
        EXPECT_TRUE(card->Showing());
        EXPECT_EQ(s.Text("/text"), "");
        EXPECT_TRUE(s.Bool("/typing"));
        if (tapped) {
            g.Run("tap\nwait 0.3");
            s = g.State();
            EXPECT_EQ(s.Text("/text"), "둘째 날 아침.");
            EXPECT_FALSE(s.Bool("/typing"));
            EXPECT_FALSE(card->Showing());
            EXPECT_EQ(s.Text("/node"), "d2_start");
            continue;
        }
        g.Run("wait 1");
        EXPECT_EQ(g.State().Text("/text"), "") << "still the card's moment";
        g.Run("wait 1.5");
        s = g.State();
        EXPECT_EQ(s.Text("/text"), "둘째 날 아침.");
        EXPECT_FALSE(card->Showing());
    }
}

// Plays to the event picture of the small story, its first line typed out.
constexpr const char* ToTheRain =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
    "option 잠든다\nwait 1\nkey Space\nwait 1";

// Holds a press at the point for the frames given, a touch or the mouse, and lets it go in the frame after.
void Press(ComfortGame& g, bool touch, int frames, bool letGo = true) {
    HeadlessInput& input = g.Input();
    const Vector2 at{540, 1200};
    for (int i = 0; i < frames; ++i) {
        if (touch)
            input.AddTouch({0, i == 0 ? TouchPhase::Began : TouchPhase::Stationary, at});
        else if (i == 0)
            input.MouseDown(at);
        g.Frames(1);
    }
    if (!letGo) return;
    if (touch)
        input.AddTouch({0, TouchPhase::Ended, at});
    else
        input.MouseUp(at);
    g.Frames(2);
}

TEST(PictureHold, AHeldPressOnAPictureHidesTheBoxUntilItLetsGoAndNeverMovesTheStory) {
    for (const bool touch : {true, false}) {
        SCOPED_TRACE(touch ? "touch" : "mouse");
        ComfortGame g;
        g.Run(ToTheRain);
        ASSERT_EQ(g.State().Text("/cg"), "cg_rain");
        ASSERT_EQ(g.State().Text("/node"), "d2_cg");
        GameObject* box = g.game.Refs().dialogueBox;
        // A third of a second is no look yet, and the story has not moved while the press lasts.
        Press(g, touch, 20, false);
        EXPECT_EQ(g.State().Text("/node"), "d2_cg");
        EXPECT_TRUE(box->ActiveSelf());
        Press(g, touch, 20, false);
        EXPECT_FALSE(box->ActiveSelf());
        EXPECT_TRUE(g.State().Json("/buttons").find("뒤로") == std::string::npos);
        HeadlessInput& input = g.Input();
        if (touch)
            input.AddTouch({0, TouchPhase::Ended, {540, 1200}});
        else
            input.MouseUp({540, 1200});
        g.Frames(2);
        EXPECT_TRUE(box->ActiveSelf());
        EXPECT_NE(g.State().Json("/buttons").find("뒤로"), std::string::npos);
        // The look let go of the picture; the story is still at its line.
        EXPECT_EQ(g.State().Text("/node"), "d2_cg");
        // A short press on the picture is a tap: it goes on when it lets go.
        Press(g, touch, 6);
        EXPECT_EQ(g.State().Text("/node"), "d2_cg_2");
    }
}

// The script's words for the comforts, as a shell sees them: refusals, and the members after cg in order.
TEST(ComfortScript, RefusesWhatIsNotOnScreenAndPrintsTheMembersInOrder) {
    const auto play = PlayThrough::PlayScript("comfort",
                                              "wait 1\nkey Escape\npress 퀵저장\nslide 배경음 0.5\n"
                                              "option 돌아가기\npress 없는 단추\nwheel -2\nstate\n");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.Count("! no such button"), 2);
    EXPECT_TRUE(play.Has("! no such slider"));
    const std::string line = play.StateAt(0).Line();
    std::size_t at = line.find("\"cg\":");
    ASSERT_NE(at, std::string::npos);
    for (const char* member : {"buttons", "panel", "history", "auto", "skip", "read", "settings", "album"}) {
        const std::size_t next = line.find("\"" + std::string(member) + "\":", at);
        EXPECT_NE(next, std::string::npos) << member << " missing or out of order";
        at = next;
    }
    EXPECT_TRUE(play.StateAt(0).IsNull("/panel")) << "the wheel turned down opens nothing";
}

}  // namespace
}  // namespace Cubiclove
