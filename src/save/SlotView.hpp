// What was on screen when a slot was saved, kept beside its record under a key of its own: the line in
// the box with its name plate, the heroine's picture, the place, and the history that led there.
#pragma once

#include <string>
#include <vector>

namespace Cubiclove {

struct SlotView {
    struct HistoryLine {
        std::string name;
        std::string text;

        template <class V>
        void Fields(V& v) {
            v("name", name);
            v("text", text);
        }
        bool operator==(const HistoryLine&) const = default;
    };

    std::string text;
    std::string name;
    bool namePlate = false;
    std::string character;
    std::string emotion;
    // The background key in force.
    std::string place;
    std::vector<HistoryLine> history;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("name", name);
        v("namePlate", namePlate);
        v("character", character);
        v("emotion", emotion);
        v("place", place);
        v("history", history);
    }
};

}  // namespace Cubiclove
