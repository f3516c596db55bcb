// Golden pictures of the views that matter, drawn by the SDL backend from short play scripts over the
// shipped story and assets, compared with the references under fixtures/screens.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/SceneBuilder.hpp"
#include "menu/MenuPanel.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/sdl/SdlGame.hpp"
#include "platform/sdl/SoftwareWindow.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "presentation/CGManager.hpp"
#include "screens/DayCard.hpp"
#include "screens/Panels.hpp"
#include "screens/TitleScreen.hpp"
#include "story/DialogueManager.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {
namespace {

// A pixel differs when one of its channels is off by more than this; a picture differs when more than
// MaxDifferingShare of its pixels do. Small font hinting or filtering changes stay under both.
constexpr int ChannelTolerance = 24;
constexpr double MaxDifferingShare = 0.015;

// An RGBA copy of a PNG file, or of nothing when it could not be read.
class RgbaPicture {
public:
    explicit RgbaPicture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    RgbaPicture(int w, int h)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)) {}
    ~RgbaPicture() { SDL_FreeSurface(surface); }
    RgbaPicture(const RgbaPicture&) = delete;
    RgbaPicture& operator=(const RgbaPicture&) = delete;

    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Uint8* At(int x, int y) const {
        return static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    bool Save(const std::filesystem::path& file) const { return IMG_SavePNG(surface, file.c_str()) == 0; }

private:
    SDL_Surface* surface = nullptr;
};

struct Comparison {
    int differing = 0;
    int total = 0;
    double Share() const { return total > 0 ? static_cast<double>(differing) / total : 1.0; }
};

// Counts differing pixels and paints them red over a dimmed copy of the actual picture.
Comparison Compare(const RgbaPicture& actual, const RgbaPicture& expected, RgbaPicture& diff) {
    Comparison result;
    result.total = actual.Width() * actual.Height();
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
            const Uint8* a = actual.At(x, y);
            const Uint8* e = expected.At(x, y);
            bool differs = false;
            for (int c = 0; c < 4; ++c) differs = differs || std::abs(a[c] - e[c]) > ChannelTolerance;
            Uint8* d = diff.At(x, y);
            if (differs) {
                ++result.differing;
                d[0] = 255, d[1] = 0, d[2] = 0;
            } else {
                const auto grey = static_cast<Uint8>((a[0] + a[1] + a[2]) / 9);
                d[0] = d[1] = d[2] = grey;
            }
            d[3] = 255;
        }
    return result;
}

// Where a failed comparison leaves its pictures: beside the test program in the build folder.
std::filesystem::path FailureFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto folder = (ec ? std::filesystem::temp_directory_path() : exe.parent_path()) / "screens";
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool UpdatingReferences() {
    const char* update = std::getenv("CUBICLOVE_UPDATE_SCREENS");
    return update && std::string(update) == "1";
}

// What the script must have brought on screen, checked before the picture is compared, so that a
// changed story or menu shows as that and not as a mere pixel difference.
enum class View {
    TypedLine,
    ChoiceOffer,
    Menu,
    Title,
    DayCard,
    EventPicture,
    FadedLine,
    History,
    Settings,
    Album
};

struct ScreenCase {
    const char* name;
    View view;
    const char* script;
    // For menus, the title the open menu must have, or the start of it.
    const char* menuTitle = "";
    // A game saved in slot 1 at this node (day label and number after it), loaded from the title first;
    // empty for a new game.
    const char* savedAt = "";
    const char* savedDay = "";
    int savedDayNumber = 0;
    // The preference file the game starts with, or none for a new player.
    const char* prefs = nullptr;
    // The picture the heroine's image must show (its resource path), or none to leave it unchecked.
    const char* heroinePicture = nullptr;
};

// The first lines of the shipped story up to 세라's first line, typed out.
#define TO_FIRST_LINE "wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 3.5\n"
// Loads slot 1 from the title.
#define LOAD_SLOT_1 "wait 1\noption 이어하기\noption #2\n"
// A player who has set the text size to 크게 or to 아주 크게.
#define LARGE R"({"player_settings":"{\"textSize\":1}"})"
#define LARGEST R"({"player_settings":"{\"textSize\":2}"})"
// Nights of days 1 to 3 with 세라 and of day 2 with 초아, and 세라's date of day 6 (bit N: day N).
#define SCENES_SEEN                                                                               \
    R"({"scene_seen_night_sera_d1":2,"scene_seen_night_sera_d2":4,"scene_seen_night_sera_d3":8,)" \
    R"("scene_seen_night_choa_d2":4,"scene_seen_date_sera_cafe":64)"

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// Each script waits long enough after its last step for fades, the heroine's entrance and the typing
// to be over; after a load, the line waits for the day card. d1_02 is 세라's first line; d1_05 offers three
// choices.
const ScreenCase Screens[] = {
    {"typed_line", View::TypedLine, TO_FIRST_LINE},
    {"choice_offer", View::ChoiceOffer,
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 2\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"},
    {"system_menu", View::Menu, TO_FIRST_LINE "key Escape\nwait 1\n", "메뉴"},
    {"save_slots", View::Menu, TO_FIRST_LINE "key Escape\noption 저장\nwait 1\n", "저장할 슬롯"},
    {"shop", View::Menu, TO_FIRST_LINE "key Escape\noption 상점\noption 캔커피   ₩1,500\nwait 1\n", "상점"},
    {"gift", View::Menu,
     TO_FIRST_LINE "key Escape\noption 상점\noption 마카롱 세트   ₩12,000\noption 돌아가기\noption 선물하기\n"
                   "option #1\nwait 1\n",
     "마카롱 세트"},
    {"title", View::Title, "wait 1.5\n", "칸막이 사이", "d1_01", "DAY 1", 1},
    {"night", View::Menu, LOAD_SLOT_1 "wait 2\n", "집에 돌아왔다", "d1_night", "DAY 1", 1},
    {"date", View::Menu, LOAD_SLOT_1 "wait 2\n", "주말이다", "d6_date", "DAY 6", 6},
    {"event_picture", View::EventPicture, LOAD_SLOT_1 "wait 4\n", "", "ending_true_sera_18", "DAY 28", 28},
    {"day_card", View::DayCard, "wait 0.9\n"},
    // A weekend date: 세라 at the café in the clothes the date puts on her.
    {"date_scene", View::TypedLine, LOAD_SLOT_1 "wait 3.5\nkey Space\nwait 3.5\n", "", "date_sera_cafe_v0",
     "DAY 6", 6, nullptr, "Characters/weekend/세라_neutral"},
    // A night call: the phone on its own backdrop.
    {"night_call", View::EventPicture, LOAD_SLOT_1 "wait 3\n", "", "night_sera_d17", "DAY 17", 17},
    // Event pictures: the carousel with 초아's headband, 초아 in hanbok under the eaves in the rain, and
    // 세라's answer on the rooftop at night.
    {"event_carousel", View::EventPicture, LOAD_SLOT_1 "wait 3\n", "", "date_choa_park_v0_04", "DAY 13", 13},
    {"event_hanbok", View::EventPicture, LOAD_SLOT_1 "wait 3\n", "", "date_choa_travel_v1_02", "DAY 20", 20},
    {"event_confession", View::EventPicture, LOAD_SLOT_1 "wait 3.5\n", "", "d25_s_yes", "DAY 25", 25},
    {"ending_line", View::FadedLine, LOAD_SLOT_1 "wait 1.3\nkey Space\nwait 0.3\n", "",
     "ending_true_sera_fin", "DAY 28", 28},
    // The quick bar under 세라's line, with auto-forward on.
    {"quick_bar", View::TypedLine,
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 1.2\n"
     "press 자동\n"
     "wait 0.3\n"},
    // The history after the first choice: narration, 세라's lines in her colour, the pick marked.
    {"history", View::History,
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 2\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"
     "key Space\n"
     "wait 1.5\n"
     "choose 2\n"
     "wait 2\n"
     "press 기록\n"
     "wait 0.5\n"},
    {"settings", View::Settings,
     "wait 1.5\n"
     "press 설정\n"
     "slide 배경음 0.5\n"
     "wait 0.5\n"},
    // The album from the title screen of a player who has seen a few pictures and two endings.
    {.name = "album",
     .view = View::Album,
     .script = "wait 1.5\n"
               "key Escape\n"
               "option 타이틀로\n"
               "option 타이틀로 돌아간다\n"
               "press 앨범\n"
               "wait 0.5\n",
     .prefs =
         R"({"cg_unlocked_cg_sera_rooftop":1,"cg_unlocked_cg_umbrella":1,"cg_unlocked_cg_choa_birthday":1,)"
         R"("cg_unlocked_cg_sera_travel":1,"ending_seen_ending_good_sera":1,"ending_seen_ending_normal":1})"},
    // A picture of the album shown whole, down to its own floor, with the tag that says a tap goes back.
    {.name = "album_picture",
     .view = View::Album,
     .script = "wait 1.5\n"
               "key Escape\n"
               "option 타이틀로\n"
               "option 타이틀로 돌아간다\n"
               "press 앨범\n"
               "wait 0.5\n"
               "press 1\n"
               "wait 0.5\n",
     .prefs = R"({"cg_unlocked_cg_sera_rooftop":1})"},
    // The album's endings, by name and by hint, and its route chart of a player who has seen a few scenes.
    {.name = "album_endings",
     .view = View::Album,
     .script = "wait 1.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범\npress "
               "엔딩\nwait 0.5\n",
     .prefs =
         R"({"ending_seen_ending_good_sera":1,"ending_seen_ending_normal":1,"ending_seen_ending_bad_bankrupt":1})"},
    {.name = "album_chart",
     .view = View::Album,
     .script = "wait 1.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범\npress "
               "진행\nwait 0.5\n",
     .prefs = SCENES_SEEN "}"},
    // The same views at the larger text sizes: everything laid out again, nothing cut off.
    {.name = "typed_line_largest", .view = View::TypedLine, .script = TO_FIRST_LINE, .prefs = LARGEST},
    {.name = "choice_offer_largest",
     .view = View::ChoiceOffer,
     .script = "wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 2\nkey Space\nwait 1.5\nkey Space\nwait 1.5\n"
               "key Space\nwait 1.5\n",
     .prefs = LARGEST},
    {.name = "system_menu_largest",
     .view = View::Menu,
     .script = TO_FIRST_LINE "key Escape\nwait 1\n",
     .menuTitle = "메뉴",
     .prefs = LARGEST},
    {.name = "save_slots_largest",
     .view = View::Menu,
     .script = TO_FIRST_LINE "key Escape\noption 저장\nwait 1\n",
     .menuTitle = "저장할 슬롯",
     .prefs = LARGEST},
    {.name = "quit_confirm_large",
     .view = View::Menu,
     .script = TO_FIRST_LINE "key Escape\noption 게임 종료\nwait 1\n",
     .menuTitle = "게임을 종료할까요?",
     .prefs = LARGE},
    {.name = "settings_large",
     .view = View::Settings,
     .script = "wait 1.5\npress 설정\nwait 0.5\n",
     .prefs = LARGE},
    {.name = "settings_largest",
     .view = View::Settings,
     .script = "wait 1.5\npress 설정\nwait 0.5\n",
     .prefs = LARGEST},
    // Scrolled two rows down: marks of rows above and below, beside the rows.
    {.name = "settings_largest_scrolled",
     .view = View::Settings,
     .script = "wait 1.5\npress 설정\nwait 0.5\nkey Down\nkey Down\nwait 0.5\n",
     .prefs = LARGEST},
    // From the title, scrolled to its end: the saves' buttons in the footer, the mark of rows above alone.
    {.name = "settings_title_largest",
     .view = View::Settings,
     .script = "wait 1.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 설정\nwait 0.5\n"
               "key PageDown\nkey PageDown\nwait 0.5\n",
     .prefs = LARGEST},
    {.name = "history_largest",
     .view = View::History,
     .script =
         "wait 1.5\nkey Space\nwait 1.5\nkey Space\nwait 2\nkey Space\nwait 1.5\npress 기록\nwait 0.5\n",
     .prefs = LARGEST},
    {.name = "title_largest",
     .view = View::Title,
     .script = "wait 1.5\n",
     .menuTitle = "칸막이 사이",
     .savedAt = "d1_01",
     .savedDay = "DAY 1",
     .savedDayNumber = 1,
     .prefs = LARGEST},
    // A filled slot's row: its date and time stand together on the label's second line.
    {.name = "save_slots_filled",
     .view = View::Menu,
     .script = LOAD_SLOT_1 "wait 3\nkey Escape\noption 저장\nwait 1\n",
     .menuTitle = "저장할 슬롯",
     .savedAt = "d1_02",
     .savedDay = "DAY 1",
     .savedDayNumber = 1},
    {.name = "save_slots_filled_largest",
     .view = View::Menu,
     .script = LOAD_SLOT_1 "wait 3\nkey Escape\noption 저장\nwait 1\n",
     .menuTitle = "저장할 슬롯",
     .savedAt = "d1_02",
     .savedDay = "DAY 1",
     .savedDayNumber = 1,
     .prefs = LARGEST},
    {.name = "night_largest",
     .view = View::Menu,
     .script = LOAD_SLOT_1 "wait 2\n",
     .menuTitle = "집에 돌아왔다",
     .savedAt = "d1_night",
     .savedDay = "DAY 1",
     .savedDayNumber = 1,
     .prefs = LARGEST},
    {.name = "album_endings_largest",
     .view = View::Album,
     .script = "wait 1.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범\npress "
               "엔딩\nwait 0.5\n",
     .prefs = R"({"player_settings":"{\"textSize\":2}","ending_seen_ending_good_sera":1,)"
              R"("ending_seen_ending_normal":1})"},
    {.name = "album_chart_largest",
     .view = View::Album,
     .script = "wait 1.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범\npress "
               "진행\nwait 0.5\n",
     .prefs = SCENES_SEEN R"(,"player_settings":"{\"textSize\":2}"})"},
    {.name = "album_largest",
     .view = View::Album,
     .script = "wait 1.5\nkey Escape\noption 타이틀로\noption 타이틀로 돌아간다\npress 앨범\nwait 0.5\n",
     .prefs = R"({"player_settings":"{\"textSize\":2}","cg_unlocked_cg_sera_rooftop":1,)"
              R"("ending_seen_ending_good_sera":1,"ending_seen_ending_normal":1})"},
};

class GameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        options = SoftwareWindowOptions();
        options.scriptDt = 1.0 / 60.0;
        options.seed = 1;
        options.now = LocalTime{2026, 12, 24, 9, 30};
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }

    // Plays the script in a fresh game and writes the last frame to file.
    ::testing::AssertionResult Shoot(const ScreenCase& c, const std::filesystem::path& file) {
        // A fresh preference store each time: a save from an earlier game would bring up the title menu.
        options.prefsFile = folder / ("prefs" + std::to_string(++games) + ".json");
        if (*c.savedAt)
            WriteSave(options.prefsFile, c);
        else if (c.prefs)
            folder.Write(options.prefsFile.filename().string(), c.prefs);
        SdlGame game(options);
        if (!game.Ok()) return ::testing::AssertionFailure() << "no offscreen game";
        if (game.Renderer().Name() != "software")
            return ::testing::AssertionFailure() << "renderer is " << game.Renderer().Name();
        GameSceneRefs refs;
        game.BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
        std::istringstream in(c.script);
        std::ostringstream out, err;
        const auto commands = ReadScript(in, err);
        if (!commands) return ::testing::AssertionFailure() << err.str();
        ScriptPlayer player(game, refs, out);
        for (const ScriptCommand& command : *commands) player.Run(command);
        // A refused command ("! why") means the script no longer fits the story.
        if (const std::string said = out.str();
            said.starts_with("! ") || said.find("\n! ") != std::string::npos)
            return ::testing::AssertionFailure() << said;
        if (const auto on = OnScreen(c, refs); !on) return on;
        if (!game.SaveScreenshot(file)) return ::testing::AssertionFailure() << "no screenshot";
        return ::testing::AssertionSuccess();
    }

    // A preference file with one game saved in slot 1 at the case's node, at the start of a run.
    static void WriteSave(const std::filesystem::path& file, const ScreenCase& c) {
        const std::string save = std::string(R"({"storyId":"story.json","nodeKey":")") + c.savedAt +
                                 R"(","dayLabel":")" + c.savedDay + R"(","day":)" +
                                 std::to_string(c.savedDayNumber) +
                                 R"(,"affinityJson":"","inventoryJson":"","dateJson":"","flagJson":"",)"
                                 R"("nightJson":"","savedAt":"12/24 09:30"})";
        std::string escaped;
        for (char ch : save) {
            if (ch == '"' || ch == '\\') escaped += '\\';
            escaped += ch;
        }
        // The case's own preferences go beside the save.
        const std::string more = c.prefs ? std::string(",") + (c.prefs + 1) : std::string("}");
        std::ofstream(file) << R"({"save_slot_1":")" << escaped << "\"" << more;
    }

    static ::testing::AssertionResult OnScreen(const ScreenCase& c, const GameSceneRefs& refs) {
        const MenuPanel* menu = MenuPanel::Instance();
        const DialogueManager* dm = DialogueManager::Instance();
        if (!menu || !dm || !refs.namePanel || !refs.characterObject || !refs.titleScreen || !refs.dayCard)
            return ::testing::AssertionFailure() << "the scene lacks its managers";
        const bool menuOpen = menu->IsOpen();
        const bool typing = dm->IsTyping();
        const std::size_t choices = dm->OfferedChoices().size();
        const bool heroine =
            refs.characterImage && refs.characterImage->Sprite() && refs.characterImage->Colour().a > 0.99f;
        const bool plate = refs.namePanel->ActiveInHierarchy();
        const bool titled = menuOpen && menu->Title().starts_with(c.menuTitle);
        const CGManager* cg = CGManager::Instance();
        const bool picture = cg && !cg->VisibleKey().empty();
        bool ok = false;
        switch (c.view) {
            case View::TypedLine:
                ok = !menuOpen && !typing && choices == 0 && heroine && plate;
                break;
            case View::ChoiceOffer:
                ok = !menuOpen && choices == 3 && heroine;
                break;
            case View::Menu:
                ok = titled && !refs.titleScreen->Showing();
                break;
            case View::Title:
                ok = titled && refs.titleScreen->Showing();
                break;
            case View::DayCard:
                ok = !menuOpen && refs.dayCard->Showing() && refs.dayCard->Alpha() > 0.99f;
                break;
            case View::EventPicture:
                ok = !menuOpen && picture && !typing;
                break;
            case View::FadedLine:
                ok = !menuOpen && !typing && dm->CurrentNodeKey() == c.savedAt;
                break;
            case View::History:
                ok = OpenPanelName() == "history";
                break;
            case View::Settings:
                ok = OpenPanelName() == "settings";
                break;
            case View::Album:
                ok = OpenPanelName() == "album";
                break;
        }
        if (ok && c.heroinePicture) {
            const std::string shown = heroine ? refs.characterImage->Sprite()->name : std::string();
            if (shown != c.heroinePicture)
                return ::testing::AssertionFailure()
                       << "the heroine shows " << shown << ", not " << c.heroinePicture;
        }
        if (ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "not the expected view: menu " << menuOpen << " \"" << (menuOpen ? menu->Title() : "")
               << "\", typing " << typing << ", choices " << choices << ", heroine " << heroine
               << ", name plate " << plate << ", node " << dm->CurrentNodeKey();
    }

    TempFolder folder;
    CapturedLog log;
    LogScope logScope{log};
    SdlGameOptions options;
    int games = 0;
};

std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& param) {
    return param.param.name;
}

class ScreenshotTest : public GameScreens, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenshotTest, MatchesTheReferencePicture) {
    const ScreenCase& c = GetParam();
    const auto reference =
        std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "screens" / (std::string(c.name) + ".png");
    const auto shot = folder / "actual.png";
    ASSERT_TRUE(Shoot(c, shot));
    for (const auto& line : log.lines) EXPECT_NE(line.level, LogLevel::Error) << line.message;

    if (UpdatingReferences()) {
        std::error_code ec;
        std::filesystem::create_directories(reference.parent_path(), ec);
        ASSERT_TRUE(std::filesystem::copy_file(shot, reference,
                                               std::filesystem::copy_options::overwrite_existing, ec))
            << reference << ": " << ec.message();
        std::cout << "reference written: " << reference.string() << '\n';
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(reference))
        << "no reference " << reference << "; run with CUBICLOVE_UPDATE_SCREENS=1 to make it";

    const RgbaPicture actual(shot), expected(reference);
    ASSERT_TRUE(actual.Ok() && expected.Ok()) << SDL_GetError();
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    RgbaPicture diff(actual.Width(), actual.Height());
    ASSERT_TRUE(diff.Ok());
    const Comparison result = Compare(actual, expected, diff);
    if (result.Share() <= MaxDifferingShare) return;

    const auto out = FailureFolder();
    const auto actualCopy = out / (std::string(c.name) + ".actual.png");
    const auto diffFile = out / (std::string(c.name) + ".diff.png");
    std::error_code ec;
    std::filesystem::copy_file(shot, actualCopy, std::filesystem::copy_options::overwrite_existing, ec);
    diff.Save(diffFile);
    ADD_FAILURE() << c.name << ": " << result.differing << " of " << result.total << " pixels differ ("
                  << 100.0 * result.Share() << "%, at most " << 100.0 * MaxDifferingShare << "% allowed)\n"
                  << "  reference " << reference.string() << "\n  actual    " << actualCopy.string()
                  << "\n  diff      " << diffFile.string();
}

INSTANTIATE_TEST_SUITE_P(Views, ScreenshotTest, ::testing::ValuesIn(Screens), ScreenName);

// Two games played from the same script must draw the same pixels, or no reference can hold.
TEST_F(GameScreens, TheSameScriptDrawsTheSamePicture) {
    const ScreenCase& c = Screens[0];
    ASSERT_TRUE(Shoot(c, folder / "first.png"));
    ASSERT_TRUE(Shoot(c, folder / "second.png"));
    const RgbaPicture first(folder / "first.png"), second(folder / "second.png");
    ASSERT_TRUE(first.Ok() && second.Ok());
    ASSERT_EQ(first.Width(), second.Width());
    ASSERT_EQ(first.Height(), second.Height());
    int differing = 0;
    for (int y = 0; y < first.Height(); ++y)
        for (int x = 0; x < first.Width(); ++x)
            for (int ch = 0; ch < 4; ++ch) differing += first.At(x, y)[ch] != second.At(x, y)[ch] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace Cubiclove
