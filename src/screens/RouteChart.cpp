// Which of the story's date and night scenes the scene record holds, day by day.
#include "screens/RouteChart.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "activities/DateManager.hpp"
#include "save/SceneRecord.hpp"
#include "story/StoryCatalog.hpp"
#include "story/StoryData.hpp"

namespace Cubiclove::RouteChart {
namespace {

// Days sorts the story's nodes by heroine into dates, nights of a given day and nights for any
// day, then goes through the days asking SceneRecord what was seen on each. Count only adds up the
// cells that Days made. A heroine's place in Heroines is the index into every array here, so the
// cells of a Day follow that order.
int HeroineIndex(const std::string& id) {
    for (std::size_t i = 0; i < Heroines.size(); ++i)
        if (id == Heroines[i]) return static_cast<int>(i);
    return -1;
}

bool IsWeekend(int day) {
    return std::find(DateManager::WeekendDays.begin(), DateManager::WeekendDays.end(), day) !=
           DateManager::WeekendDays.end();
}

}  // namespace

std::vector<Day> Days(const StoryData& story) {
    std::array<std::vector<std::string>, 2> dates, anyNight;
    std::array<std::map<int, std::string>, 2> nights;
    int lastDay = 0;
    for (const DialogueNode& node : story.nodeList) {
        const StoryCatalog::Scene scene = StoryCatalog::SceneOf(node.key);
        const int who = HeroineIndex(scene.heroine);
        // Nodes of no listed heroine stop here; -1 turned into an unsigned index would reach far
        // outside the arrays.
        if (who < 0) continue;
        const auto h = static_cast<std::size_t>(who);
        if (scene.kind == StoryCatalog::Scene::Kind::Date) {
            dates[h].push_back(node.key);
        } else if (scene.kind == StoryCatalog::Scene::Kind::Night && scene.day > 0) {
            // The first node found for a heroine's day is kept; emplace ignores later ones for the
            // same day.
            nights[h].emplace(scene.day, node.key);
            lastDay = std::max(lastDay, scene.day);
        } else if (scene.kind == StoryCatalog::Scene::Kind::Night) {
            anyNight[h].push_back(node.key);
        }
    }
    // Dates carry no day of their own, so they stretch the chart to the last weekend day: with
    // nights up to day 3 and a weekend day 6, it runs to 6.
    if (!dates[0].empty() || !dates[1].empty())
        for (const int d : DateManager::WeekendDays) lastDay = std::max(lastDay, d);

    std::vector<Day> out;
    for (int d = 1; d <= std::min(lastDay, SceneRecord::LastDay); ++d) {
        Day day;
        day.day = d;
        bool any = false;
        for (std::size_t h = 0; h < Heroines.size(); ++h) {
            // Seen means seen on this very day: a date played on one weekend day leaves the same
            // date unseen on the next.
            const auto seenOn = [d](const std::vector<std::string>& keys) {
                return std::any_of(keys.begin(), keys.end(),
                                   [d](const std::string& k) { return SceneRecord::SeenOn(k, d); });
            };
            Cell& date = day.date[h];
            date.exists = IsWeekend(d) && !dates[h].empty();
            // Seen is set only where the scene exists, here and for nights, so Count never finds
            // more seen than there are.
            date.seen = date.exists && seenOn(dates[h]);
            Cell& night = day.night[h];
            const auto own = nights[h].find(d);
            // A night for any day fills every day of the chart, beside a night written for that
            // day; having seen either one marks the cell.
            night.exists = own != nights[h].end() || !anyNight[h].empty();
            night.seen = night.exists && ((own != nights[h].end() && SceneRecord::SeenOn(own->second, d)) ||
                                          seenOn(anyNight[h]));
            any = any || date.exists || night.exists;
        }
        if (any) out.push_back(day);
    }
    return out;
}

Totals Count(const std::vector<Day>& days) {
    Totals t;
    for (const Day& day : days)
        for (std::size_t h = 0; h < Heroines.size(); ++h) {
            t.dates += day.date[h].exists ? 1 : 0;
            t.datesSeen += day.date[h].seen ? 1 : 0;
            t.nights += day.night[h].exists ? 1 : 0;
            t.nightsSeen += day.night[h].seen ? 1 : 0;
        }
    return t;
}

}  // namespace Cubiclove::RouteChart
