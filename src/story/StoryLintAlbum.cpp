// Checks of what the album says of the endings: a story that gives hints gives one for every ending, and
// only for endings.
#include <set>

#include "story/StoryCatalog.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"

namespace Cubiclove {

using LintDetail::Warning;

void LintAlbum(const StoryData& story, const StoryLintContext&, std::vector<LintFinding>& out) {
    if (story.endingHints.empty()) return;
    const auto endings = StoryCatalog::EndingKeys(story);
    const std::set<std::string> ending(endings.begin(), endings.end());
    std::set<std::string> listed;
    for (const EndingHint& h : story.endingHints) {
        if (!ending.contains(h.ending))
            Warning(out, "-", "a hint for " + h.ending + ", which is not an ending of the story");
        else if (!listed.insert(h.ending).second)
            Warning(out, h.ending, "the ending has more than one hint; the album shows the first");
        else if (h.hint.empty())
            Warning(out, h.ending,
                    "the ending's hint is empty: the album shows ？？？ for it until it is seen");
    }
    for (const std::string& key : endings)
        if (!listed.contains(key))
            Warning(out, key, "the ending has no hint: the album shows ？？？ for it until it is seen");
}

}  // namespace Cubiclove
