// Lint of the shipped story file: layout, references, vocabulary, composed keys, reachability, day cycle.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/Log.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

// ── What the story may name ────────────────────────────────────────────────

const std::set<std::string> Heroines = {"세라", "초아"};
// Colleagues who speak without a picture of their own: their lines hide the heroine's picture, so taps
// are never attributed to them.
const std::set<std::string> SideSpeakers = {"김 부장", "민 대리"};
const std::set<std::string> Emotions = {"neutral", "happy", "shy", "sad", "angry", "surprise"};
const std::set<std::string> CatalogueItems = {"coffee",  "macaron", "handcream", "lipstick", "perfume",
                                              "keyring", "cake",    "ring",      "hangover", "umbrella"};
// Backgrounds the music table knows; any other key plays the daily track with a warning.
const std::set<std::string> Backgrounds = {"cafe",      "pantry",     "street",       "subway",
                                           "gogijip",   "hangang",    "rooftop",      "hospital",
                                           "home_room", "office_day", "meeting_room", "office_night"};
const std::vector<std::string> DateLocations = {"cafe", "cinema", "hangang", "park", "nightview", "travel"};
const std::vector<std::string> EndingKeys = {"bad_scandal",  "bad_isolated", "bad_choa_left", "bad_sera_left",
                                             "bad_bankrupt", "bad_twotimer", "true_sera",     "true_choa",
                                             "good_sera",    "good_choa",    "normal"};
const std::set<int> WeekendDays = {6, 13, 20, 27};
constexpr int LastDay = 28;
constexpr std::size_t MaxLineLength = 60;    // code points in the dialogue box
constexpr std::size_t MaxChoiceLength = 32;  // code points on a choice button

enum class Arg { None, Item, ItemForHeroine, Flag, Amount };

struct HookRule {
    Arg arg;
    // A waiting hook continues with the next of the node it runs on, so it belongs on a node, never on
    // a choice; the day cycle check below follows nodes only.
    bool nodeOnly;
};

const std::map<std::string, HookRule> Hooks = {
    {"buy", {Arg::Item, false}},
    {"give", {Arg::ItemForHeroine, false}},
    {"payday", {Arg::None, false}},
    {"flag", {Arg::Flag, false}},
    {"freezeJealousy", {Arg::None, false}},
    {"lowerJealousyCap", {Arg::Amount, false}},
    {"rumor", {Arg::None, false}},
    {"date", {Arg::None, true}},
    {"dateEnd", {Arg::None, true}},
    {"night", {Arg::None, true}},
    {"dayEnd", {Arg::None, true}},
    {"ending", {Arg::None, true}},
};

// ── Small helpers ──────────────────────────────────────────────────────────

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::optional<int> ParseInt(std::string_view text) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    if (text[0] == '-') value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

std::string Report(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) out += "\n  " + p;
    return out;
}

std::string ReadStoryText() {
    const std::filesystem::path file =
        std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources" / "Dialogue" / "story.json";
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ── Record layout, checked against the records' own field lists ────────────

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
    using Element = E;
};

template <class R>
void CheckRecord(simdjson::dom::object object, const std::string& where, std::vector<std::string>& problems);

template <class T>
void CheckValue(simdjson::dom::element value, const std::string& where, std::vector<std::string>& problems) {
    using Type = simdjson::dom::element_type;
    const Type type = value.type();
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) {
        if (type != Type::STRING) problems.push_back(where + ": not a string");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (type != Type::BOOL) problems.push_back(where + ": not true or false");
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        std::int64_t number = 0;
        if (type != Type::INT64 || value.get_int64().get(number) != simdjson::SUCCESS || number < INT_MIN ||
            number > INT_MAX)
            problems.push_back(where + ": not a 32-bit integer");
    } else if constexpr (std::is_same_v<T, float>) {
        if (type != Type::INT64 && type != Type::UINT64 && type != Type::DOUBLE)
            problems.push_back(where + ": not a number");
    } else if constexpr (IsVector<T>::value) {
        simdjson::dom::array array;
        if (value.get_array().get(array) != simdjson::SUCCESS) {
            problems.push_back(where + ": not a list");
            return;
        }
        std::size_t index = 0;
        for (const simdjson::dom::element element : array) {
            std::string at = where + "[" + std::to_string(index++) + "]";
            std::string_view key;
            if (element["key"].get_string().get(key) == simdjson::SUCCESS) at += "(" + std::string(key) + ")";
            CheckValue<typename IsVector<T>::Element>(element, at, problems);
        }
    } else {
        simdjson::dom::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS) {
            problems.push_back(where + ": not an object");
            return;
        }
        CheckRecord<T>(object, where, problems);
    }
}

// Visits a record's fields in declaration order and checks the member of each name.
struct MemberWalk {
    simdjson::dom::object object;
    const std::string& where;
    std::vector<std::string>& problems;
    std::vector<std::string> names;

    template <class T>
    void operator()(const char* name, T&) {
        names.emplace_back(name);
        simdjson::dom::element value;
        if (object[name].get(value) != simdjson::SUCCESS) return;
        CheckValue<T>(value, where + "." + name, problems);
    }
};

template <class R>
void CheckRecord(simdjson::dom::object object, const std::string& where, std::vector<std::string>& problems) {
    R record{};
    MemberWalk walk{object, where, problems, {}};
    record.Fields(walk);
    std::ptrdiff_t last = -1;
    for (const auto member : object) {
        const std::string name(member.key);
        const auto found = std::find(walk.names.begin(), walk.names.end(), name);
        if (found == walk.names.end()) {
            problems.push_back(where + ": unknown member " + name);
            continue;
        }
        const std::ptrdiff_t index = found - walk.names.begin();
        if (index <= last) problems.push_back(where + ": member " + name + " out of order or repeated");
        last = index;
    }
}

// ── The story graph as the runner walks it ─────────────────────────────────

// The first non-empty check field decides; empty when the node has no check.
std::string EffectiveCheck(const DialogueNode& node) {
    for (const std::string* field :
         {&node.affinityCheck, &node.jealousyCheck, &node.itemCheck, &node.flagCheck, &node.distanceCheck})
        if (!field->empty()) return *field;
    return {};
}

bool BranchesAlways(const DialogueNode& node) {
    return !EffectiveCheck(node).empty() && node.nextIfPass && node.nextIfFail;
}

// Every key the runner can go to from this node by itself.
std::vector<std::string> Successors(const DialogueNode& node) {
    std::vector<std::string> out;
    if (!EffectiveCheck(node).empty()) {
        if (node.nextIfPass) out.push_back(*node.nextIfPass);
        if (node.nextIfFail) out.push_back(*node.nextIfFail);
        if (BranchesAlways(node)) return out;
    }
    if (!node.choices.empty()) {
        for (const Choice& choice : node.choices) out.push_back(choice.next);
    } else if (!node.next.empty()) {
        out.push_back(node.next);
    }
    return out;
}

class StoryLintTest : public ::testing::Test {
public:
    // The file is read and parsed once for the whole suite; the story is never changed afterwards.
    static void SetUpTestSuite() {
        text = ReadStoryText();
        CapturedLog log;
        LogScope scope(log);
        story = StoryLoader::Parse(text, "story.json");
        parseLog = Report(log.Messages());
    }
    static void TearDownTestSuite() { story.reset(); }
    void SetUp() override {
        ASSERT_FALSE(text.empty()) << "no story.json under " << CUBICLOVE_ASSETS_DIR;
        ASSERT_NE(story, nullptr) << "story.json does not parse:" << parseLog;
    }

    static const StoryData& Story() { return *story; }
    static const DialogueNode* Find(const std::string& key) { return Story().Find(key); }

    // Keys of night scenes that name a day (night_sera_d3), with that day.
    static std::map<std::string, int> DayNightScenes() {
        static const std::regex pattern("night_(sera|choa)_d([0-9]+)");
        std::map<std::string, int> out;
        for (const auto& node : Story().nodeList) {
            std::smatch match;
            if (std::regex_match(node.key, match, pattern)) out[node.key] = std::stoi(match[2].str());
        }
        return out;
    }

    // The keys the game composes: the twelve date scenes, resting alone and the fallback.
    static std::vector<std::string> DateSceneKeys() {
        std::vector<std::string> out;
        for (const char* who : {"sera", "choa"})
            for (const auto& place : DateLocations) out.push_back(std::string("date_") + who + "_" + place);
        out.emplace_back("date_alone");
        out.emplace_back("date_fallback");
        return out;
    }
    static std::vector<std::string> NightSceneKeys() {
        std::vector<std::string> out = {"night_sera_msg", "night_choa_msg"};
        for (const auto& [key, day] : DayNightScenes()) out.push_back(key);
        return out;
    }
    static std::vector<std::string> EndingNodeKeys() {
        std::vector<std::string> out;
        for (const auto& key : EndingKeys) out.push_back("ending_" + key);
        return out;
    }

    // Every node reachable from the roots through the runner's own moves.
    static std::set<std::string> Reach(const std::vector<std::string>& roots) {
        std::set<std::string> seen;
        std::vector<std::string> open(roots.begin(), roots.end());
        while (!open.empty()) {
            const std::string key = open.back();
            open.pop_back();
            const DialogueNode* node = Find(key);
            if (!node || !seen.insert(key).second) continue;
            for (const auto& next : Successors(*node)) open.push_back(next);
        }
        return seen;
    }

    inline static std::string text;
    inline static std::shared_ptr<StoryData> story;
    inline static std::string parseLog;
};

// ── File and records ───────────────────────────────────────────────────────

TEST_F(StoryLintTest, StartsAtAnIndexedNode) {
    EXPECT_FALSE(Story().nodeList.empty());
    EXPECT_EQ(Story().sourceFile, "story.json");
    ASSERT_NE(Find(Story().startNode), nullptr) << "startNode " << Story().startNode;
    EXPECT_EQ(Story().nodeList.front().key, Story().startNode) << "the story opens at its first node";
}

TEST_F(StoryLintTest, MembersAreRecordFieldsOfTheRightTypeInDeclarationOrder) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(text);
    simdjson::dom::element root;
    ASSERT_EQ(parser.parse(padded).get(root), simdjson::SUCCESS);
    std::vector<std::string> problems;
    CheckValue<StoryData>(root, "story", problems);
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST_F(StoryLintTest, KeysAreUniqueAndNonEmpty) {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < Story().nodeList.size(); ++i) {
        const std::string& key = Story().nodeList[i].key;
        if (key.empty())
            problems.push_back("node " + std::to_string(i) + " has no key");
        else if (!seen.insert(key).second)
            problems.push_back("duplicate key " + key);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// ── References ─────────────────────────────────────────────────────────────

TEST_F(StoryLintTest, EveryTargetNamesAnIndexedNode) {
    std::vector<std::string> problems;
    const auto expect = [&](const std::string& where, const std::string& key, bool emptyAllowed) {
        if (key.empty()) {
            if (!emptyAllowed) problems.push_back(where + " is empty");
        } else if (!Find(key)) {
            problems.push_back(where + " names no node: " + key);
        }
    };
    for (const auto& node : Story().nodeList) {
        // A node's own next is unused when it offers choices or always branches; elsewhere an empty
        // next means the story rests there, which the dead-end test judges.
        expect(node.key + ".next", node.next, true);
        // A present branch target is followed even when empty, and then fails as not found.
        if (node.nextIfPass) expect(node.key + ".nextIfPass", *node.nextIfPass, false);
        if (node.nextIfFail) expect(node.key + ".nextIfFail", *node.nextIfFail, false);
        for (std::size_t i = 0; i < node.choices.size(); ++i)
            expect(node.key + ".choices[" + std::to_string(i) + "].next", node.choices[i].next, false);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

struct ComposedCase {
    std::string key;
};

class StoryComposedKeyTest : public StoryLintTest, public ::testing::WithParamInterface<ComposedCase> {};

TEST_P(StoryComposedKeyTest, NodeExists) {
    EXPECT_NE(Find(GetParam().key), nullptr) << GetParam().key;
}

std::vector<ComposedCase> ComposedCases() {
    std::vector<ComposedCase> cases;
    for (const auto& keys :
         {StoryLintTest::DateSceneKeys(), std::vector<std::string>{"night_sera_msg", "night_choa_msg"},
          StoryLintTest::EndingNodeKeys()})
        for (const auto& key : keys) cases.push_back({key});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, StoryComposedKeyTest, ::testing::ValuesIn(ComposedCases()),
                         [](const ::testing::TestParamInfo<ComposedCase>& c) { return c.param.key; });

TEST_F(StoryLintTest, DayNightScenesNameBothHeroinesAndRealDays) {
    std::set<std::string> who;
    for (const auto& [key, day] : DayNightScenes()) {
        EXPECT_GE(day, 1) << key;
        EXPECT_LE(day, LastDay) << key;
        who.insert(key.substr(0, key.find("_d")));
    }
    EXPECT_EQ(who, (std::set<std::string>{"night_choa", "night_sera"}));
}

TEST_F(StoryLintTest, EveryNodeIsReachable) {
    std::vector<std::string> roots = {Story().startNode};
    for (const auto& keys : {DateSceneKeys(), NightSceneKeys(), EndingNodeKeys()})
        roots.insert(roots.end(), keys.begin(), keys.end());
    const auto reached = Reach(roots);
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList)
        if (!reached.count(node.key)) problems.push_back("unreachable: " + node.key);
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// ── Where the story may rest, and how composed scenes finish ──────────────

TEST_F(StoryLintTest, StoryRestsOnlyInWaitingHooksAndAtTheEndOfEndings) {
    const auto endings = Reach(EndingNodeKeys());
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList) {
        if (!Successors(node).empty()) continue;
        const bool waits = node.hook == "night" || node.hook == "dateEnd";
        if (!waits && !endings.count(node.key)) problems.push_back("dead end: " + node.key);
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

struct SceneCase {
    const char* name;
    std::vector<std::string> (*roots)();
    const char* finalHook;  // the hook every resting node carries; empty: no hook at all in the scene
};

class StorySceneTest : public StoryLintTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(StorySceneTest, StaysInsideAndFinishesWithItsHook) {
    const SceneCase& scene = GetParam();
    const auto main = Reach({Story().startNode});
    const std::string finalHook = scene.finalHook;
    std::vector<std::string> problems;
    for (const auto& root : scene.roots()) {
        if (!Find(root)) continue;  // reported by the composed key test
        for (const auto& key : Reach({root})) {
            const DialogueNode& node = *Find(key);
            const std::string where = root + " → " + key;
            if (!node.dayLabel.empty() || node.day > 0) problems.push_back(where + ": changes the day");
            if (!finalHook.empty() && main.count(key)) problems.push_back(where + ": part of the main story");
            if (Successors(node).empty()) {
                if (node.hook != finalHook) problems.push_back(where + ": rests without " + finalHook);
            } else if (!node.hook.empty() && Hooks.count(node.hook) && Hooks.at(node.hook).nodeOnly) {
                problems.push_back(where + ": waiting hook " + node.hook + " inside the scene");
            } else if (finalHook.empty() && !node.hook.empty()) {
                problems.push_back(where + ": hook " + node.hook + " after the end");
            }
        }
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StorySceneTest,
                         ::testing::Values(SceneCase{"Dates", &StoryLintTest::DateSceneKeys, "dateEnd"},
                                           SceneCase{"Nights", &StoryLintTest::NightSceneKeys, "night"},
                                           SceneCase{"Endings", &StoryLintTest::EndingNodeKeys, ""}),
                         [](const ::testing::TestParamInfo<SceneCase>& c) {
                             return std::string(c.param.name);
                         });

TEST_F(StoryLintTest, NoLoopOfNodesThatNeverStop) {
    // A node without text or choices is crossed at once; a cycle of them would never return.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> problems;
    std::function<void(const std::string&)> visit = [&](const std::string& key) {
        const DialogueNode* node = Find(key);
        if (!node || !node->text.empty() || !node->choices.empty()) return;
        int& mark = state[key];
        if (mark == 1) problems.push_back("loop through " + key);
        if (mark) return;
        mark = 1;
        for (const auto& next : Successors(*node)) visit(next);
        state[key] = 2;
    };
    for (const auto& node : Story().nodeList) visit(node.key);
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// ── Vocabulary ─────────────────────────────────────────────────────────────

TEST_F(StoryLintTest, SpeakersEmotionsAndBackgroundsAreKnown) {
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList) {
        const std::string& who = node.speaker;
        if (Heroines.count(who)) {
            // Without an emotion she speaks off her picture: on the phone, in a message or a call.
            if (!node.emotion.empty() && !Emotions.count(node.emotion))
                problems.push_back(node.key + ": emotion '" + node.emotion + "'");
        } else if (SideSpeakers.count(who)) {
            if (!node.hideCharacter)
                problems.push_back(node.key + ": " + who + " speaks over a heroine's picture");
            if (!node.emotion.empty()) problems.push_back(node.key + ": emotion for " + who);
        } else if (!who.empty()) {
            problems.push_back(node.key + ": unknown speaker " + who);
        } else if (!node.emotion.empty()) {
            problems.push_back(node.key + ": emotion without a speaker");
        }
        if (!who.empty() && node.text.empty()) problems.push_back(node.key + ": speaker without a line");
        if (!node.background.empty() && !Backgrounds.count(node.background))
            problems.push_back(node.key + ": background without music " + node.background);
        if (node.fadeOut < 0.0f || node.fadeOut > 5.0f) problems.push_back(node.key + ": fade out of range");
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST_F(StoryLintTest, LinesFitThePhoneDialogueBox) {
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList) {
        if (CodePoints(node.text) > MaxLineLength) problems.push_back(node.key + ": " + node.text);
        for (const auto& choice : node.choices) {
            if (choice.text.empty()) problems.push_back(node.key + ": choice without a label");
            if (CodePoints(choice.text) > MaxChoiceLength) problems.push_back(node.key + ": " + choice.text);
        }
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST_F(StoryLintTest, BranchChecksAreWellFormed) {
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList) {
        const std::string& k = node.key;
        int checks = 0;
        for (const std::string* field : {&node.affinityCheck, &node.jealousyCheck, &node.itemCheck,
                                         &node.flagCheck, &node.distanceCheck})
            checks += field->empty() ? 0 : 1;
        if (checks > 1) problems.push_back(k + ": more than one check, only the first counts");
        const bool targets = node.nextIfPass || node.nextIfFail;
        if (checks > 0 && !targets) problems.push_back(k + ": check without a target");
        if (checks == 0 && targets) problems.push_back(k + ": target without a check");
        for (const std::string* who : {&node.affinityCheck, &node.jealousyCheck, &node.distanceCheck})
            if (!who->empty() && !Heroines.count(*who)) problems.push_back(k + ": check on " + *who);
        if (!node.itemCheck.empty() && !CatalogueItems.count(node.itemCheck))
            problems.push_back(k + ": item check on " + node.itemCheck);
        if (!node.flagCheck.empty() && node.flagMax != 0 && node.flagMax < node.flagMin)
            problems.push_back(k + ": flag range can never pass");
        // A node that always branches away never shows its line or choices.
        if (BranchesAlways(node) && (!node.text.empty() || !node.speaker.empty() || !node.choices.empty()))
            problems.push_back(k + ": line or choices hidden by a branch that always jumps");
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

TEST_F(StoryLintTest, ChoicesAreOfferableAndNameKnownIds) {
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList) {
        if (node.choices.empty()) continue;
        bool alwaysOffered = false;
        for (std::size_t i = 0; i < node.choices.size(); ++i) {
            const Choice& choice = node.choices[i];
            const std::string where = node.key + ".choices[" + std::to_string(i) + "]";
            alwaysOffered = alwaysOffered || choice.requiresItem.empty();
            if (!choice.requiresItem.empty() && !CatalogueItems.count(choice.requiresItem))
                problems.push_back(where + ": requires " + choice.requiresItem);
            for (const auto* list : {&choice.affinityDelta, &choice.jealousyDelta, &choice.distanceDelta})
                for (const auto& delta : *list) {
                    if (!Heroines.count(delta.key))
                        problems.push_back(where + ": delta for '" + delta.key + "'");
                    if (delta.value == 0) problems.push_back(where + ": delta of 0");
                }
        }
        // With every choice tied to an item the panel can open empty and the story is stuck.
        if (!alwaysOffered) problems.push_back(node.key + ": no choice is offered without an item");
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// Checks a hook and its argument; where is the node or choice that carries it.
void CheckHook(const std::string& where, const std::string& hook, const std::string& arg, bool onChoice,
               const std::string& requiresItem, std::vector<std::string>& problems) {
    if (hook.empty()) {
        if (!arg.empty()) problems.push_back(where + ": argument without a hook");
        return;
    }
    const auto rule = Hooks.find(hook);
    if (rule == Hooks.end()) {
        problems.push_back(where + ": unknown hook " + hook);
        return;
    }
    if (onChoice && rule->second.nodeOnly)
        problems.push_back(where + ": waiting hook " + hook + " on a choice");
    switch (rule->second.arg) {
        case Arg::None:
            if (!arg.empty()) problems.push_back(where + ": " + hook + " takes no argument");
            break;
        case Arg::Item:
            if (!CatalogueItems.count(arg)) problems.push_back(where + ": " + hook + " of '" + arg + "'");
            break;
        case Arg::ItemForHeroine: {
            const auto parts = Split(arg, ':');
            if (parts.size() != 2 || !CatalogueItems.count(parts[0]) || !Heroines.count(parts[1])) {
                problems.push_back(where + ": give needs item:heroine, not '" + arg + "'");
                break;
            }
            // Giving what is not owned fails; the lines after a gift take it for granted.
            if (!onChoice || requiresItem != parts[0])
                problems.push_back(where + ": give of " + parts[0] + " without requiring it");
            break;
        }
        case Arg::Flag: {
            const auto colon = arg.find(':');
            const std::string name = arg.substr(0, colon);
            if (name.empty()) problems.push_back(where + ": flag without a name");
            if (colon == std::string::npos) break;
            const auto value = ParseInt(arg.substr(colon + 1));
            if (!value)
                problems.push_back(where + ": flag value in '" + arg + "' is not an integer");
            else if (name == "route" && (*value < 1 || *value > 4))
                problems.push_back(where + ": route " + std::to_string(*value));
            break;
        }
        case Arg::Amount: {
            const auto value = ParseInt(arg);
            if (!arg.empty() && (!value || *value <= 0))
                problems.push_back(where + ": amount '" + arg + "' would fall back to 15");
            break;
        }
    }
}

TEST_F(StoryLintTest, HooksAreKnownAndTheirArgumentsValid) {
    std::vector<std::string> problems;
    for (const auto& node : Story().nodeList) {
        CheckHook(node.key, node.hook, node.hookArg, false, {}, problems);
        for (std::size_t i = 0; i < node.choices.size(); ++i) {
            const Choice& choice = node.choices[i];
            CheckHook(node.key + ".choices[" + std::to_string(i) + "]", choice.hook, choice.hookArg, true,
                      choice.requiresItem, problems);
        }
    }
    EXPECT_TRUE(problems.empty()) << Report(problems);
}

// ── The day cycle along the main story ─────────────────────────────────────

struct DayWalk {
    std::vector<std::string> problems;
    std::set<int> days;       // days the story reaches
    std::set<int> dateDays;   // days with a date hook
    std::set<int> nightDays;  // days with a night menu
    std::set<int> paydays;
    std::set<int> endingDays;  // days on which the final evaluation runs
};

// Walks every path from the start, carrying the day in force and whether it has ended.
DayWalk WalkDays(const StoryData& story) {
    DayWalk walk;
    static const std::regex label("DAY ([0-9]+)");
    std::set<std::tuple<std::string, int, bool>> seen;
    std::vector<std::tuple<std::string, int, bool>> open = {{story.startNode, 0, true}};
    while (!open.empty()) {
        auto [key, day, ended] = open.back();
        open.pop_back();
        const DialogueNode* node = story.Find(key);
        if (!node || !seen.insert({key, day, ended}).second) continue;
        if (!node->dayLabel.empty()) {
            std::smatch match;
            if (!std::regex_match(node->dayLabel, match, label)) {
                walk.problems.push_back(key + ": label '" + node->dayLabel + "'");
                continue;
            }
            const int labelled = std::stoi(match[1].str());
            if (node->day != 0 && node->day != labelled)
                walk.problems.push_back(key + ": day differs from label");
            if (labelled != day) {
                if (!ended)
                    walk.problems.push_back(key + ": DAY " + std::to_string(labelled) +
                                            " begins before DAY " + std::to_string(day) + " has ended");
                if (labelled != day + 1)
                    walk.problems.push_back(key + ": DAY " + std::to_string(day) + " is followed by DAY " +
                                            std::to_string(labelled));
                day = labelled;
                ended = false;
            }
        } else if (ended && day > 0) {
            walk.problems.push_back(key + ": the story goes on after DAY " + std::to_string(day) + " ended");
            continue;
        }
        walk.days.insert(day);
        if (node->hook == "night" || node->hook == "dayEnd") {
            if (ended) walk.problems.push_back(key + ": DAY " + std::to_string(day) + " ends twice");
            ended = true;
            if (node->hook == "night") walk.nightDays.insert(day);
        }
        if (node->hook == "date") walk.dateDays.insert(day);
        if (node->hook == "payday") walk.paydays.insert(day);
        if (node->hook == "ending") walk.endingDays.insert(day);
        for (const auto& next : Successors(*node)) open.emplace_back(next, day, ended);
    }
    return walk;
}

TEST_F(StoryLintTest, DaysFollowOneAnotherAndEachEndsOnce) {
    const DayWalk walk = WalkDays(Story());
    EXPECT_TRUE(walk.problems.empty()) << Report(walk.problems);
    std::set<int> all;
    for (int d = 1; d <= LastDay; ++d) all.insert(d);
    EXPECT_EQ(walk.days, all) << "every day from DAY 1 to DAY " << LastDay << " is played";
}

TEST_F(StoryLintTest, WeekendsOfferADateAndOnlyWeekends) {
    const DayWalk walk = WalkDays(Story());
    std::set<int> reachedWeekends;
    for (int d : WeekendDays)
        if (walk.days.count(d)) reachedWeekends.insert(d);
    EXPECT_EQ(walk.dateDays, reachedWeekends);
}

TEST_F(StoryLintTest, SalaryIsPaidOnceAWeek) {
    const DayWalk walk = WalkDays(Story());
    std::map<int, std::set<int>> byWeek;
    for (int d : walk.paydays) byWeek[(d - 1) / 7].insert(d);
    for (int week = 0; week < LastDay / 7; ++week) EXPECT_EQ(byWeek[week].size(), 1u) << "week " << week + 1;
}

TEST_F(StoryLintTest, FinalEvaluationRunsOnTheLastDay) {
    const DayWalk walk = WalkDays(Story());
    EXPECT_EQ(walk.endingDays, std::set<int>{LastDay});
    // Without an ending manager the ending node plays on, so it must lead somewhere.
    for (const auto& node : Story().nodeList) {
        if (node.hook == "ending") {
            EXPECT_EQ(node.next, "ending_normal") << node.key;
        }
    }
}

TEST_F(StoryLintTest, DayNightScenesPlayOnDaysWithANightMenu) {
    const DayWalk walk = WalkDays(Story());
    for (const auto& [key, day] : DayNightScenes()) EXPECT_TRUE(walk.nightDays.count(day)) << key;
}

}  // namespace
}  // namespace Cubiclove
