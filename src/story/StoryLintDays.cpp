// Checks of the day cycle along the main story: days in order, each ended once, dates on weekends,
// the weekly salary, the final evaluation on the last day, night scenes on nights that exist; each only
// where the story uses that cycle.
#include <map>

#include "state/EndingManager.hpp"
#include "story/StoryData.hpp"
#include "story/StoryLintDetail.hpp"
#include "story/StoryWalk.hpp"

namespace Cubiclove {

using LintDetail::Error;
using LintDetail::Warning;

void LintDays(const StoryData& story, const StoryLintContext& context, std::vector<LintFinding>& out) {
    const StoryVocabulary& vocabulary = context.vocabulary;
    // Each cycle is checked only where the story takes part in it: a story without day labels gets no
    // day checks, one without a payday hook no salary check.
    const StoryFeatures uses = FeaturesOf(story);
    const DayWalk walk = WalkDays(story);
    if (uses.days) {
        for (const auto& problem : walk.problems) Error(out, problem.node, problem.message);
        for (int d = 1; d <= vocabulary.lastDay; ++d)
            if (!walk.days.count(d)) Error(out, {}, "DAY " + std::to_string(d) + " is never played");
        for (int d : walk.days)
            if (d > vocabulary.lastDay)
                Error(out, {},
                      "DAY " + std::to_string(d) + " comes after the last day " +
                          std::to_string(vocabulary.lastDay));
    }

    if (uses.dates) {
        // A date hook on another day plays on as if it were not there.
        for (int d : walk.dateDays)
            if (!vocabulary.weekendDays.count(d))
                Error(out, {}, "date hook on DAY " + std::to_string(d) + ", no weekend");
        for (int d : vocabulary.weekendDays)
            if (walk.days.count(d) && !walk.dateDays.count(d))
                Error(out, {}, "weekend DAY " + std::to_string(d) + " offers no date");
    }

    if (uses.days && uses.salary && vocabulary.daysPerWeek > 0) {
        std::map<int, int> byWeek;
        for (int d : walk.paydays) ++byWeek[(d - 1) / vocabulary.daysPerWeek];
        for (int week = 0; week < vocabulary.lastDay / vocabulary.daysPerWeek; ++week)
            if (byWeek[week] != 1)
                Error(out, {},
                      "week " + std::to_string(week + 1) + " pays the salary " +
                          std::to_string(byWeek[week]) + " times, not once");
    }

    if (uses.days && walk.endingDays != std::set<int>{vocabulary.lastDay})
        Error(out, {},
              "the final evaluation does not run on DAY " + std::to_string(vocabulary.lastDay) + " alone");
    // Without an ending manager the ending node plays on, so it must lead somewhere.
    for (const auto& node : story.nodeList)
        if (node.hook == "ending" && node.next != EndingManager::FallbackNode)
            Error(out, node.key, std::string("the ending hook's next is not ") + EndingManager::FallbackNode);

    for (const auto& [key, day] : DayNightScenes(story))
        if (day >= 1 && day <= vocabulary.lastDay && !walk.nightDays.count(day))
            Warning(out, key, "DAY " + std::to_string(day) + " has no night menu: the scene never plays");
}

}  // namespace Cubiclove
