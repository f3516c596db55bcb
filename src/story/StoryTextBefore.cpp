// Walking the story up to a day and gathering what it shows on the way.
#include "story/StoryTextBefore.hpp"

#include <regex>
#include <set>

#include "story/StoryData.hpp"
#include "story/StoryLint.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {
namespace {

// The day a node begins (its number, else its label), or 0 for a node that begins none.
int DayBegun(const DialogueNode& node) {
    // A day number other than 0 wins over the label. Otherwise the whole label must match: "DAY
    // 12" gives 12, "DAY 12 end" gives 0. Four digits at most keep std::stoi in range.
    if (node.day != 0) return node.day;
    static const std::regex label("DAY ([0-9]{1,4})");
    std::smatch match;
    if (std::regex_match(node.dayLabel, match, label)) return std::stoi(match[1].str());
    return 0;
}

}  // namespace

// Walks the story from its start with a stack and stops at nodes that begin the given day or a
// later one. The result follows the order of the walk, not that of the file.
std::vector<ShownText> TextBeforeDay(const StoryData& story, const StoryVocabulary& vocabulary, int day) {
    std::vector<ShownText> out;
    // Ending hints are added whatever the day is.
    for (const EndingHint& hint : story.endingHints) out.push_back({"ending_" + hint.ending, hint.hint});

    const std::map<std::string, int> nightScenes = DayNightScenes(story);
    std::set<std::string> seen;
    std::vector<std::string> open = {story.startNode};
    const auto handOver = [&](const std::string& hook) {
        if (hook == "night") {
            for (const std::string& key : NightSceneKeys(story)) {
                const auto dated = nightScenes.find(key);
                // Night scenes without a day are always opened; dated ones only when their day is
                // before the given one.
                if (dated == nightScenes.end() || dated->second < day) open.push_back(key);
            }
        } else if (hook == "date") {
            for (const std::string& key : DateSceneKeys(vocabulary)) open.push_back(key);
        } else if (hook == "dayEnd" || hook == "ending") {
            for (const std::string& key : EndingRoots(story, vocabulary)) open.push_back(key);
        }
    };
    while (!open.empty()) {
        const std::string key = open.back();
        open.pop_back();
        const DialogueNode* node = story.Find(key);
        if (!node || seen.count(key)) continue;
        const int begins = DayBegun(*node);
        // With day 3, nodes beginning day 1 or 2 and nodes beginning none are walked, while "DAY
        // 3" is not entered and its successors are not followed from it. With day 0 even the start
        // is refused, leaving only the hints.
        if (begins >= day) continue;
        // Marked before its successors are pushed, so loops in the story end.
        seen.insert(key);
        if (!node->text.empty()) out.push_back({key, node->text});
        if (!node->speaker.empty()) out.push_back({key, node->speaker});
        for (const Choice& choice : node->choices) out.push_back({key, choice.text});
        handOver(node->hook);
        for (const std::string& next : Successors(*node)) open.push_back(next);
    }
    return out;
}

}  // namespace Cubiclove
