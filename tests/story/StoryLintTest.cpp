// The story lint: the shipped story has no fault, and each check finds its fault on a small fixture story.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/StoryFolder.hpp"
#include "platform/RecordJson.hpp"
#include "screens/TextSizeLook.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLint.hpp"
#include "story/StoryLoader.hpp"
#include "support/MemoryResourceStore.hpp"

#ifdef CUBICLOVE_HAVE_SDL
#include "game/SceneTextBoxes.hpp"
#include "platform/sdl/SdlTextLayout.hpp"
#endif

namespace Cubiclove {
namespace {

using Severity = LintFinding::Severity;

// Puts each finding of one severity on an indented line of its own and gives "" when there is
// none. That lets a test compare the result with "" and have the findings themselves printed when
// it fails.
std::string Lines(const std::vector<LintFinding>& findings, Severity severity) {
    std::string out;
    for (const auto& f : findings)
        if (f.severity == severity) out += "\n  " + FormatFinding(f);
    return out;
}

// ── The shipped story ──────────────────────────────────────────────────────

class ShippedStoryLint : public ::testing::Test {
public:
    // GoogleTest calls this once before the suite's first test, so the shipped story is linted a
    // single time and the tests below only read the shared report. With SDL the lines are measured
    // in the shipped fonts; without it the lint is given no layout.
    static void SetUpTestSuite() {
#ifdef CUBICLOVE_HAVE_SDL
        static SdlTextLayout fonts(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts");
        report = LintStoryFile(CUBICLOVE_ASSETS_DIR, "story.json", &fonts);
#else
        report = LintStoryFile(CUBICLOVE_ASSETS_DIR, "story.json", nullptr);
#endif
    }
    // Inline, so the member is defined here and needs no definition outside the class. It is an
    // empty report until SetUpTestSuite fills it.
    inline static StoryLintReport report;
};

TEST_F(ShippedStoryLint, ReadsAndHasNoFault) {
    // Must come first: an empty list of findings would prove nothing about a story that could not
    // be read.
    ASSERT_TRUE(report.read) << report.error;
    EXPECT_FALSE(HasError(report.findings)) << Lines(report.findings, Severity::Error);
}

TEST_F(ShippedStoryLint, HasNoWarning) {
    EXPECT_EQ(Lines(report.findings, Severity::Warning), "");
}

// ── Each check on a small story ────────────────────────────────────────────

// Measures as if every character were as wide as the font size: in the fixture's boxes the dialogue
// box holds two lines of ten characters, a choice button one line of ten.
class MonospaceLayout : public TextLayout {
public:
    // Splits the text at line breaks and adds up the wrapped lines of each paragraph. A paragraph
    // counts as one line even when empty, so "" gives 1 and a trailing line break adds a line.
    // "하나\n둘\n셋" gives 3 although each part is short.
    int LineCount(std::string_view text, const LabelBox& box) override {
        // A box of width 100 at font size 10 gives 10 characters a line. The lower bound of 1
        // keeps the division below from dividing by zero when the box is narrower than one
        // character.
        const int perLine = std::max(1, static_cast<int>(box.width / box.fontSize));
        int lines = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            const auto paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
            int points = 0;
            // Counts characters, not bytes: in UTF-8 the bytes after a character's first have the
            // form 10xxxxxx and are skipped. A Hangul syllable takes three bytes and counts once.
            for (const char c : paragraph) points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            // Rounds up. With 10 characters a line, 21 characters give (21 + 9) / 10 = 3 lines and
            // 20 give 2; an empty paragraph gives 0 and is raised to 1.
            lines += std::max(1, (points + perLine - 1) / perLine);
            if (end == std::string_view::npos) return lines;
            start = end + 1;
        }
    }
    int VisibleLines(const LabelBox& box) override {
        // Only whole lines count, as the cast drops the fraction: a height of 25 over 10 * 1.25
        // gives 2, and a height of 13 gives 1.04, so 1.
        return static_cast<int>(box.height / (box.fontSize * box.lineSpacing));
    }
};

// Reads the fixture byte for byte; binary mode keeps line ends as they are on disk. A file that
// cannot be opened gives an empty string, with no error raised at this point.
std::string FixtureText() {
    std::ifstream in(std::filesystem::path(CUBICLOVE_FIXTURES_DIR) / "lint" / "base.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Describes a tiny game: one week of two days, with a weekday, then a weekend day that is also the
// last. The day cycle rows rely on these numbers. With daysPerWeek set to 1, for instance, the
// same two days become two weeks, and the second has no payday.
StoryVocabulary FixtureVocabulary() {
    StoryVocabulary v;
    v.heroines = {"세라", "초아"};
    v.sideSpeakers = {"김 부장"};
    v.items = {"coffee", "ring"};
    v.dateLocations = {"cafe"};
    v.weekendDays = {2};
    v.endingKeys = {"normal"};
    v.lastDay = 2;
    v.daysPerWeek = 2;
    // Only office_day has music. LintFixture also supplies a picture for rooftop_dawn, so a node
    // using that background lacks its music and nothing else.
    v.backgroundHasMusic = [](const std::string& bg) { return bg == "office_day"; };
    return v;
}

// Searches the list itself, not the story's index, so it also finds nodes that the same change has
// just added or renamed. The reference points into nodeList, so finish with it before adding or
// erasing nodes. A key that is not there throws, so that a mistyped key in a row fails its test
// instead of changing nothing.
DialogueNode& At(StoryData& story, const std::string& key) {
    const auto found = std::find_if(story.nodeList.begin(), story.nodeList.end(),
                                    [&](const DialogueNode& n) { return n.key == key; });
    if (found == story.nodeList.end()) throw std::runtime_error("no fixture node " + key);
    return *found;
}

DialogueNode Node(std::string key, std::string text, std::string next) {
    DialogueNode node;
    node.key = std::move(key);
    node.text = std::move(text);
    node.next = std::move(next);
    return node;
}

using Change = std::function<void(StoryData&)>;

// The fixture story after the change, written out and read again so that its index is rebuilt.
std::shared_ptr<StoryData> Changed(const Change& change) {
    // Null when the fixture does not parse, and null again if the changed story does not; callers
    // have to check before they use the result.
    auto story = StoryLoader::Parse(FixtureText(), "base.json");
    if (!story) return nullptr;
    change(*story);
    return StoryLoader::Parse(WriteRecord(*story), "base.json");
}

// Lints the fixture after a change to the story and, if given, a change to what the game knows.
// The vocabulary starts from its defaults on each call and words edits it afterwards, so a row
// states only what differs. Pictures, layout and story are built anew as well, and nothing carries
// over from one call to the next.
std::vector<LintFinding> LintFixture(const Change& change,
                                     const std::function<void(StoryVocabulary&)>& words = {}) {
    MemoryResourceStore pictures;
    // These four are the only pictures the lint can find. The rows about a missing picture work by
    // naming something outside this list, such as the background "roof" or the event picture
    // "cg_none".
    pictures.AddPicture("Characters/세라_happy");
    pictures.AddPicture("Backgrounds/office_day");
    pictures.AddPicture("Backgrounds/rooftop_dawn");
    pictures.AddPicture("CG/cg_end");
    MonospaceLayout layout;
    StoryLintContext context;
    context.vocabulary = FixtureVocabulary();
    // The default is an empty function, and calling one throws, hence the test before the call.
    if (words) words(context.vocabulary);
    // The context holds plain pointers to the locals above, which is enough because LintStory is
    // done with them before this function returns.
    context.resources = &pictures;
    context.layout = &layout;
    // Sized for MonospaceLayout: width 100 at font size 10 is ten characters a line, height 25 at
    // 12.5 a line is two lines. The choice label below differs only in its height of 13, which
    // leaves room for one.
    context.dialogueBox = {10, 1.25f, false, 100, 25};
    context.choiceLabel = {10, 1.25f, false, 100, 13};
    const auto story = Changed(change);
    // A story that does not parse is reported as an error of its own. Tests that expect no
    // findings then fail with a readable reason, and nothing is called on a null story.
    if (!story) return {{Severity::Error, {}, "the fixture does not parse"}};
    return LintStory(*story, context);
}

// The ground the other fixture tests stand on: only because the unchanged story yields nothing can
// a finding in them be put down to their change. The layout is linted from the file's text, since
// LintStory sees the parsed story alone.
TEST(StoryLintFixture, TheFixtureStoryIsClean) {
    const auto findings = LintFixture([](StoryData&) {});
    EXPECT_TRUE(findings.empty()) << Lines(findings, Severity::Error) << Lines(findings, Severity::Warning);
    EXPECT_TRUE(LintStoryLayout(FixtureText()).empty());
}

TEST(StoryLintFixture, AStorysOwnEndingRestsAndAGameEndingWithoutItsNodeFallsBackToTheNormalOne) {
    const auto findings = LintFixture(
        [](StoryData& s) {
            // A copy of an existing choice, so that it has the fields a valid choice needs; only
            // its label and target are replaced.
            Choice secret = At(s, "d1_pick").choices[0];
            secret.text = "비밀";
            secret.next = "ending_secret";
            At(s, "d1_pick").choices.push_back(secret);
            s.nodeList.push_back(Node("ending_secret", "아무도 모르는 결말.", "ending_secret_02"));
            s.nodeList.push_back(Node("ending_secret_02", "끝.", ""));
        },
        [](StoryVocabulary& v) {
            // The story has a node for "normal" but none for the other two. With ending_normal
            // there to fall back on, their absence must give no finding.
            v.endingKeys = {"normal", "true_sera", "bad_scandal"};
        });
    EXPECT_TRUE(findings.empty()) << Lines(findings, Severity::Error) << Lines(findings, Severity::Warning);
}

TEST(StoryLintFixture, AGameEndingWithoutItsNodeOrTheNormalOneIsAnError) {
    // The rename supplies the ending true_sera and takes away the normal one in a single step.
    // That leaves normal itself missing and bad_scandal without a node or a fallback, hence
    // exactly two messages below.
    const auto findings = LintFixture([](StoryData& s) { At(s, "ending_normal").key = "ending_true_sera"; },
                                      [](StoryVocabulary& v) {
                                          v.endingKeys = {"normal", "true_sera", "bad_scandal"};
                                      });
    std::vector<std::string> errors;
    // Only messages about missing ending nodes are gathered, as the rename can upset other checks
    // too. They are compared in order, which follows endingKeys.
    for (const auto& f : findings)
        if (f.severity == Severity::Error && f.message.rfind("no ending node", 0) == 0)
            errors.push_back(f.message);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "no ending node ending_normal",
                          "no ending node ending_bad_scandal and no ending_normal to fall back on"}));
}

TEST(StoryLintFixture, ACycleTheStoryDoesNotUseIsNotChecked) {
    const Change noSalary = [](StoryData& s) { At(s, "d1").hook = ""; };
    const Change noDates = [](StoryData& s) {
        // The hook and its scenes go together: scenes left behind would have no menu leading to
        // them, and a hook left behind would ask for scenes that are gone.
        At(s, "d2_date").hook = "";
        std::erase_if(s.nodeList, [](const DialogueNode& n) { return n.key.rfind("date_", 0) == 0; });
    };
    const Change noNights = [](StoryData& s) {
        // The night hook also closes DAY 1, so dayEnd takes its place. With no hook here DAY 2
        // would begin before DAY 1 has ended, which is an error in a story that still has days.
        At(s, "d1_night").hook = "dayEnd";
        std::erase_if(s.nodeList, [](const DialogueNode& n) { return n.key.rfind("night_", 0) == 0; });
    };
    // Builds on the three changes above and then removes what is left of the day cycle: the end of
    // the day, the labels and the final evaluation.
    const Change noDays = [&](StoryData& s) {
        noSalary(s);
        noDates(s);
        noNights(s);
        // Has to come after noNights, which writes "dayEnd" into this same field.
        At(s, "d1_night").hook = "";
        At(s, "d2").dayLabel = "";
        At(s, "d1").dayLabel = "";
        At(s, "d2_final").hook = "";
    };
    for (const Change& change : {noSalary, noDates, noNights, noDays}) {
        const auto findings = LintFixture(change);
        EXPECT_TRUE(findings.empty())
            << Lines(findings, Severity::Error) << Lines(findings, Severity::Warning);
    }
}

TEST(StoryLintFixture, RecallsOfNodesAndOfFlagsTheStorySetsAreClean) {
    const auto findings = LintFixture([](StoryData& s) {
        // A flag set by a choice's hook and one set by a node's hook, each operator once.
        At(s, "d1_pick").choices[0].hook = "flag";
        // Sets greeted to 2, a value for which the six greeted conditions below hold.
        At(s, "d1_pick").choices[0].hookArg = "greeted:2";
        At(s, "d2").hook = "flag";
        At(s, "d2").hookArg = "weekend";
        // Each entry is one recalled event, and "|" separates nodes of which either will do.
        At(s, "d2").recallsNodes = {"d1_pick", "d1_check|d1_night"};
        At(s, "d2").recallsFlags = {"greeted>=1", "greeted==2", "greeted!=0",
                                    "greeted<=3", "greeted>1",  "greeted<3"};
        // The hook on d2 gives weekend no number. A bare flag name stores 1, as the hook tests
        // show, so the condition can be met.
        At(s, "d2_final").recallsFlags = {"weekend>=1"};
    });
    EXPECT_TRUE(findings.empty()) << Lines(findings, Severity::Error) << Lines(findings, Severity::Warning);
}

// A row is one change to the fixture and one finding it must cause. A row that leaves out words
// gets the empty function and so the unchanged FixtureVocabulary.
struct LintCase {
    const char* name;
    Change change;
    Severity severity;
    const char* node;                                  // "" for a finding of no node
    const char* message;                               // the finding's message starts with this
    std::function<void(StoryVocabulary&)> words = {};  // a change of what the game knows, if any
};

class StoryLintCheck : public ::testing::TestWithParam<LintCase> {};

// Looks for one finding that agrees in severity, node and start of message at once. Further
// findings are allowed, because one change can break several rules: labelling d2 "DAY 3" both
// skips a day and leaves DAY 2 unplayed, and each has its own row.
TEST_P(StoryLintCheck, FindsTheFault) {
    const LintCase& c = GetParam();
    const auto findings = LintFixture(c.change, c.words);
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const LintFinding& f) {
        // rfind with position 0 can match only at the very start, so this tests a prefix and the
        // rest of the message is free to change.
        return f.severity == c.severity && f.node == c.node && f.message.rfind(c.message, 0) == 0;
    });
    // Written the way FormatFinding writes, with "-" for no node, so that the expected line can be
    // held against the found ones below it.
    EXPECT_TRUE(found) << "expected " << (c.severity == Severity::Error ? "E " : "W ")
                       << (*c.node ? c.node : "-") << ": " << c.message
                       << "\nfound:" << Lines(findings, Severity::Error)
                       << Lines(findings, Severity::Warning);
}

const Severity E = Severity::Error;
const Severity W = Severity::Warning;

// The changes are stored here and run inside the tests, each on a freshly parsed fixture, so the
// order of the rows has no effect on their results. Many rows name nodes of base.json, and the
// EmptyKey row even counts them: its added node is reported as node 16, so a node added to the
// fixture changes that message.
const LintCase Cases[] = {
    // References.
    {"StartNameNoNode", [](StoryData& s) { s.startNode = "x"; }, E, "", "startNode 'x' names no node"},
    {"StartNotFirst", [](StoryData& s) { std::swap(s.nodeList[0], s.nodeList[1]); }, W, "d1",
     "the start node is not the first"},
    {"DuplicateKey", [](StoryData& s) { s.nodeList.push_back(Node("d2", "또", "")); }, E, "d2",
     "a second node of this key"},
    {"EmptyKey", [](StoryData& s) { s.nodeList.push_back(Node("", "무명", "")); }, E, "",
     "node 16 has no key"},
    {"MovedToNoNode",
     [](StoryData& s) {
         s.movedNodes.push_back({"d0_old", "d0_gone"});
     },
     E, "", "movedNodes: 'd0_old' moves to 'd0_gone', which leads to no node"},
    {"MovedInALoop",
     [](StoryData& s) {
         // Each key moves to the other, so following them never arrives at a node. The lint has to
         // notice the circle and report it like a move that leads nowhere.
         s.movedNodes.push_back({"d0_a", "d0_b"});
         s.movedNodes.push_back({"d0_b", "d0_a"});
     },
     E, "", "movedNodes: 'd0_a' moves to 'd0_b', which leads to no node"},
    {"MovedKeyStillANode",
     [](StoryData& s) {
         // The target is a real node; what is wrong is the source, since d2 is listed as moved
         // while the story still has it.
         s.movedNodes.push_back({"d2", "d1"});
     },
     W, "d2", "movedNodes lists this key, which is still a node"},
    {"NextNamesNoNode", [](StoryData& s) { At(s, "d1").next = "nowhere"; }, E, "d1",
     "next names no node: nowhere"},
    {"BranchTargetEmpty", [](StoryData& s) { At(s, "d1_check").nextIfFail = ""; }, E, "d1_check",
     "nextIfFail is empty"},
    {"ChoiceTargetEmpty", [](StoryData& s) { At(s, "d1_pick").choices[0].next = ""; }, E, "d1_pick",
     "choices[0].next is empty"},
    {"DateSceneMissing", [](StoryData& s) { At(s, "date_choa_cafe").key = "date_choa_park"; }, E, "",
     "no date scene date_choa_cafe"},
    {"NightMessageMissing", [](StoryData& s) { At(s, "night_choa_msg").key = "night_choa"; }, E, "",
     "no night scene night_choa_msg"},
    {"EndingMissing", [](StoryData& s) { At(s, "ending_normal").key = "ending_plain"; }, E, "",
     "no ending node ending_normal"},
    {"NightSceneOfNoDay",
     [](StoryData& s) { s.nodeList.push_back(Node("night_sera_d9", "밤", "night_back")); }, W,
     "night_sera_d9", "night scene of day 9"},
    {"NightScenesOfOneHeroine",
     [](StoryData& s) { s.nodeList.push_back(Node("night_sera_d1", "밤", "night_back")); }, W, "",
     "night scenes of a day for only one heroine"},
    {"NothingLeadsHere", [](StoryData& s) { s.nodeList.push_back(Node("lost", "길 잃은 줄", "d2")); }, W,
     "lost", "nothing leads to this node"},
    // Where the story rests.
    {"DeadEnd", [](StoryData& s) { At(s, "d2").next = ""; }, E, "d2", "dead end"},
    {"DateSceneWithoutDateEnd", [](StoryData& s) { At(s, "date_end").hook = ""; }, E, "date_end",
     "the scene rests without dateEnd"},
    {"SceneChangesTheDay", [](StoryData& s) { At(s, "date_alone").dayLabel = "DAY 2"; }, E, "date_alone",
     "a scene node changes the day"},
    {"SceneInTheMainStory", [](StoryData& s) { At(s, "d2").next = "date_alone"; }, E, "date_alone",
     "a scene node is part of the main story"},
    {"WaitingHookInsideAScene", [](StoryData& s) { At(s, "date_alone").hook = "night"; }, E, "date_alone",
     "waiting hook night inside the scene"},
    {"HookAfterTheEnd",
     [](StoryData& s) {
         // Gives the ending a second node, so that it comes to rest on one that has both a line
         // and a hook. The hook itself is well formed; only its place is at fault.
         At(s, "ending_normal").next = "credits";
         auto credits = Node("credits", "끝", "");
         credits.hook = "flag";
         credits.hookArg = "seen";
         s.nodeList.push_back(credits);
     },
     E, "credits", "the ending rests on hook flag"},
    {"SilentLoop",
     [](StoryData& s) {
         // Nodes without text are crossed at once, so a run entering this pair would go round
         // without ever stopping for the player.
         s.nodeList.push_back(Node("loop_a", "", "loop_b"));
         s.nodeList.push_back(Node("loop_b", "", "loop_a"));
     },
     E, "loop_a", "loop of nodes without text"},
    // Speakers, pictures, choices.
    {"UnknownSpeaker", [](StoryData& s) { At(s, "d2").speaker = "누군가"; }, W, "d2",
     "unknown speaker 누군가"},
    {"SideSpeakerOverAPicture", [](StoryData& s) { At(s, "d2").speaker = "김 부장"; }, W, "d2",
     "김 부장 speaks over a heroine's picture"},
    {"EmotionWithoutAPicture", [](StoryData& s) { At(s, "d1").emotion = "sad"; }, W, "d1",
     "no picture of 세라 for emotion 'sad'"},
    {"EmotionWithoutASpeaker", [](StoryData& s) { At(s, "d2").emotion = "happy"; }, W, "d2",
     "emotion without a speaker"},
    {"SpeakerWithoutALine", [](StoryData& s) { At(s, "d2_date").speaker = "세라"; }, W, "d2_date",
     "speaker without a line"},
    {"BackgroundWithoutMusic", [](StoryData& s) { At(s, "d2").background = "rooftop_dawn"; }, W, "d2",
     "background rooftop_dawn has no music"},
    {"BackgroundWithoutPicture", [](StoryData& s) { At(s, "d2").background = "roof"; }, E, "d2",
     "no picture for background roof"},
    {"EventPictureMissing", [](StoryData& s) { At(s, "ending_normal").cgKey = "cg_none"; }, E,
     "ending_normal", "no event picture cg_none"},
    {"FadeOutOfRange", [](StoryData& s) { At(s, "d2").fadeOut = 9; }, W, "d2", "fade out of range"},
    {"OutfitSheDoesNotHave", [](StoryData& s) { At(s, "d2").outfit = "세라:swimsuit"; }, E, "d2",
     "세라 has no outfit 'swimsuit'"},
    {"OutfitOfNoHeroine", [](StoryData& s) { At(s, "d2").outfit = "세라:weekend,김 부장:coat"; }, E, "d2",
     "outfit for 김 부장, who is no heroine"},
    {"OutfitWithoutHeroine", [](StoryData& s) { At(s, "d2").outfit = "weekend"; }, E, "d2",
     "outfit 'weekend' is not heroine:outfit"},
    {"OutfitWithoutPicture", [](StoryData& s) { At(s, "d2").outfit = "초아:coat"; }, E, "d2",
     "no picture of 초아 in outfit coat"},
    {"ChoiceWithoutLabel", [](StoryData& s) { At(s, "d1_pick").choices[0].text = ""; }, E, "d1_pick",
     "choices[0] has no label"},
    {"ChoiceRequiresNoItem", [](StoryData& s) { At(s, "d1_pick").choices[1].requiresItem = "gold"; }, E,
     "d1_pick", "choices[1] requires 'gold'"},
    {"EveryChoiceNeedsAnItem", [](StoryData& s) { At(s, "d1_pick").choices[0].requiresItem = "ring"; }, E,
     "d1_pick", "no choice is offered without an item"},
    {"DeltaForNoHeroine", [](StoryData& s) { At(s, "d1_pick").choices[0].affinityDelta[0].key = "부장"; }, E,
     "d1_pick", "choices[0] changes a value of '부장'"},
    {"DeltaOfZero", [](StoryData& s) { At(s, "d1_pick").choices[0].affinityDelta[0].value = 0; }, W,
     "d1_pick", "choices[0] has a delta of 0"},
    // Branches.
    {"TwoChecks", [](StoryData& s) { At(s, "d1_check").flagCheck = "met"; }, W, "d1_check",
     "more than one check: only affinityCheck counts"},
    {"CheckWithoutTarget", [](StoryData& s) { At(s, "d1_check").nextIfFail.reset(); }, W, "d1_check",
     "check without a target"},
    {"TargetWithoutCheck", [](StoryData& s) { At(s, "d1_check").affinityCheck = ""; }, W, "d1_check",
     "branch target without a check"},
    {"CheckOnNoHeroine", [](StoryData& s) { At(s, "d1_check").affinityCheck = "부장"; }, E, "d1_check",
     "check on '부장'"},
    {"ItemCheckOnNoItem",
     [](StoryData& s) {
         // The affinity check is cleared first because, as the TwoChecks row shows, it is the one
         // that counts when a node has several. The next two statements of this kind follow the
         // same rule.
         At(s, "d1_check").affinityCheck = "";
         At(s, "d1_check").itemCheck = "gold";
     },
     E, "d1_check", "item check on 'gold'"},
    {"FlagRangeNeverPasses",
     [](StoryData& s) {
         auto& n = At(s, "d1_check");
         n.affinityCheck = "";
         n.flagCheck = "met";
         // No integer is at least 3 and at most 2, so the passing way could never be taken.
         n.flagMin = 3;
         n.flagMax = 2;
     },
     E, "d1_check", "flag range 3..2 can never pass"},
    {"LineHiddenByABranch", [](StoryData& s) { At(s, "d1_check").nextIfPass = "d1_night"; }, E, "d1_check",
     "line or choices hidden by a branch that always jumps"},
    // Hooks.
    {"UnknownHook", [](StoryData& s) { At(s, "d2").hook = "Buy"; }, E, "d2", "unknown hook Buy"},
    {"WaitingHookOnAChoice", [](StoryData& s) { At(s, "d1_pick").choices[0].hook = "night"; }, E, "d1_pick",
     "waiting choices[0].hook night on a choice"},
    {"ArgumentOfAHookWithout", [](StoryData& s) { At(s, "d1").hookArg = "x"; }, W, "d1",
     "hook payday takes no argument"},
    {"ArgumentWithoutAHook", [](StoryData& s) { At(s, "d2").hookArg = "x"; }, W, "d2",
     "hookArg 'x' without a hook"},
    {"BuyOfNoItem",
     [](StoryData& s) {
         // The argument must be an item of the vocabulary, which here means coffee or ring.
         At(s, "d2").hook = "buy";
         At(s, "d2").hookArg = "gold";
     },
     E, "d2", "hook buy of 'gold'"},
    {"GiveWithoutHeroine", [](StoryData& s) { At(s, "d1_pick").choices[1].hookArg = "coffee"; }, E, "d1_pick",
     "choices[1].hook give needs item:heroine, not 'coffee'"},
    {"GiveOfThreeParts", [](StoryData& s) { At(s, "d1_pick").choices[1].hookArg = "coffee:세라:x"; }, E,
     "d1_pick", "choices[1].hook give needs item:heroine"},
    {"GiveWithoutRequiringIt", [](StoryData& s) { At(s, "d1_pick").choices[1].requiresItem = ""; }, E,
     "d1_pick", "choices[1].hook give of coffee on a choice that does not require it"},
    {"FlagWithoutName",
     [](StoryData& s) {
         // The part before the colon is the flag's name, and here it is empty while the value 2
         // reads well.
         At(s, "d2").hook = "flag";
         At(s, "d2").hookArg = ":2";
     },
     E, "d2", "hook flag without a flag name"},
    {"FlagValueNotANumber",
     [](StoryData& s) {
         // The runner accepts such a value and stores 1 instead, as the hook tests show for
         // "route:abc". Play alone would not reveal the slip, so the lint makes it an error.
         At(s, "d2").hook = "flag";
         At(s, "d2").hookArg = "met:x";
     },
     E, "d2", "hook flag value in 'met:x' is not an integer"},
    {"RouteOutOfRange",
     [](StoryData& s) {
         // 7 is a proper integer, so this row is about the range of route and not about the form
         // of the argument.
         At(s, "d2").hook = "flag";
         At(s, "d2").hookArg = "route:7";
     },
     E, "d2", "hook flag sets route 7"},
    {"AmountNotAboveZero",
     [](StoryData& s) {
         // At play an amount of 0 or less falls back to the default cut of 15 (a cap of 100
         // becomes 85 in the hook tests), so the story still runs and a warning is enough.
         At(s, "d2").hook = "lowerJealousyCap";
         At(s, "d2").hookArg = "-5";
     },
     W, "d2", "hook lowerJealousyCap amount '-5' is not above 0"},
    // Text that never shows.
    {"TextOnAWaitingHook", [](StoryData& s) { At(s, "d1_night").text = "씻고 누웠다."; }, E, "d1_night",
     "text on a node whose hook night can take over before it types"},
    {"ChoicesOnAWaitingHook", [](StoryData& s) { At(s, "d2_date").choices = At(s, "d1_pick").choices; }, E,
     "d2_date", "choices on a node whose hook date can take over"},
    // The day cycle.
    {"LabelNotADay", [](StoryData& s) { At(s, "d2").dayLabel = "토요일"; }, E, "d2",
     "day label '토요일' is not DAY <n>"},
    {"DayDiffersFromLabel", [](StoryData& s) { At(s, "d2").day = 3; }, E, "d2", "day differs from its label"},
    {"DaySkipped", [](StoryData& s) { At(s, "d2").dayLabel = "DAY 3"; }, E, "d2",
     "DAY 1 is followed by DAY 3"},
    {"DayNeverPlayed", [](StoryData& s) { At(s, "d2").dayLabel = "DAY 3"; }, E, "", "DAY 2 is never played"},
    {"DayBeginsBeforeTheLastEnds", [](StoryData& s) { At(s, "d1_night").hook = ""; }, E, "d2",
     "DAY 2 begins before DAY 1 has ended"},
    {"StoryGoesOnAfterTheDayEnded",
     [](StoryData& s) {
         // d1_night ends DAY 1. The added line stands between it and d2 without a label of its
         // own, so it still belongs to the day that is over.
         At(s, "d1_night").next = "d1_late";
         s.nodeList.push_back(Node("d1_late", "아직 안 잤다.", "d2"));
     },
     E, "d1_late", "the story goes on after DAY 1 ended"},
    {"DayEndsTwice",
     [](StoryData& s) {
         At(s, "d1_night").next = "d1_again";
         // Has no text on purpose, as a line on a waiting hook is an error of another kind. The
         // label keeps the node in DAY 1, which d1_night has already ended.
         auto again = Node("d1_again", "", "d2");
         again.dayLabel = "DAY 1";
         again.hook = "dayEnd";
         s.nodeList.push_back(again);
     },
     E, "d1_again", "DAY 1 ends twice"},
    {"DateOnAWeekday", [](StoryData& s) { At(s, "d1_check").hook = "date"; }, E, "", "date hook on DAY 1"},
    {"WeekendWithoutADate", [](StoryData&) {}, E, "", "weekend DAY 1 offers no date",
     [](StoryVocabulary& v) {
         // The story stays as it is and the calendar changes: DAY 1 becomes a weekend day, and the
         // fixture has its date hook on DAY 2 only.
         v.weekendDays = {1, 2};
     }},
    {"SalaryTwiceAWeek", [](StoryData& s) { At(s, "d2").hook = "payday"; }, E, "",
     "week 1 pays the salary 2 times"},
    {"NoSalary", [](StoryData&) {}, E, "", "week 2 pays the salary 0 times",
     [](StoryVocabulary& v) { v.daysPerWeek = 1; }},
    {"FinalEvaluationMissing", [](StoryData& s) { At(s, "d2_final").hook = ""; }, E, "",
     "the final evaluation does not run on DAY 2 alone"},
    {"EndingHookLeadsElsewhere",
     [](StoryData& s) {
         // The story still arrives at ending_normal, one node later. The check wants the hook's
         // own next to name it, not merely to lead there.
         At(s, "d2_final").next = "d2_after";
         s.nodeList.push_back(Node("d2_after", "", "ending_normal"));
     },
     E, "d2_final", "the ending hook's next is not ending_normal"},
    {"NightSceneWithoutANight",
     [](StoryData& s) {
         // Both heroines get a scene, because one alone would also bring the warning about night
         // scenes for only one heroine. The day is within the game, so the missing night menu is
         // what remains.
         s.nodeList.push_back(Node("night_sera_d2", "밤", "night_back"));
         s.nodeList.push_back(Node("night_choa_d2", "밤", "night_back"));
     },
     W, "night_sera_d2", "DAY 2 has no night menu"},
    // What a line recalls.
    {"RecallsNoNode", [](StoryData& s) { At(s, "d2").recallsNodes = {"d1_pick|d1_lunch"}; }, E, "d2",
     "recalls node d1_lunch, which the story does not have"},
    {"RecallsAnEmptyAlternative", [](StoryData& s) { At(s, "d2").recallsNodes = {"d1_pick|"}; }, E, "d2",
     "recallsNodes entry 'd1_pick|' has an empty node key"},
    {"RecallsAFlagNothingSets", [](StoryData& s) { At(s, "d2").recallsFlags = {"promise>=1"}; }, E, "d2",
     "recalls flag promise, which no flag hook of the story sets"},
    {"RecallsAConditionThatDoesNotRead", [](StoryData& s) { At(s, "d2").recallsFlags = {"promise=>1"}; }, E,
     "d2", "recallsFlags entry 'promise=>1' cannot be read"},
    {"RecallsAConditionWithoutAName", [](StoryData& s) { At(s, "d2").recallsFlags = {"==1"}; }, E, "d2",
     "recallsFlags entry '==1' cannot be read"},
    {"RecallsAConditionWithoutANumber", [](StoryData& s) { At(s, "d2").recallsFlags = {"met>=x"}; }, E, "d2",
     "recallsFlags entry 'met>=x' cannot be read"},
    // Lines that do not fit.
    {"LineTooLongForTheBox",
     [](StoryData& s) { At(s, "d2").text = "가나다라마바사아자차카타파하가나다라마바사"; }, E, "d2",
     "the line needs 3 lines, the dialogue box shows 2"},
    {"LineBreaksCount", [](StoryData& s) { At(s, "d2").text = "하나\n둘\n셋"; }, E, "d2",
     "the line needs 3 lines"},
    {"ChoiceTooLongForItsButton",
     [](StoryData& s) { At(s, "d1_pick").choices[0].text = "가나다라마바사아자차카"; }, E, "d1_pick",
     "choices[0] label needs 2 lines, its button shows 1"},
};

INSTANTIATE_TEST_SUITE_P(Checks, StoryLintCheck, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<LintCase>& c) {
                             return std::string(c.param.name);
                         });

// ── The file's record layout ───────────────────────────────────────────────

struct LayoutCase {
    const char* name;
    // Whole JSON text and not a change to the fixture: the order of members and names the story
    // does not know are matters of the written file, which LintStoryLayout reads directly.
    const char* text;
    Severity severity;
    const char* node;
    // Compared as a prefix too. The NotJson row needs this, since it leaves open what follows "not
    // JSON: ".
    const char* message;
};

class StoryLayoutCheck : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(StoryLayoutCheck, FindsTheFault) {
    const LayoutCase& c = GetParam();
    const auto findings = LintStoryLayout(c.text);
    // Stricter than StoryLintCheck: the text must cause this finding and no other. It also guards
    // the uses of findings[0] below, as ASSERT leaves the test when the list is empty.
    ASSERT_EQ(findings.size(), 1u) << Lines(findings, Severity::Error) << Lines(findings, Severity::Warning);
    EXPECT_EQ(findings[0].severity, c.severity);
    EXPECT_EQ(findings[0].node, c.node);
    EXPECT_EQ(findings[0].message.rfind(c.message, 0), 0u) << findings[0].message;
}

// A fault inside a choice is reported on the node that holds it, with the path in the message, as
// in choices[0].gag. The first and last rows expect an empty node because their faults lie outside
// the node list.
INSTANTIATE_TEST_SUITE_P(
    Layout, StoryLayoutCheck,
    ::testing::Values(
        LayoutCase{"NotJson", "{\"id\":", E, "", "not JSON: "},
        LayoutCase{"UnknownMember", R"({"id":"s","startNode":"a","nodeList":[{"key":"a","txt":"x"}]})", W,
                   "a", "unknown member txt is ignored"},
        LayoutCase{"OutOfOrder", R"({"id":"s","startNode":"a","nodeList":[{"text":"x","key":"a"}]})", W, "a",
                   "member key out of order or repeated"},
        LayoutCase{"WrongType", R"({"id":"s","startNode":"a","nodeList":[{"key":"a","day":"2"}]})", E, "a",
                   "day is not a 32-bit integer"},
        LayoutCase{"ChoiceField",
                   R"({"id":"s","startNode":"a","nodeList":[{"key":"a","choices":[{"gag":1}]}]})", E, "a",
                   "choices[0].gag is not true or false"},
        LayoutCase{"TopLevel", R"({"id":"s","start":"a","nodeList":[]})", W, "",
                   "unknown member start is ignored"}),
    [](const ::testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.name); });

#ifdef CUBICLOVE_HAVE_SDL
// ── Measured with the shipped font in the scene's own boxes ─────────────────

// Choices are thumb-sized buttons, tall enough for two lines of their text.
TEST(StoryLintMeasured, TheDialogueBoxShowsSeveralLinesAndAChoiceTwo) {
    SdlTextLayout fonts(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts");
    // Without the fonts the counts below would say nothing about the shipped look, so the test
    // stops here.
    ASSERT_TRUE(fonts.Available());
    const auto boxes = ReadSceneTextBoxes();
    ASSERT_TRUE(boxes);
    EXPECT_GE(fonts.VisibleLines(boxes->dialogue), 3);
    // An exact count, unlike the one for the dialogue box: the next test expects a message that
    // says the button shows 2.
    EXPECT_EQ(fonts.VisibleLines(boxes->choice), 2);
    EXPECT_EQ(fonts.LineCount("잠깐, 나랑 얘기 좀 해.", boxes->dialogue), 1);
    EXPECT_EQ(fonts.LineCount("잠깐, 나랑 얘기 좀 해.", boxes->choice), 1);
}

TEST(StoryLintMeasured, ALineMuchLongerThanTheBoxIsFound) {
    SdlTextLayout fonts(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts");
    const auto boxes = ReadSceneTextBoxes();
    ASSERT_TRUE(boxes);
    // LintTextFit is called by itself below, so only the layout and the boxes are filled in;
    // vocabulary and resources keep their defaults.
    StoryLintContext context;
    context.layout = &fonts;
    context.dialogueBox = boxes->dialogue;
    context.choiceLabel = boxes->choice;
    std::string longLine;
    // The phrase is seven characters with its spaces, so forty of them make a line of 280.
    for (int i = 0; i < 40; ++i) longLine += "다시 한 번 ";
    const auto story = Changed([&](StoryData& s) {
        At(s, "d2").text = longLine;
        // Chosen to wrap to exactly three lines in the shipped font, a number the expected message
        // contains. A change of font, font size or button width may call for another label.
        At(s, "d1_pick").choices[0].text =
            "그 말은 오늘 하루 종일 생각해 봤는데 역시 아니라고 생각해요. 내일 다시 천천히 이야기해 보면 "
            "어떨까요, "
            "점심이라도 먹으면서";
    });
    ASSERT_TRUE(story);
    std::vector<LintFinding> findings;
    LintTextFit(*story, context, findings);
    // Two findings and no more also shows that the fixture's other lines and labels fit the real
    // boxes.
    ASSERT_EQ(findings.size(), 2u) << Lines(findings, Severity::Error);
    // In file order: the choice's node comes first.
    EXPECT_EQ(findings[0].node, "d1_pick");
    EXPECT_EQ(findings[0].message.rfind("choices[0] label needs 3 lines, its button shows 2", 0), 0u)
        << findings[0].message;
    EXPECT_EQ(findings[1].node, "d2");
    EXPECT_EQ(findings[1].message.rfind("the line needs ", 0), 0u) << findings[1].message;
}

// A line that fills the box at the usual size runs over two pages at the largest: a warning, no error.
TEST(StoryLintMeasured, ALineThatNeedsASecondPageAtTheLargestSizeIsAWarning) {
    SdlTextLayout fonts(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Fonts");
    const auto boxes = ReadSceneTextBoxes();
    ASSERT_TRUE(boxes);
    StoryLintContext context;
    context.layout = &fonts;
    context.dialogueBox = boxes->dialogue;
    context.choiceLabel = boxes->choice;
    // Steps are counted from 0, so Steps - 1 is the last and largest text size.
    context.largestDialogueBox = TextSizeLook::Scaled(boxes->dialogue, TextSizeLook::Steps - 1);
    const int shown = fonts.VisibleLines(boxes->dialogue);
    // Grows by whole phrases for as long as the next one still fits, and so ends as the longest
    // repetition the box can show at the usual size. Measuring it here keeps the test independent
    // of the font's exact widths.
    std::string full;
    while (fonts.LineCount(full + "다시 한 번 ", boxes->dialogue) <= shown) full += "다시 한 번 ";
    // Checks the premise before the lint runs: the same text must overflow the box at the largest
    // size, or there would be no warning to expect.
    ASSERT_GT(fonts.LineCount(full, context.largestDialogueBox),
              fonts.VisibleLines(context.largestDialogueBox));
    const auto story = Changed([&](StoryData& s) { At(s, "d2").text = full; });
    ASSERT_TRUE(story);
    std::vector<LintFinding> findings;
    LintTextFit(*story, context, findings);
    // One finding means that the line is not also reported as an error at the usual size.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].severity, Severity::Warning);
    EXPECT_EQ(findings[0].node, "d2");
    EXPECT_EQ(findings[0].message.rfind("at the largest text size the line needs ", 0), 0u)
        << findings[0].message;
}
#endif

}  // namespace
}  // namespace Cubiclove

namespace Cubiclove {
namespace {

// A story that gives the album hints gives one for every ending, and only for endings; one that gives
// none is left alone (the album shows ？？？).
TEST(StoryLintFixture, AStoryWithHintsIsWarnedOfAnEndingWithoutOneAndOfAHintForNoEnding) {
    const auto findings = LintFixture([](StoryData& s) {
        s.nodeList.push_back(Node("ending_secret", "아무도 모르는 결말.", ""));
        // Makes the added node a reachable ending of the story. It gets no hint below, while
        // ending_lost gets one without being a node at all.
        At(s, "d1_pick").choices[0].next = "ending_secret";
        s.endingHints.push_back({"ending_normal", "서두르지 않으면.", ""});
        s.endingHints.push_back({"ending_lost", "어디에도 없는 결말.", ""});
    });
    // The change may cause findings that have nothing to do with the album, so only those that
    // mention a hint are kept. They are compared in full and in order, the one without a node
    // first.
    std::vector<std::string> album;
    for (const auto& f : findings)
        if (f.message.find("hint") != std::string::npos) album.push_back(FormatFinding(f));
    EXPECT_EQ(
        album,
        (std::vector<std::string>{
            "W -: a hint for ending_lost, which is not an ending of the story",
            "W ending_secret: the ending has no hint: the album shows ？？？ for it until it is seen"}));
}

}  // namespace
}  // namespace Cubiclove
