// Played through the real scene: a weekend date with 세라, the evening at home, and the next morning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TempFolder.hpp"
#include "support/PlayThrough.hpp"

namespace Cubiclove {
namespace {

using PlayThrough::LogInOrder;
using PlayThrough::PlayScript;

// DAY 6 opens on a weekend: its second node carries the date hook, its evening the night hook.
constexpr const char* Weekend = "weekend";

// Plays one whole day in a single run and takes nine snapshots on the way, which are checked after
// the run has ended. The day crosses each hand-over between story and menus: date hook to heroine
// menu, place menu to date scene, scene back to story, night menu to call and back, sleep to the
// next morning.
TEST(WeekendPlay, DateWithSeraThenANightCallThenSleepIntoTheNextDay) {
    // The number beside each state command is the index that StateAt takes below, counted from 0
    // in script order. A state command put in the middle shifts the later ones, so their StateAt
    // calls must shift with it.
    const auto play = PlayScript(Weekend,
                                 "wait 1\n"
                                 "tap\n"
                                 "state\n"  // 0: the heroine menu
                                 "option 세라와(과) 만난다\n"
                                 "state\n"  // 1: the place menu
                                 "option 카페  (₩20,000)\n"
                                 "wait 1\n"
                                 "state\n"  // 2: the date scene
                                 "tap\n"
                                 "wait 1\n"
                                 "state\n"  // 3: back in the story
                                 "tap\n"
                                 "state\n"  // 4: the night menu
                                 "option 세라에게 연락한다\n"
                                 "wait 1\n"
                                 "state\n"  // 5: the night scene
                                 "tap\n"
                                 "state\n"  // 6: the night menu again
                                 "option 잠든다\n"
                                 "wait 1\n"
                                 "state\n"  // 7: the next morning
                                 "tap\n"
                                 "wait 1\n"
                                 "state\n");  // 8: a date hook on a weekday
    // ASSERT leaves the test here if the run failed, as the snapshots read below may then not have
    // been taken.
    ASSERT_EQ(play.status, 0);

    const auto heroines = play.StateAt(0);
    EXPECT_EQ(heroines.Text("/node"), "d6_date");
    EXPECT_EQ(heroines.Text("/menu/title"), "주말이다. 누구를 만날까?");
    // The menu is compared as one JSON text, so the order of the heroines, the place of the
    // resting option and the enabled flags are all fixed by this check.
    EXPECT_EQ(
        heroines.Json("/menu/options"),
        R"j([{"label":"세라와(과) 만난다","enabled":true},{"label":"초아와(과) 만난다","enabled":true},)j"
        R"j({"label":"혼자 쉰다","enabled":true}])j");
    // The hook took over: the hook node's own line was never typed.
    EXPECT_EQ(heroines.Text("/text"), "토요일 아침이다.");

    const auto places = play.StateAt(1);
    EXPECT_EQ(places.Text("/menu/title"), "세라와(과) 어디로 갈까?");
    EXPECT_EQ(places.Json("/menu/options/0"), R"j({"label":"카페  (₩20,000)","enabled":true})j");
    // The trip is closed by affinity alone: 세라 stands at 0 of the 80 needed, while the purse of
    // ₩300,000 would just cover the price, and the label names only the affinity.
    EXPECT_EQ(places.Json("/menu/options/5"),
              R"j({"label":"여행  (₩300,000)  [호감도 80 필요]","enabled":false})j");
    EXPECT_EQ(places.Json("/menu/options/6"), R"j({"label":"역시 그만둔다","enabled":true})j");

    // Picking the place moves affinity and jealousy first and then logs the date line that sums it
    // up. The call later adds to the same values: 세라 5 + 3 = 8, 초아 15 + 5 = 20. The last two lines
    // are the save on waking, which the script never asks for, and the date hook turning DAY 7
    // down.
    EXPECT_TRUE(LogInOrder(
        play, {"I [세이브] 슬롯 0 저장 — DAY 6 / d6_morning", "I [호감도] 세라 +5 → 5 (동료)",
               "I [질투] 초아 +15 → 15/100", "I [데이트] DAY 6 세라 / 카페 → 호감도 +5, -20,000원",
               "I [호감도] 세라 +3 → 8 (동료)", "I [질투] 초아 +5 → 20/100",
               "I [세이브] 슬롯 0 저장 — DAY 7 / d7_morning", "I [데이트] DAY 7는 주말이 아니라 건너뜀"}));

    // The date is settled when the place is picked, not when the scene ends: money, affinity,
    // jealousy and the date record have already changed while the scene's line is on screen.
    const auto scene = play.StateAt(2);
    EXPECT_EQ(scene.Text("/node"), "date_sera_cafe");
    EXPECT_EQ(scene.Text("/text"), "라떼가 맛있네요.");
    EXPECT_EQ(scene.Text("/name"), "세라");
    EXPECT_TRUE(scene.IsNull("/menu"));
    // 300,000 less the 20,000 of the café.
    EXPECT_EQ(scene.Int("/money"), 280000);
    EXPECT_EQ(scene.Text("/hud/money"), "₩ 280,000");
    EXPECT_EQ(scene.Int("/heroines/0/affinity"), 5);
    EXPECT_EQ(scene.Int("/heroines/1/jealousy"), 15);
    // The record holds the place's id, cafe, and not the label 카페 that the menu shows.
    EXPECT_EQ(scene.Json("/dates"), R"j([{"day":6,"heroine":"세라","location":"cafe"}])j");

    // The scene's last node ends the date; the story goes on at the node after the date hook.
    const auto back = play.StateAt(3);
    EXPECT_EQ(back.Text("/node"), "d6_evening");
    EXPECT_EQ(back.Text("/text"), "저녁이 되었다.");
    // The line has to be fully typed by now, since the script's single tap after this snapshot
    // must move on to the night node.
    EXPECT_FALSE(back.Bool("/typing"));

    const auto night = play.StateAt(4);
    EXPECT_EQ(night.Text("/node"), "d6_night");
    EXPECT_EQ(night.Text("/menu/title"), "집에 돌아왔다. (DAY 6)");
    EXPECT_EQ(
        night.Json("/menu/options"),
        R"j([{"label":"세라에게 연락한다","enabled":true},{"label":"초아에게 연락한다","enabled":true},)j"
        R"j({"label":"주문한다 (상점)","enabled":true},{"label":"선물을 건넨다","enabled":true},)j"
        R"j({"label":"잠든다","enabled":true}])j");
    // A contactedOnDay of -1 means no call so far. The morning to wake up in is already held here
    // when the menu opens, so it can outlast a call scene that runs through nodes of its own.
    EXPECT_EQ(night.Json("/night"),
              R"j({"contactedOnDay":-1,"currentNightDay":6,"sleepTarget":"d7_morning"})j");

    // 세라 has a scene for this very night, its key ending in d6. The message scene that a call can
    // lead to instead is covered by NightCallPlay below.
    const auto call = play.StateAt(5);
    EXPECT_EQ(call.Text("/node"), "night_sera_d6");
    EXPECT_EQ(call.Text("/text"), "선배, 아직 안 자요?");
    EXPECT_TRUE(call.IsNull("/menu"));

    // The scene's end reopens the menu on the same night: one call a night, the morning target kept.
    const auto again = play.StateAt(6);
    EXPECT_EQ(again.Text("/menu/title"), "집에 돌아왔다. (DAY 6)");
    EXPECT_EQ(again.Json("/menu/options/0"),
              R"j({"label":"세라에게 연락한다  [오늘은 이미 했다]","enabled":false})j");
    EXPECT_EQ(again.Json("/menu/options/1"),
              R"j({"label":"초아에게 연락한다  [오늘은 이미 했다]","enabled":false})j");
    // contactedOnDay now equals currentNightDay, 6 and 6, and in this state both call options are
    // greyed.
    EXPECT_EQ(again.Json("/night"),
              R"j({"contactedOnDay":6,"currentNightDay":6,"sleepTarget":"d7_morning"})j");

    const auto morning = play.StateAt(7);
    EXPECT_EQ(morning.Text("/node"), "d7_morning");
    EXPECT_EQ(morning.Int("/day"), 7);
    EXPECT_EQ(morning.Text("/dayLabel"), "DAY 7");
    EXPECT_EQ(morning.Text("/hud/day"), "DAY 7");
    EXPECT_EQ(morning.Text("/text"), "일요일 아침이다.");
    EXPECT_TRUE(morning.IsNull("/menu"));
    // Sleeping uses the target up: it is empty again once the morning has begun.
    EXPECT_EQ(morning.Text("/night/sleepTarget"), "");
    // 5 from the date and 3 from the call. Neither the call nor sleeping costs money, so the purse
    // below stays as the café left it.
    EXPECT_EQ(morning.Int("/heroines/0/affinity"), 8);
    EXPECT_EQ(morning.Int("/money"), 280000);

    // Not a weekend: the date hook lets its node play.
    const auto weekday = play.StateAt(8);
    // The morning line of DAY 7 speaks of a Sunday, yet the date hook does not count the day as a
    // weekend, so d7_date shows its own line and no menu opens.
    EXPECT_EQ(weekday.Text("/node"), "d7_date");
    EXPECT_EQ(weekday.Text("/text"), "오늘은 그냥 쉰다.");
    EXPECT_TRUE(weekday.IsNull("/menu"));

    // A single save for the morning of DAY 6 shows that coming back from the date and from the
    // call did not enter that node again.
    EXPECT_EQ(play.Count("I [세이브] 슬롯 0 저장 — DAY 6 / d6_morning"), 1);
    // This sentence, which says of itself that it is not seen, must be missing from all nine
    // snapshots. What is on screen between them is not checked.
    for (const auto& state : play.States()) EXPECT_NE(state.Text("/text"), "이 줄은 보이지 않는다.");
}

// Backs out of the place menu once and then goes on a date after all. The node to return to must
// survive two rounds through the menus, so that the scene's end still finds d6_evening.
TEST(WeekendPlay, ChangingTheMindKeepsTheWayBackToTheStory) {
    const auto play = PlayScript(Weekend,
                                 "wait 1\n"
                                 "tap\n"
                                 "option 세라와(과) 만난다\n"
                                 "option 역시 그만둔다\n"
                                 "state\n"
                                 "option 세라와(과) 만난다\n"
                                 "option 한강  (₩15,000)\n"
                                 "wait 1\n"
                                 "tap\n"
                                 "wait 1\n"
                                 "state\n");
    ASSERT_EQ(play.status, 0);
    // Giving up on the place goes one step back, to the choice of heroine, and not out of the hook
    // into the story.
    EXPECT_EQ(play.StateAt(0).Text("/menu/title"), "주말이다. 누구를 만날까?");
    EXPECT_TRUE(LogInOrder(
        play, {"I [호감도] 세라 +6 → 6 (동료)", "I [데이트] DAY 6 세라 / 한강 → 호감도 +6, -15,000원"}));
    const auto back = play.StateAt(1);
    EXPECT_EQ(back.Text("/node"), "d6_evening");
    // 300,000 - 15,000: the abandoned round took no money, and the record below holds just the one
    // date.
    EXPECT_EQ(back.Int("/money"), 285000);
    EXPECT_EQ(back.Json("/dates"), R"j([{"day":6,"heroine":"세라","location":"hangang"}])j");
}

// A save made inside the date scene keeps the way back to the story; one made inside the night call
// keeps the call spent and the next morning as the place to wake up.
TEST(WeekendPlay, SavesMadeInsideTheDateAndTheCallFindTheirWayBack) {
    TempFolder folder;
    // The three runs share this file: the first writes its slots into it, and the two after it
    // load from them.
    const auto prefs = folder / "prefs.json";
    // One run makes both saves. It stops for slot 2 in the middle of the date, plays on through
    // the evening, and stops for slot 3 right after the call is chosen.
    const auto saving = PlayScript(Weekend,
                                   "wait 1\n"
                                   "tap\n"
                                   "option 세라와(과) 만난다\n"
                                   "option 카페  (₩20,000)\n"
                                   "key Escape\n"
                                   "option 저장\n"
                                   "option 슬롯 2 — 비어 있음\n"
                                   "wait 1\n"
                                   "tap\n"
                                   "tap\n"
                                   "wait 1\n"
                                   "tap\n"
                                   "option 세라에게 연락한다\n"
                                   "key Escape\n"
                                   "option 저장\n"
                                   "option 슬롯 3 — 비어 있음\n",
                                   prefs);
    ASSERT_EQ(saving.status, 0);
    // The saved position is the scene's node, not the hook node that led to it, so a load resumes
    // inside the scene and needs the way back from the save as well.
    EXPECT_TRUE(LogInOrder(saving, {"I [세이브] 슬롯 2 저장 — DAY 6 / date_sera_cafe",
                                    "I [세이브] 슬롯 3 저장 — DAY 6 / night_sera_d6"}));

    // The slot label includes the time of saving, so picking it by its full text works only while
    // the saving run writes that same time.
    const auto date = PlayScript(Weekend,
                                 "option 이어하기\n"
                                 "option 슬롯 2 — DAY 6  (03/07 14:05)\n"
                                 "wait 3\n"
                                 "tap\n"
                                 "wait 1\n"
                                 "state\n",
                                 prefs);
    EXPECT_TRUE(date.Has("I [로드] 슬롯 2 — DAY 6 / date_sera_cafe"));
    const auto afterDate = date.StateAt(0);
    EXPECT_EQ(afterDate.Text("/node"), "d6_evening");
    // Finishing a loaded scene must not settle the date again: a second charge would leave
    // 260,000, and the record below would hold two entries.
    EXPECT_EQ(afterDate.Int("/money"), 280000);
    EXPECT_EQ(afterDate.Json("/dates"), R"j([{"day":6,"heroine":"세라","location":"cafe"}])j");

    // The tap ends the loaded call and reopens the night menu. Sleeping from there shows that the
    // morning target came back with the save too.
    const auto call = PlayScript(Weekend,
                                 "option 이어하기\n"
                                 "option 슬롯 3 — DAY 6  (03/07 14:05)\n"
                                 "wait 3\n"
                                 "tap\n"
                                 "state\n"
                                 "option 잠든다\n"
                                 "state\n",
                                 prefs);
    EXPECT_TRUE(call.Has("I [로드] 슬롯 3 — DAY 6 / night_sera_d6"));
    const auto menu = call.StateAt(0);
    EXPECT_EQ(menu.Text("/menu/title"), "집에 돌아왔다. (DAY 6)");
    EXPECT_FALSE(menu.Bool("/menu/options/0/enabled"));
    // 5 from the date plus 3 from the call. A second payout of the call on loading would show as
    // 11.
    EXPECT_EQ(menu.Int("/heroines/0/affinity"), 8);
    EXPECT_TRUE(call.Has("I [세이브] 슬롯 0 저장 — DAY 7 / d7_morning"));
    EXPECT_EQ(call.StateAt(1).Text("/node"), "d7_morning");
}

// The shop and the gift menus opened from the night menu lead back to it, the night unchanged.
TEST(WeekendPlay, ShoppingAndGivingAtNightComeBackToTheNightMenu) {
    // Resting alone leads to the same evening without a café bill, so the shop starts from the
    // full 300,000. Buying and giving each stay in their own menu until 돌아가기 is chosen, which is
    // why the script needs it twice.
    const auto play = PlayScript(Weekend,
                                 "wait 1\n"
                                 "tap\n"
                                 "option 혼자 쉰다\n"
                                 "wait 1\n"
                                 "tap\n"
                                 "wait 1\n"
                                 "tap\n"
                                 "option 주문한다 (상점)\n"
                                 "option 인형 키링   ₩18,000  ♥초아 취향\n"
                                 "state\n"  // 0: the shop again
                                 "option 돌아가기\n"
                                 "state\n"  // 1: the night menu
                                 "option 선물을 건넨다\n"
                                 "option 인형 키링  (보유 1)\n"
                                 "option 초아  ♥ 취향 저격\n"
                                 "state\n"  // 2: the gift list, now empty
                                 "option 돌아가기\n"
                                 "state\n");  // 3: the night menu
    ASSERT_EQ(play.status, 0);
    const auto shop = play.StateAt(0);
    // 300,000 - 18,000 = 282,000: the title is built anew after the purchase.
    EXPECT_EQ(shop.Text("/menu/title"), "상점    소지금 ₩282,000");
    // The row now has the owned count between the price and the taste mark, so its label is no
    // longer the one the script picked it by.
    EXPECT_EQ(shop.Json("/menu/options/5"),
              R"j({"label":"인형 키링   ₩18,000  (보유 1)  ♥초아 취향","enabled":true})j");
    EXPECT_EQ(play.StateAt(1).Text("/menu/title"), "집에 돌아왔다. (DAY 6)");
    // Affinity is logged before the gift line. It goes from 0 to 9, so resting alone had left 초아's
    // affinity where it was.
    EXPECT_TRUE(
        LogInOrder(play, {"I [상점] 인형 키링 구매 (-18,000원) 잔액 282,000원",
                          "I [호감도] 초아 +9 → 9 (동료)", "I [선물] 초아에게 인형 키링 → +9 (취향 저격)"}));
    const auto gifts = play.StateAt(2);
    // With nothing left to give, the list shows a greyed row that points to the shop instead of an
    // empty menu.
    EXPECT_EQ(gifts.Json("/menu/options/0"),
              R"j({"label":"가진 선물이 없다  [상점에서 먼저 구입]","enabled":false})j");
    // Giving the last keyring leaves an entry with count 0 behind, so whether an item is owned
    // must be told from its count, not from the entry being there.
    EXPECT_EQ(gifts.Json("/items"), R"j([{"id":"keyring","count":0}])j");
    const auto night = play.StateAt(3);
    EXPECT_EQ(night.Text("/menu/title"), "집에 돌아왔다. (DAY 6)");
    EXPECT_TRUE(night.Bool("/menu/options/0/enabled"));
    // Still -1: neither buying nor giving counts as the night's call, so the call stays open, and
    // sleepTarget has come through both menus.
    EXPECT_EQ(night.Json("/night"),
              R"j({"contactedOnDay":-1,"currentNightDay":6,"sleepTarget":"d7_morning"})j");
    EXPECT_EQ(night.Int("/money"), 282000);
}

// One row of the table: the option to tap and what the night should look like afterwards. The
// distance and the jealousy are totals that include the effect of resting alone, not the call's
// own share.
struct NightCall {
    const char* option;
    // The lines that the call adds, in order. It must not be empty, because the test calls back()
    // on it.
    std::vector<std::string> log;
    const char* scene;
    const char* text;
    int seraDistance;
    int choaJealousy;
};

class NightCallPlay : public ::testing::TestWithParam<NightCall> {};

// Resting alone skips the date; then one call at night, to a scene of that day or to the heroine's
// message scene, after which both calls are spent.
TEST_P(NightCallPlay, OneCallANightThenTheMenuComesBack) {
    const NightCall& c = GetParam();
    // Options are picked by label or by number. The numbers count from 1, so #1 and #2 are the two
    // calls that the snapshots hold at /menu/options/0 and /menu/options/1.
    const auto play = PlayScript(Weekend, std::string("wait 1\n"
                                                      "tap\n"
                                                      "option 혼자 쉰다\n"
                                                      "wait 1\n"
                                                      "tap\n"
                                                      "wait 1\n"
                                                      "tap\n"
                                                      "option ") +
                                              c.option +
                                              "\n"
                                              "wait 1\n"
                                              "state\n"
                                              "tap\n"
                                              "state\n"
                                              "option #1\n"
                                              "option #2\n"
                                              "state\n");
    ASSERT_EQ(play.status, 0);
    // Common to both rows, since each run first rests alone: 초아's jealousy rises to 8 and 세라's
    // distance to 1. The row's own lines are put after these, so the check covers the order of the
    // two steps as well.
    std::vector<std::string> log = {"I [질투] 초아 +8 → 8/100", "I [거리감] 세라 → 1",
                                    "I [데이트] 혼자 보냄"};
    log.insert(log.end(), c.log.begin(), c.log.end());
    EXPECT_TRUE(LogInOrder(play, log));

    const auto scene = play.StateAt(0);
    EXPECT_EQ(scene.Text("/node"), c.scene);
    EXPECT_EQ(scene.Text("/text"), c.text);
    // A day spent alone leaves no date record, although it is logged under the same tag as a date.
    EXPECT_EQ(scene.Json("/dates"), "[]");
    EXPECT_EQ(scene.Int("/heroines/0/distance"), c.seraDistance);
    EXPECT_EQ(scene.Int("/heroines/1/jealousy"), c.choaJealousy);

    const auto menu = play.StateAt(1);
    EXPECT_EQ(menu.Text("/menu/title"), "집에 돌아왔다. (DAY 6)");
    EXPECT_FALSE(menu.Bool("/menu/options/0/enabled"));
    EXPECT_FALSE(menu.Bool("/menu/options/1/enabled"));
    // Tapping the greyed calls does nothing at all.
    EXPECT_EQ(play.StateAt(2).Line(), menu.Line());
    // The last log line is still the call's last, so neither reopening the menu nor the two taps
    // wrote anything.
    EXPECT_EQ(play.Log().back(), c.log.back());
}

// A call to one heroine costs something with the other. Calling 세라 takes 초아's jealousy from 8 to
// 13 and leaves the distance at 1; calling 초아 takes 세라's distance from 1 to 2 and leaves the
// jealousy at 8. The first row leads to a scene of the day, the second to the message scene.
INSTANTIATE_TEST_SUITE_P(Heroines, NightCallPlay,
                         ::testing::Values(NightCall{"세라에게 연락한다",
                                                     {"I [호감도] 세라 +3 → 3 (동료)",
                                                      "I [질투] 초아 +5 → 13/100"},
                                                     "night_sera_d6",
                                                     "선배, 아직 안 자요?",
                                                     1,
                                                     13},
                                           NightCall{"초아에게 연락한다",
                                                     {"I [호감도] 초아 +3 → 3 (동료)", "I [거리감] 세라 → 2"},
                                                     "night_choa_msg",
                                                     "ㅋㅋ 선배 뭐해요",
                                                     2,
                                                     8}));

}  // namespace
}  // namespace Cubiclove
