// The game as a value: taken, compared, put back; one game a thread; saves written from the snapshot.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

#include "game/HeadlessGame.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/TempFolder.hpp"
#include "support/PlayThrough.hpp"
#include "tools/ScriptPlayer.hpp"
#include "tools/StateLine.hpp"

namespace Cubiclove {
namespace {

// Runs headless games from script lines and checks that the game's whole state can be captured as
// a value, compared, hashed and put back. Played builds a game over a fixture with a fixed clock
// and feeds it parsed commands. Most tests reach a moment, call Capture, play on until something
// differs, call Restore, and compare snapshot or state line. Capture, Restore and the Instance
// accessors take no game argument and find the one belonging to the calling thread, so a Played
// must be alive on that thread when they are called.
HeadlessOptions OptionsFor(const std::string& fixture) {
    HeadlessOptions options;
    options.assets = PlayThrough::Fixtures / fixture;
    options.now = PlayThrough::Now;
    return options;
}

// A game of a fixture story on this thread, driven by script lines.
class Played {
public:
    // Options that name an assets folder win over the fixture, which is then ignored; such a
    // caller has to set the clock too, since OptionsFor is skipped.
    explicit Played(const std::string& fixture, HeadlessOptions options = {})
        : game(options.assets.empty() ? OptionsFor(fixture) : options, log, HeadlessGame::Prefs::InMemory),
          player(game, game.Refs(), out) {}

    // The text is parsed as a whole before its first command runs, so an unreadable line plays
    // nothing. A failed ASSERT returns from Run alone: the failure is recorded, but the calling
    // test carries on.
    void Run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream err;
        const auto commands = ReadScript(in, err);
        ASSERT_TRUE(commands) << err.str();
        for (const auto& c : *commands) player.Run(c);
    }
    std::string State() const { return BuildStateLine(game.Refs()); }

    // Members are constructed in this order: the game takes the log, and the player takes the
    // game, its refs and the output stream. Moving one above what it takes would hand over an
    // object not yet constructed.
    CapturedLog log;
    HeadlessGame game;
    std::ostringstream out;
    ScriptPlayer player;
};

TEST(GameSnapshot, PuttingItBackGivesTheSameGameAndTheSameScreen) {
    Played p("weekend");
    p.Run("wait 1\ntap\noption 세라와(과) 만난다\noption 카페  (₩20,000)\nwait 1\n");
    const GameSnapshot atDate = Capture();
    const std::string stateAtDate = p.State();
    EXPECT_EQ(atDate.nodeKey, "date_sera_cafe");

    // The evening moves money, affinity, the night state and the screen on.
    p.Run("tap\nwait 1\ntap\noption 세라에게 연락한다\nwait 1\n");
    // Without a real difference here, a Restore that did nothing would pass the checks below.
    ASSERT_NE(Capture(), atDate);

    ASSERT_TRUE(Restore(atDate));
    EXPECT_EQ(Capture(), atDate);
    EXPECT_EQ(HashOf(Capture()), HashOf(atDate));
    // The line types again from the start; once it has typed out the screen is the one captured.
    p.Run("wait 1\n");
    EXPECT_EQ(p.State(), stateAtDate);
    // And the game plays on from there exactly as it did the first time.
    p.Run("tap\nwait 1\n");
    EXPECT_EQ(Capture().nodeKey, "d6_evening");
}

TEST(GameSnapshot, TheHeroineTheBackgroundAndTheMusicComeBackWithTheLine) {
    HeadlessOptions options;
    options.assets = CUBICLOVE_ASSETS_DIR;
    options.now = PlayThrough::Now;
    Played p("", options);
    p.Run("wait 1\n");
    // The story's length up to the first heroine is not fixed here, so the loop searches for her.
    // The limit of 60 rounds turns a story without her into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 60 && Capture().character.empty(); ++i) p.Run("tap\ntap\nwait 1\n");
    const GameSnapshot s = Capture();
    ASSERT_FALSE(s.character.empty());
    ASSERT_FALSE(s.background.empty());
    ASSERT_FALSE(s.bgm.empty());
    const std::string state = p.State();
    for (int i = 0; i < 30; ++i) p.Run("tap\n");
    ASSERT_NE(p.State(), state);
    ASSERT_TRUE(Restore(s));
    // The restored line types again from its start, so it needs time before the state lines can
    // match.
    p.Run("wait 2\n");
    EXPECT_EQ(p.State(), state);
}

TEST(GameSnapshot, AMenuInViewIsOpenedAgainAsItWas) {
    Played p("weekend");
    p.Run("wait 1\ntap\noption 세라와(과) 만난다\n");
    const GameSnapshot atPlaces = Capture();
    const std::string state = p.State();
    ASSERT_EQ(atPlaces.menu.kind, MenuView::Kind::DateLocation);

    p.Run("option 역시 그만둔다\noption 혼자 쉰다\nwait 1\n");
    ASSERT_TRUE(Restore(atPlaces));
    // Compared with no frame run in between: Restore itself has to open the menu.
    EXPECT_EQ(p.State(), state);
    // The options work as before: the café goes to 세라's café scene.
    p.Run("option 카페  (₩20,000)\nwait 1\n");
    EXPECT_EQ(Capture().nodeKey, "date_sera_cafe");
}

TEST(GameSnapshot, ShopReopenedFromTheNightStillLeadsBackToTheNight) {
    Played p("weekend");
    p.Run("wait 1\ntap\noption 혼자 쉰다\nwait 1\ntap\nwait 1\ntap\noption 주문한다 (상점)\n");
    const GameSnapshot inShop = Capture();
    ASSERT_EQ(inShop.menu.kind, MenuView::Kind::Shop);
    ASSERT_EQ(inShop.menu.backTo, MenuView::Kind::Night);
    // Sleeping ends the night, so the way back to it must come from the snapshot's backTo and not
    // from what the game still holds.
    p.Run("option 돌아가기\noption 잠든다\nwait 1\n");
    ASSERT_TRUE(Restore(inShop));
    p.Run("option 돌아가기\n");
    EXPECT_EQ(Capture().menu.kind, MenuView::Kind::Night);
}

TEST(GameSnapshot, EqualSnapshotsHashEqualAndAChangeShows) {
    Played p("weekend");
    p.Run("wait 1\n");
    const GameSnapshot a = Capture();
    GameSnapshot b = Capture();
    EXPECT_EQ(a, b);
    EXPECT_EQ(HashOf(a), HashOf(b));
    b.inventory.money += 1;
    EXPECT_NE(a, b);
    EXPECT_NE(HashOf(a), HashOf(b));
    // Starting again from a copy leaves the menu's day as the sole difference, which shows that
    // equality reaches into the nested menu view.
    b = a;
    b.menu.day = 7;
    EXPECT_NE(a, b);
}

TEST(GameSnapshot, ASnapshotWithoutItsNodeIsRefusedAndChangesNothing) {
    Played p("weekend");
    p.Run("wait 1\n");
    GameSnapshot bad = Capture();
    const GameSnapshot before = bad;
    bad.nodeKey = "no_such_node";
    // The second change is the probe: if Restore wrote the inventory before looking up the node,
    // the money would be 1 in the last comparison.
    bad.inventory.money = 1;
    EXPECT_FALSE(Restore(bad));
    EXPECT_TRUE(p.log.Contains("[복원] 스냅숏의 노드가 스토리에 없음: no_such_node"));
    EXPECT_EQ(Capture(), before);
}

TEST(GameSnapshot, ASaveAfterPuttingBackSavesWhatIsOnScreen) {
    Played p("weekend");
    p.Run("wait 1\ntap\noption 세라와(과) 만난다\noption 카페  (₩20,000)\nwait 1\n");
    const GameSnapshot atDate = Capture();
    // Plays past the date into the night and through sleep, so a save built from leftovers of the
    // later state would differ from the record expected below.
    p.Run("tap\nwait 1\ntap\noption 잠든다\nwait 1\n");
    ASSERT_TRUE(Restore(atDate));
    auto* saves = SaveManager::Instance();
    ASSERT_NE(saves, nullptr);
    ASSERT_TRUE(saves->Save(1));
    const auto record = SaveManager::Peek(1);
    ASSERT_TRUE(record);
    const SaveManager::SaveData expected = ToSaveData(atDate);
    EXPECT_EQ(record->nodeKey, "date_sera_cafe");
    EXPECT_EQ(record->affinityJson, expected.affinityJson);
    EXPECT_EQ(record->inventoryJson, expected.inventoryJson);
    EXPECT_EQ(record->nightJson, expected.nightJson);
}

// A slot written before the game had snapshots: its record and blobs exactly as they were stored.
constexpr const char* OldSlot =
    R"({"storyId":"story.json","nodeKey":"d6_evening","dayLabel":"DAY 6","day":6,)"
    R"("affinityJson":"{\"list\":[{\"id\":\"세라\",\"affinity\":8,\"jealousy\":0,\"distance\":0,\"jealousyCap\":100},)"
    R"({\"id\":\"초아\",\"affinity\":0,\"jealousy\":3,\"distance\":0,\"jealousyCap\":100}],\"frozen\":false,\"multiplier\":1}",)"
    R"("inventoryJson":"{\"money\":280000,\"items\":[{\"id\":\"coffee\",\"count\":2}]}",)"
    R"("dateJson":"{\"list\":[{\"day\":6,\"heroine\":\"세라\",\"location\":\"cafe\"}],\"returnNode\":\"\"}",)"
    R"("flagJson":"{\"list\":[{\"key\":\"route\",\"value\":1}]}",)"
    R"("nightJson":"{\"contactedOnDay\":-1,\"currentNightDay\":-1,\"sleepTarget\":\"\"}","savedAt":"03/07 14:05"})";

TEST(GameSnapshot, SlotsWrittenBeforeSnapshotsStillLoadAndSaveTheSameBytes) {
    Played p("weekend");
    p.Run("wait 1\n");
    // Written straight into the preferences, past SaveManager, so Load meets the stored text and
    // not something Save has just produced.
    Services().prefs->SetString(SaveManager::Key(2), OldSlot);
    ASSERT_TRUE(SaveManager::Instance()->Load(2));
    const GameSnapshot s = Capture();
    EXPECT_EQ(s.nodeKey, "d6_evening");
    EXPECT_EQ(s.inventory.money, 280000);
    ASSERT_EQ(s.affinity.list.size(), 2u);
    EXPECT_EQ(s.affinity.list[0].affinity, 8);
    EXPECT_EQ(s.dates.list.size(), 1u);
    // Saved again at once, the slot holds the same record but for the time.
    ASSERT_TRUE(SaveManager::Instance()->Save(2));
    // The comparison covers savedAt as well; it holds because the fixed clock stamps 03/07 14:05,
    // the time already in OldSlot. Member order counts too, and a member that newer records add
    // must be left out for this state.
    EXPECT_EQ(Services().prefs->GetString(SaveManager::Key(2)), OldSlot);
}

TEST(Game, ASecondGameOnTheSameThreadIsRefusedAndTheFirstPlaysOn) {
    Played first("weekend");
    first.Run("wait 1\n");
    auto* runner = DialogueManager::Instance();
    ASSERT_NE(runner, nullptr);
    {
        // The refused game is destroyed at the end of this block, before the checks that follow,
        // so they also show that its destructor leaves the first game registered.
        CapturedLog log;
        LogScope scope(log);
        Game second;
        EXPECT_FALSE(second.Ok());
        EXPECT_TRUE(log.Contains("[게임] 이 스레드에는 이미 게임이 있어 새 게임을 만들지 않는다"));
    }
    EXPECT_EQ(DialogueManager::Instance(), runner);
    EXPECT_EQ(Game::Current(), &first.game.GetGame());
    first.Run("tap\n");
    EXPECT_TRUE(MenuPanel::Instance()->IsOpen());
}

TEST(Game, TwoGamesOnTwoThreadsNeverSeeEachOther) {
    // Each thread plays its own story at once; every step checks that its managers are its own.
    auto play = [](const std::string& fixture, const std::string& script, std::string& node, bool& own) {
        Played p(fixture);
        own = true;
        auto* runner = DialogueManager::Instance();
        for (int i = 0; i < 200; ++i) {
            p.Run(script);
            // Once false, own stays false, so a single foreign manager in 200 rounds is still seen
            // after the join.
            own = own && DialogueManager::Instance() == runner && Game::Current() == &p.game.GetGame();
            const GameSnapshot s = Capture();
            ASSERT_TRUE(Restore(s));
        }
        node = Capture().nodeKey;
    };
    std::string nodeA, nodeB;
    bool ownA = false, ownB = false;
    // std::thread copies its arguments; std::ref is needed for the results to reach these locals,
    // which may be read once both threads are joined.
    std::thread a(play, "weekend", "frames 1\n", std::ref(nodeA), std::ref(ownA));
    std::thread b(play, "choices", "frames 1\n", std::ref(nodeB), std::ref(ownB));
    a.join();
    b.join();
    EXPECT_TRUE(ownA);
    EXPECT_TRUE(ownB);
    EXPECT_EQ(nodeA, "d6_morning");
    EXPECT_FALSE(nodeB.empty());
    EXPECT_NE(nodeA, nodeB);
    // This thread had no game of its own, so the two games must not have left a manager visible
    // here.
    EXPECT_EQ(DialogueManager::Instance(), nullptr);
}

}  // namespace
}  // namespace Cubiclove
