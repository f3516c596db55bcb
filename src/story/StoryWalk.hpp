// The story as the runner walks it: where a node leads by itself, what can be reached, the keys the game
// composes, and the day in force along the main story.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Cubiclove {

struct DialogueNode;
struct StoryData;
struct StoryVocabulary;

// The first non-empty check field decides; empty when the node has no check.
const std::string& EffectiveCheck(const DialogueNode& node);
// The name of the field that decides ("affinityCheck" ..), or empty.
const char* EffectiveCheckField(const DialogueNode& node);
// True when the check always sends the story away: it has both targets.
bool BranchesAlways(const DialogueNode& node);
// True when entering the node runs a hook that can hand the story over before anything else of the node.
bool WaitsOnEntry(const DialogueNode& node);
// Every key the runner can go to from this node by itself (branch targets, choices, next).
std::vector<std::string> Successors(const DialogueNode& node);
// Every node reachable from the roots through the runner's own moves.
std::set<std::string> Reach(const StoryData& story, const std::vector<std::string>& roots);

// The keys the game composes: date scenes with resting alone and the fallback, the night messages and
// the story's own day night scenes (night_sera_d3), and the ending nodes.
std::vector<std::string> DateSceneKeys(const StoryVocabulary& vocabulary);
std::vector<std::string> NightSceneKeys(const StoryData& story);
std::vector<std::string> EndingNodeKeys(const StoryVocabulary& vocabulary);
// Every ending the story has: the game's ending nodes it holds, then its own endings (StoryCatalog), once.
std::vector<std::string> EndingRoots(const StoryData& story, const StoryVocabulary& vocabulary);
// Night scenes that name a day, with that day.
std::map<std::string, int> DayNightScenes(const StoryData& story);

// Which of the game's cycles the story takes part in; the lint checks a cycle only where it is used.
struct StoryFeatures {
    bool days = false;    // a node has a day label or a day number
    bool dates = false;   // a date hook
    bool nights = false;  // a night hook
    bool salary = false;  // a payday hook
};
StoryFeatures FeaturesOf(const StoryData& story);

// The main story walked from the start with the day in force and whether it has ended.
struct DayWalk {
    struct Problem {
        std::string node;
        std::string message;
    };
    std::vector<Problem> problems;
    std::set<int> days;       // days the story reaches
    std::set<int> dateDays;   // days with a date hook
    std::set<int> nightDays;  // days with a night menu
    std::set<int> paydays;
    std::set<int> endingDays;  // days on which the final evaluation runs
    // The first day on which each reached node plays.
    std::map<std::string, int> dayOf;
};
DayWalk WalkDays(const StoryData& story);

}  // namespace Cubiclove
