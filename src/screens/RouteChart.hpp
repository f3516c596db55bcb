// The album's route chart: for each day of the story, whether each heroine's date and night scenes of that
// day have been seen in any playthrough.
#pragma once

#include <array>
#include <vector>

#include "state/AffinityManager.hpp"

namespace Cubiclove {

struct StoryData;

namespace RouteChart {

struct Cell {
    bool exists = false;  // the story has such a scene on that day
    bool seen = false;
};
struct Day {
    int day = 0;
    // By heroine: 세라, then 초아.
    std::array<Cell, 2> date{}, night{};
};
struct Totals {
    int dates = 0, datesSeen = 0, nights = 0, nightsSeen = 0;
};

// The days that have a date or a night scene, in order.
std::vector<Day> Days(const StoryData& story);
Totals Count(const std::vector<Day>& days);
// The heroines of the chart's columns, in order.
inline constexpr std::array<const char*, 2> Heroines{AffinityManager::SERA, AffinityManager::CHOA};

}  // namespace RouteChart
}  // namespace Cubiclove
