// Checks of the story's references: the start, node keys, jump targets, the keys the game composes,
// and nodes nothing leads to.
#include <algorithm>
#include <set>

#include "state/EndingManager.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {

using LintDetail::ChoiceAt;
using LintDetail::Error;
using LintDetail::Warning;

void LintReferences(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    const StoryVocabulary& vocabulary = context.vocabulary;
    if (story.nodeList.empty()) Error(out, {}, "the story has no nodes");
    if (!story.Find(story.startNode)) {
        Error(out, {}, "startNode '" + story.startNode + "' names no node");
    } else if (story.nodeList.front().key != story.startNode) {
        Warning(out, story.startNode, "the start node is not the first node of the file");
    }

    std::set<std::string> seen;
    for (std::size_t i = 0; i < story.nodeList.size(); ++i) {
        const std::string& key = story.nodeList[i].key;
        if (key.empty())
            Error(out, {}, "node " + std::to_string(i) + " has no key and can never be reached");
        else if (!seen.insert(key).second)
            Error(out, key,
                  "a second node of this key (node " + std::to_string(i) + ") can never be reached");
    }

    for (const auto& node : story.nodeList) {
        const auto expect = [&](const std::string& field, const std::string& key, bool emptyAllowed) {
            if (key.empty()) {
                if (!emptyAllowed) Error(out, node.key, field + " is empty");
            } else if (!story.Find(key)) {
                Error(out, node.key, field + " names no node: " + key);
            }
        };
        // An empty next means the story rests here, which the scene checks judge.
        expect("next", node.next, true);
        // A present branch target is followed even when empty, and then fails as not found.
        if (node.nextIfPass) expect("nextIfPass", *node.nextIfPass, false);
        if (node.nextIfFail) expect("nextIfFail", *node.nextIfFail, false);
        for (std::size_t i = 0; i < node.choices.size(); ++i)
            expect(ChoiceAt(i) + ".next", node.choices[i].next, false);
    }

    // A moved key is where old saves stand: it must lead, through any chain of moves, to a node.
    for (const auto& moved : story.movedNodes) {
        std::set<std::string> visited;
        std::string at = moved.from;
        while (!story.Find(at) && visited.insert(at).second) {
            const auto next = std::find_if(story.movedNodes.begin(), story.movedNodes.end(),
                                           [&](const MovedNode& m) { return m.from == at; });
            if (next == story.movedNodes.end() || next->to.empty()) break;
            at = next->to;
        }
        if (story.Find(moved.from))
            Warning(out, moved.from, "movedNodes lists this key, which is still a node: saves resume here");
        else if (!story.Find(at))
            Error(out, {},
                  "movedNodes: '" + moved.from + "' moves to '" + moved.to + "', which leads to no node");
    }

    // Keys the game composes and goes to by name.
    // The date and night scenes only where the story opens a date or a night.
    const StoryFeatures uses = FeaturesOf(story);
    if (uses.dates)
        for (const auto& key : DateSceneKeys(vocabulary))
            if (!story.Find(key)) Error(out, {}, "no date scene " + key);
    if (uses.nights)
        for (const char* key : {"night_sera_msg", "night_choa_msg"})
            if (!story.Find(key)) Error(out, {}, std::string("no night scene ") + key);
    // The game goes to the normal ending for an ending whose node the story lacks.
    if (!story.Find(EndingManager::FallbackNode))
        for (const auto& key : EndingNodeKeys(vocabulary))
            if (!story.Find(key))
                Error(out, {},
                      "no ending node " + key +
                          (key == EndingManager::FallbackNode
                               ? std::string()
                               : std::string(" and no ") + EndingManager::FallbackNode + " to fall back on"));

    std::set<std::string> nightHeroines;
    for (const auto& [key, day] : DayNightScenes(story)) {
        nightHeroines.insert(key.substr(0, key.find("_d")));
        if (day < 1 || day > vocabulary.lastDay)
            Warning(out, key, "night scene of day " + std::to_string(day) + ", which the story never has");
    }
    if (!nightHeroines.empty() && nightHeroines.size() < 2)
        Warning(out, {}, "night scenes of a day for only one heroine (" + *nightHeroines.begin() + ")");

    std::vector<std::string> roots = {story.startNode};
    for (const auto& keys : {DateSceneKeys(vocabulary), NightSceneKeys(story), EndingNodeKeys(vocabulary)})
        roots.insert(roots.end(), keys.begin(), keys.end());
    const auto reached = Reach(story, roots);
    for (const auto& node : story.nodeList)
        if (!node.key.empty() && !reached.count(node.key))
            Warning(out, node.key, "nothing leads to this node");
}

}  // namespace Cubiclove
