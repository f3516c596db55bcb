// The story lint as a whole: the game's vocabulary, running every kind of check, printing a finding.
#include "story/StoryLint.hpp"

#include <algorithm>

#include "activities/DateManager.hpp"
#include "presentation/AudioManager.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/InventoryManager.hpp"

namespace Cubiclove {

std::string FormatFinding(const LintFinding& finding) {
    std::string line = finding.severity == LintFinding::Severity::Error ? "E " : "W ";
    line += finding.node.empty() ? std::string("-") : finding.node;
    line += ": ";
    line += finding.message;
    // One finding, one line: a line break written in the story is shown as \n.
    std::string out;
    out.reserve(line.size());
    for (const char c : line) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

bool HasError(const std::vector<LintFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const LintFinding& f) { return f.severity == LintFinding::Severity::Error; });
}

StoryVocabulary StoryVocabulary::Game() {
    StoryVocabulary v;
    v.heroines = {AffinityManager::SERA, AffinityManager::CHOA};
    // The office's colleagues speak over no picture of their own.
    v.sideSpeakers = {"김 부장", "민 대리"};
    for (const GiftItem& item : InventoryManager::AllItems()) v.items.insert(item.id);
    for (const auto& location : DateManager::Locations()) v.dateLocations.push_back(location.id);
    v.weekendDays.insert(DateManager::WeekendDays.begin(), DateManager::WeekendDays.end());
    v.endingKeys = EndingManager::Keys();
    // Four weeks, the last weekend and the day after it.
    v.lastDay = 28;
    v.backgroundHasMusic = [](const std::string& bg) { return AudioManager::HasTrack(bg); };
    return v;
}

std::vector<LintFinding> LintStory(const StoryData& story, const StoryLintContext& context) {
    std::vector<LintFinding> out;
    LintReferences(story, context, out);
    LintScenes(story, context, out);
    LintVocabulary(story, context, out);
    LintBranches(story, context, out);
    LintHooks(story, context, out);
    LintDays(story, context, out);
    LintTextFit(story, context, out);
    LintRecalls(story, context, out);
    LintAlbum(story, context, out);
    return out;
}

}  // namespace Cubiclove
