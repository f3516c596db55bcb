// The browser build's packs: planned from the story's days, and the check that fails a build whose packs
// leave a node without its pictures in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PatchPictures.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/TempFolder.hpp"
#include "story/StoryLoader.hpp"
#include "tools/PackPlan.hpp"

namespace Cubiclove {
namespace {

// Plans packs for a small fixture story, turns the plan into the manifest that the check reads,
// then misplaces one file at a time to see what the check reports. Story parses the fixture once
// and the cases share it; Plan and ManifestOf build on it, and Moved makes the altered copies. One
// case plans over a copied assets folder with a patched picture, and the last reads manifests and
// day ranges from text, good and bad.
const std::filesystem::path Assets = std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "packs";

const StoryData& Story() {
    static const std::shared_ptr<StoryData> story = [] {
        const auto text = ReadWholeFile(Assets / "Resources/Dialogue/story.json");
        auto s = StoryLoader::Parse(text.value_or(""), "story.json");
        // A story that does not parse becomes an empty one, so the dereference below is valid and
        // the cases fail on their expected packs instead of crashing.
        return s ? s : std::make_shared<StoryData>();
    }();
    return *story;
}

// The default ranges give days 2 and 3 a pack each; day 1 is left out because a range list starts
// at day two. The story is the fixture's even when assets points elsewhere.
PackPlan Plan(const std::filesystem::path& assets = Assets, const char* days = "2-2,3-3") {
    const auto ranges = ParsePackRanges(days);
    // Not an ASSERT, which cannot be used in a function that returns a value. Bad ranges mark the
    // failure and planning goes on with none.
    EXPECT_TRUE(ranges);
    return PlanPacks(Story(), assets, ranges.value_or(std::vector<PackRange>{}));
}

PackManifest ManifestOf(const PackPlan& plan) {
    PackManifest m;
    for (const auto& p : plan.packs) m.packs.push_back({p.name, p.firstDay, p.lastDay, p.files});
    return m;
}

std::vector<std::string> FilesOf(const PackPlan& plan, const std::string& name) {
    for (const auto& p : plan.packs)
        if (p.name == name) return p.files;
    // Fails by name, so that the empty list returned is not taken for a pack without files.
    ADD_FAILURE() << "no pack " << name;
    return {};
}

// Moves a file to another pack (or out of every pack when to is empty).
PackManifest Moved(PackManifest m, const std::string& file, const std::string& to) {
    // Taken out everywhere first, so the file never sits in two packs. The manifest is a copy,
    // which leaves the caller's whole for the next case.
    for (auto& p : m.packs) std::erase(p.files, file);
    for (auto& p : m.packs)
        if (p.name == to) p.files.push_back(file);
    return m;
}

TEST(PackPlan, EachAssetGoesInThePackOfTheFirstDayThatNeedsItAndTheFirstPackHoldsTheFirstDay) {
    const PackPlan plan = Plan();
    std::vector<std::string> names;
    for (const auto& p : plan.packs) names.push_back(p.name);
    // Compared in order, because a pack's place in the list decides what comes too late.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "day01", "music01", "days02-02", "days03-03"}));
    // The first pack holds the story's opening, as far as it stays in its first place; the rest of the
    // first day comes right after the first line.
    EXPECT_EQ(FilesOf(plan, "first"),
              (std::vector<std::string>{"Resources/Backgrounds/office_day.jpg",
                                        "Resources/Characters/세라_happy.png",
                                        "Resources/Characters/세라_neutral.png",
                                        "Resources/Dialogue/story.json", "Resources/Title/keyart.jpg"}));
    EXPECT_EQ(FilesOf(plan, "day01"), std::vector<std::string>{"Resources/Backgrounds/home_night.jpg"});
    EXPECT_EQ(FilesOf(plan, "music01"),
              (std::vector<std::string>{"Resources/BGM/bgm_daily.ogg", "Resources/BGM/bgm_night.ogg"}));
    EXPECT_EQ(FilesOf(plan, "days02-02"),
              (std::vector<std::string>{"Resources/Backgrounds/pantry.jpg", "Resources/CG/cg_rain.jpg"}));
    // The outfit its cue puts on, whole; what no node names goes last.
    EXPECT_EQ(
        FilesOf(plan, "days03-03"),
        (std::vector<std::string>{"Resources/BGM/bgm_rain.ogg", "Resources/Backgrounds/street.png",
                                  "Resources/CG/cg_unused.jpg", "Resources/Characters/weekend/세라_happy.png",
                                  "Resources/Characters/weekend/세라_neutral.png"}));
}

TEST(PackPlan, TheCheckNamesTheNodeAndTheAssetOfEveryPictureThatComesTooLateOrNowhere) {
    const PackManifest planned = ManifestOf(Plan());
    // The untouched plan has no problems, so each one found below is owed to the single file
    // moved.
    EXPECT_EQ(CheckPacks(Story(), planned), std::vector<std::string>{});
    struct Case {
        const char* file;
        const char* to;
        const char* problem;
    };
    // A late message ends with the last pack that would still do. cg_rain is needed on day 2, so
    // days02-02 is the limit and days03-03 is too late. music01 is too late for a day 1 picture
    // because it follows day01. An empty target leaves the file in no pack.
    const Case cases[] = {
        {"Resources/CG/cg_rain.jpg", "days03-03",
         "d2_cg: needs CG/cg_rain on DAY 2, but it is in pack days03-03, which comes after days02-02"},
        {"Resources/Backgrounds/office_day.jpg", "music01",
         "d1_start: needs Backgrounds/office_day on DAY 1, but it is in pack music01, which comes after "
         "day01"},
        {"Resources/Backgrounds/home_night.jpg", "days02-02",
         "d1_night: needs Backgrounds/home_night on DAY 1, but it is in pack days02-02, which comes after "
         "day01"},
        {"Resources/Backgrounds/street.png", "", "d3_start: needs Backgrounds/street, which no pack holds"},
        {"Resources/BGM/bgm_rain.ogg", "", "d3_start: needs BGM/bgm_rain, which no pack holds"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckPacks(Story(), Moved(planned, c.file, c.to));
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end()) << c.file;
        EXPECT_EQ(problems.size(), 1u) << c.file;
    }
    // Music may come late: the story does not wait for it.
    EXPECT_EQ(CheckPacks(Story(), Moved(planned, "Resources/BGM/bgm_daily.ogg", "days03-03")),
              std::vector<std::string>{});
}

TEST(PackPlan, APictureKeptAsAPatchHasItsBaseInItsPackOrAnEarlierOne) {
    // The day-3 street kept as a patch over a picture no node names, which else would go last.
    TempFolder folder;
    // Works on a copy, since the pictures written below must not change the fixture other cases
    // read.
    std::filesystem::copy(Assets, folder.path, std::filesystem::copy_options::recursive);
    // Four bytes a pixel: 2 x 2 x 4 = 16 bytes, each 200.
    TestPicture pixels{2, 2, std::vector<std::uint8_t>(16, 200)};
    ASSERT_TRUE(SavePng(folder / "Resources/Backgrounds/street_base.png", pixels));
    // Written over the copied street.png, so the picture d3_start needs is now itself the patch.
    ASSERT_TRUE(SavePatch(folder / "Resources/Backgrounds/street.png", pixels, {{0, 0, 2, 2, 0, 0}},
                          "street_base.png"));
    // The extra range 4-4 gives the leftovers a pack after day 3. With the default ranges they
    // would go into days03-03, and the base would be found there whether or not its patch had
    // drawn it in.
    const PackPlan plan = Plan(folder.path, "2-2,3-3,4-4");
    const auto days3 = FilesOf(plan, "days03-03");
    EXPECT_NE(std::find(days3.begin(), days3.end(), "Resources/Backgrounds/street.png"), days3.end());
    EXPECT_NE(std::find(days3.begin(), days3.end(), "Resources/Backgrounds/street_base.png"), days3.end());
    EXPECT_EQ(FilesOf(plan, "days04-04"), std::vector<std::string>{"Resources/CG/cg_unused.jpg"});
}

TEST(PackPlan, TheManifestIsReadAsTheBuildWritesItAndARangeListMustFollowOnFromDayTwo) {
    std::string error;
    // The first pack's file has just a path and a size, the second's also an offset and a hash;
    // both forms are read, and files keeps the paths alone.
    const auto m = ReadPackManifest(
        R"({"packs":[{"name":"first","firstDay":0,"lastDay":1,"files":[{"path":"Resources/Title/keyart.jpg","bytes":1}]},)"
        R"({"name":"days02-02","firstDay":2,"lastDay":2,"url":"packs/days02-02.pack","bytes":1,"sha256":"ab",)"
        R"("files":[{"path":"Resources/CG/cg_rain.jpg","offset":0,"bytes":1,"sha256":"cd"}]}]})",
        error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->packs.size(), 2u);
    EXPECT_EQ(m->packs[1].name, "days02-02");
    EXPECT_EQ(m->packs[1].files, std::vector<std::string>{"Resources/CG/cg_rain.jpg"});
    EXPECT_FALSE(ReadPackManifest(R"({"packs":[{"name":"first"}]})", error));
    EXPECT_FALSE(ReadPackManifest("not json", error));

    EXPECT_TRUE(ParsePackRanges("2-3,4-28"));
    // In turn: empty, a start on day 3, a gap at day 4, an end before its start, a trailing comma,
    // and letters for numbers.
    for (const char* bad : {"", "3-4", "2-3,5-6", "2-1", "2-3,", "a-b"})
        EXPECT_FALSE(ParsePackRanges(bad)) << bad;
    // Dropping the Resources folder and the extension gives the form used in the check's messages;
    // a file outside that folder gives the empty text.
    EXPECT_EQ(ResourcePathOf("Resources/CG/cg_rain.jpg"), "CG/cg_rain");
    EXPECT_EQ(ResourcePathOf("Fonts/NanumGothic.ttf"), "");
}

}  // namespace
}  // namespace Cubiclove
