// Loads bring back the screen of every kind of moment a save can be made at: a line, an event picture, the
// day card, a night, date, shop or gift menu, a night call, an ending's line and its card. The game plays on
// (or a new run starts from the title) before the load, and the whole state line is compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "menu/MenuPanel.hpp"
#include "platform/TempFolder.hpp"
#include "save/SaveManager.hpp"
#include "screens/DayCard.hpp"
#include "support/ComfortGame.hpp"
#include "support/WholeState.hpp"

namespace Cubiclove {
namespace {

// To the night menu of DAY 1 of the comfort story.
constexpr const char* ToTheNight =
    "wait 1\nkey Space\nwait 1\nkey Space\nwait 1\nchoose 1\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n";
constexpr const char* ToTheSecondDay = "option 잠든다\nwait 1\n";

struct Moment {
    const char* name;
    const char* fixture;
    std::string reach;
    // Whether the day card shows at saving, and so again after the load.
    bool dayCard = false;
};

std::string Then(std::string a, const char* b) {
    return a + b;
}

const Moment Moments[] = {
    {"line", "comfort", "wait 1\nkey Space\nwait 1\n"},
    {"night_menu", "comfort", ToTheNight},
    {"shop", "comfort", Then(ToTheNight, "option 주문한다 (상점)\nwait 1\n")},
    {"gift", "comfort", Then(ToTheNight, "option 선물을 건넨다\nwait 1\n")},
    {"night_call", "comfort", Then(ToTheNight, "option 세라에게 연락한다\nwait 1\n")},
    {"day_card", "comfort", Then(ToTheNight, "option 잠든다\nwait 0.5\n"), true},
    {"day_start", "comfort", Then(ToTheNight, "option 잠든다\nwait 3\n")},
    {"event_picture", "comfort", Then(Then(ToTheNight, ToTheSecondDay), "key Space\nwait 1\n")},
    {"event_picture_later_line", "comfort",
     Then(Then(ToTheNight, ToTheSecondDay), "key Space\nwait 1\nkey Space\nwait 1\n")},
    {"ending_line", "comfort",
     Then(Then(ToTheNight, ToTheSecondDay),
          "key Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
          "key Space\nwait 1\nkey Space\nwait 1\n")},
    {"ending_card", "comfort",
     Then(Then(ToTheNight, ToTheSecondDay),
          "key Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 1\n"
          "key Space\nwait 1\nkey Space\nwait 1\nkey Space\nwait 3\n")},
    {"date_menu", "weekend", "wait 1\nkey Space\nwait 1\n"},
    {"date_place_menu", "weekend", "wait 1\nkey Space\nwait 1\noption #1\nwait 1\n"},
    {"date", "weekend", "wait 1\nkey Space\nwait 1\noption #1\nwait 1\noption #1\nwait 1\n"},
};

// Moves the game on from wherever it stands: the first enabled option of a menu, the first choice, or a
// tap.
void PlayOn(ComfortGame& g, int steps) {
    for (int i = 0; i < steps; ++i) {
        const auto s = g.State();
        if (!s.IsNull("/menu")) {
            int first = 0;
            while (!s.Bool("/menu/options/" + std::to_string(first) + "/enabled")) ++first;
            g.Run("option #" + std::to_string(first + 1) + "\nwait 1");
        } else if (s.Json("/choices") != "[]") {
            g.Run("choose 1\nwait 1");
        } else {
            g.Run("key Space\nwait 1");
        }
    }
}

// A line shown again after the load has been read before; playing on also unlocks pictures and writes the
// automatic slot at a new day, which a load does not undo. Nothing else may differ.
const std::set<std::string> ReadAgain{"read"};
const std::set<std::string> DeviceRecords{"read", "album", "slots"};

bool DayCardShows(ComfortGame& g) {
    return g.game.Refs().dayCard && g.game.Refs().dayCard->Showing();
}

// Saves where the player stands (a menu covers the quick bar, so the save is made as the game's own code
// makes it); the state line once the lines have typed out.
std::string SaveHere(ComfortGame& g, const Moment& moment, const std::set<std::string>& leftOut) {
    g.Run(moment.reach);
    EXPECT_EQ(DayCardShows(g), moment.dayCard);
    EXPECT_TRUE(SaveManager::Instance()->Save(1));
    g.Run("wait 3");
    return WholeState(g.State(), leftOut);
}

class LoadMoment : public ::testing::TestWithParam<Moment> {};

TEST_P(LoadMoment, PlayedOnThenLoadedShowsTheMomentAgain) {
    TempFolder folder;
    ComfortGame g(ComfortOptions(folder / "prefs.json", GetParam().fixture));
    const std::string saved = SaveHere(g, GetParam(), DeviceRecords);
    PlayOn(g, 3);
    ASSERT_NE(WholeState(g.State(), DeviceRecords), saved) << "the game moved on";
    if (auto* menu = MenuPanel::Instance(); menu && menu->IsOpen()) menu->Hide();
    ASSERT_TRUE(SaveManager::Instance()->Load(1));
    g.Run("wait 0.1");
    EXPECT_EQ(DayCardShows(g), GetParam().dayCard);
    g.Run("wait 3");
    EXPECT_TRUE(SameMembers(WholeState(g.State(), DeviceRecords), saved));
}

// The same save found by a new run of the game: loaded from the title's 이어하기.
TEST_P(LoadMoment, LoadedFromTheTitleOfANewRunShowsTheMomentAgain) {
    TempFolder folder;
    std::string saved;
    {
        ComfortGame g(ComfortOptions(folder / "prefs.json", GetParam().fixture));
        saved = SaveHere(g, GetParam(), ReadAgain);
    }
    ComfortGame g(ComfortOptions(folder / "prefs.json", GetParam().fixture));
    g.Run("wait 0.5\noption 이어하기\noption #2\nwait 0.1");
    EXPECT_EQ(DayCardShows(g), GetParam().dayCard);
    g.Run("wait 3");
    EXPECT_TRUE(SameMembers(WholeState(g.State(), ReadAgain), saved));
}

INSTANTIATE_TEST_SUITE_P(Moments, LoadMoment, ::testing::ValuesIn(Moments),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace Cubiclove
