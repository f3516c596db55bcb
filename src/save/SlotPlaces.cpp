// Place names of the shipped backgrounds.
#include "save/SlotPlaces.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace Cubiclove {

std::string PlaceName(const std::string& key) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 25> Names{{
        {"office_day", "사무실"},
        {"office_night", "밤의 사무실"},
        {"meeting_room", "회의실"},
        {"pantry", "탕비실"},
        {"rooftop", "옥상"},
        {"street", "퇴근길"},
        {"subway", "지하철"},
        {"cafe", "카페"},
        {"cinema", "영화관"},
        {"gogijip", "고깃집"},
        {"hangang", "한강"},
        {"park", "공원"},
        {"nightview", "야경"},
        {"travel", "여행지"},
        {"hospital", "병원"},
        {"home_room", "집"},
        {"home_night", "밤의 집"},
        // The same places at another time of day or in the rain, and the hanok alley of the trip.
        {"street_day", "거리"},
        {"street_night", "밤거리"},
        {"hangang_day", "한강"},
        {"rooftop_day", "옥상"},
        {"rooftop_night", "밤의 옥상"},
        {"nightview_day", "전망대"},
        {"park_night", "밤의 공원"},
        {"hanok_rain", "한옥마을"},
    }};
    for (const auto& [k, name] : Names)
        if (k == key) return std::string(name);
    return key;
}

}  // namespace Cubiclove
