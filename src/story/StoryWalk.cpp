// Walking the story graph: successors, reach, composed keys and the day walk.
#include "story/StoryWalk.hpp"

#include <algorithm>
#include <regex>
#include <tuple>

#include "activities/DateManager.hpp"
#include "story/HookTable.hpp"
#include "story/StoryCatalog.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLint.hpp"

namespace Cubiclove {
namespace {

// Treats the story as a directed graph whose vertices are node keys. Successors gives the edges of
// one node; Reach follows them from any set of roots, while WalkDays follows them from the start
// node and carries the day in force along. Both keep a record of what they have visited, so loops
// in the story end. The remaining functions collect or compose the keys that hooks lead to, which
// no edge shows.
const std::string NoCheck;

}  // namespace

// Tests the fields in the same order as EffectiveCheck. The two must change together, or a node
// with several checks would be named by one field and decided by another.
const char* EffectiveCheckField(const DialogueNode& node) {
    if (!node.affinityCheck.empty()) return "affinityCheck";
    if (!node.jealousyCheck.empty()) return "jealousyCheck";
    if (!node.itemCheck.empty()) return "itemCheck";
    if (!node.flagCheck.empty()) return "flagCheck";
    if (!node.distanceCheck.empty()) return "distanceCheck";
    return "";
}

const std::string& EffectiveCheck(const DialogueNode& node) {
    for (const std::string* field :
         {&node.affinityCheck, &node.jealousyCheck, &node.itemCheck, &node.flagCheck, &node.distanceCheck})
        if (!field->empty()) return *field;
    // The result is a reference, so the empty answer has to be an object that outlives the call.
    return NoCheck;
}

// With only one target set, the check can come out on the side that leads nowhere, and then the
// node's choices or next still count.
bool BranchesAlways(const DialogueNode& node) {
    return !EffectiveCheck(node).empty() && node.nextIfPass && node.nextIfFail;
}

bool WaitsOnEntry(const DialogueNode& node) {
    const HookSpec* entry = node.hook.empty() ? nullptr : FindHook(node.hook);
    return entry && entry->waits;
}

std::vector<std::string> Successors(const DialogueNode& node) {
    std::vector<std::string> out;
    if (!EffectiveCheck(node).empty()) {
        if (node.nextIfPass) out.push_back(*node.nextIfPass);
        if (node.nextIfFail) out.push_back(*node.nextIfFail);
        // Both outcomes leave the node here, so its choices and next can't be taken and are not
        // listed.
        if (BranchesAlways(node)) return out;
    }
    // Choices hide next: a node that has both lists only the targets of its choices.
    if (!node.choices.empty()) {
        for (const Choice& choice : node.choices) out.push_back(choice.next);
    } else if (!node.next.empty()) {
        out.push_back(node.next);
    }
    return out;
}

std::set<std::string> Reach(const StoryData& story, const std::vector<std::string>& roots) {
    std::set<std::string> seen;
    std::vector<std::string> open(roots.begin(), roots.end());
    while (!open.empty()) {
        // Copied, because pop_back destroys the element it came from.
        const std::string key = open.back();
        open.pop_back();
        const DialogueNode* node = story.Find(key);
        // Keys the story doesn't hold are dropped, so the result names existing nodes only. A
        // failed insert means the node was expanded before.
        if (!node || !seen.insert(key).second) continue;
        for (const auto& next : Successors(*node)) open.push_back(next);
    }
    return seen;
}

std::map<std::string, int> DayNightScenes(const StoryData& story) {
    // The whole key must match: night_sera_d3 gives 3, night_sera_d3b gives nothing. Four digits
    // at most keep std::stoi in range.
    static const std::regex pattern("night_(sera|choa)_d([0-9]{1,4})");
    std::map<std::string, int> out;
    for (const auto& node : story.nodeList) {
        std::smatch match;
        if (std::regex_match(node.key, match, pattern)) out[node.key] = std::stoi(match[2].str());
    }
    return out;
}

// Composes keys without looking them up in the story. Three locations give 2 * 3 + 2 = 8 keys.
std::vector<std::string> DateSceneKeys(const StoryVocabulary& vocabulary) {
    std::vector<std::string> out;
    for (const char* who : {"sera", "choa"})
        for (const auto& place : vocabulary.dateLocations)
            out.push_back(std::string("date_") + who + "_" + place);
    out.emplace_back(DateManager::AloneNode);
    out.emplace_back(DateManager::FallbackNode);
    return out;
}

std::vector<std::string> NightSceneKeys(const StoryData& story) {
    std::vector<std::string> out = {"night_sera_msg", "night_choa_msg"};
    for (const auto& [key, day] : DayNightScenes(story)) out.push_back(key);
    return out;
}

std::vector<std::string> EndingNodeKeys(const StoryVocabulary& vocabulary) {
    std::vector<std::string> out;
    for (const auto& key : vocabulary.endingKeys) out.push_back("ending_" + key);
    return out;
}

std::vector<std::string> EndingRoots(const StoryData& story, const StoryVocabulary& vocabulary) {
    std::vector<std::string> out;
    for (const auto& key : EndingNodeKeys(vocabulary))
        if (story.Find(key)) out.push_back(key);
    // The linear search keeps the order, composed ending nodes first, and leaves out an ending
    // already listed.
    for (const auto& key : StoryCatalog::EndingKeys(story))
        if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
    return out;
}

StoryFeatures FeaturesOf(const StoryData& story) {
    StoryFeatures f;
    const auto hook = [&](const std::string& name) {
        f.dates = f.dates || name == "date";
        f.nights = f.nights || name == "night";
        f.salary = f.salary || name == "payday";
    };
    for (const auto& node : story.nodeList) {
        f.days = f.days || !node.dayLabel.empty() || node.day != 0;
        hook(node.hook);
        for (const auto& choice : node.choices) hook(choice.hook);
    }
    return f;
}

DayWalk WalkDays(const StoryData& story) {
    DayWalk walk;
    static const std::regex label("DAY ([0-9]{1,4})");
    const auto problem = [&](const std::string& key, std::string message) {
        walk.problems.push_back({key, std::move(message)});
    };
    // A node is visited once for each day and ended state it is met in. The day is 0 or a number
    // taken from a label, so the combinations are finite.
    std::set<std::tuple<std::string, int, bool>> seen;
    // Day 0 counts as ended, so that DAY 1 can open the story without a problem.
    std::vector<std::tuple<std::string, int, bool>> open = {{story.startNode, 0, true}};
    while (!open.empty()) {
        auto [key, day, ended] = open.back();
        open.pop_back();
        const DialogueNode* node = story.Find(key);
        if (!node || !seen.insert({key, day, ended}).second) continue;
        if (!node->dayLabel.empty()) {
            std::smatch match;
            if (!std::regex_match(node->dayLabel, match, label)) {
                problem(key, "day label '" + node->dayLabel + "' is not DAY <n>");
                continue;
            }
            const int labelled = std::stoi(match[1].str());
            if (node->day != 0 && node->day != labelled) problem(key, "day differs from its label");
            // Going from an unfinished DAY 1 to DAY 3 reports two problems: DAY 1 has not ended,
            // and 3 is not 1 + 1. The walk then continues in DAY 3.
            if (labelled != day) {
                if (!ended)
                    problem(key, "DAY " + std::to_string(labelled) + " begins before DAY " +
                                     std::to_string(day) + " has ended");
                if (labelled != day + 1)
                    problem(key,
                            "DAY " + std::to_string(day) + " is followed by DAY " + std::to_string(labelled));
                day = labelled;
                ended = false;
            }
        } else if (ended && day > 0) {
            problem(key, "the story goes on after DAY " + std::to_string(day) + " ended");
            // This path stops here, so one missing label is not reported again at each node after
            // it.
            continue;
        }
        walk.days.insert(day);
        // Depth-first order can meet a node on a later day first, so a smaller day replaces the
        // stored one.
        if (auto [at, added] = walk.dayOf.emplace(key, day); !added && day < at->second) at->second = day;
        if (node->hook == "night" || node->hook == "dayEnd") {
            if (ended) problem(key, "DAY " + std::to_string(day) + " ends twice");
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

}  // namespace Cubiclove
