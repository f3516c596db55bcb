// Checks of what nodes recall: every recalled node is a node of the story, every flag condition reads
// and names a flag that some flag hook of the story sets.
#include <algorithm>

#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"
#include "story/StoryRecalls.hpp"

namespace Cubiclove {

using LintDetail::Error;

void LintRecalls(const StoryData& story, const StoryLintContext&, std::vector<LintFinding>& out) {
    const auto setFlags = FlagsTheStorySets(story);
    for (const auto& node : story.nodeList) {
        for (const auto& entry : node.recallsNodes) {
            for (const auto& key : RecalledAlternatives(entry)) {
                if (key.empty())
                    Error(out, node.key, "recallsNodes entry '" + entry + "' has an empty node key");
                else if (!story.Find(key))
                    Error(out, node.key, "recalls node " + key + ", which the story does not have");
            }
        }
        for (const auto& text : node.recallsFlags) {
            const auto condition = ParseFlagCondition(text);
            if (!condition) {
                Error(out, node.key,
                      "recallsFlags entry '" + text +
                          "' cannot be read: name and one of >=, <=, ==, !=, >, < and a whole number");
                continue;
            }
            if (std::find(setFlags.begin(), setFlags.end(), condition->name) == setFlags.end())
                Error(out, node.key,
                      "recalls flag " + condition->name + ", which no flag hook of the story sets");
        }
    }
}

}  // namespace Cubiclove
