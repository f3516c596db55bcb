// What was on screen when a slot was saved, kept beside its record under a key of its own: the line in
// the box with its name plate, the heroine's picture, the place, the history that led there, and what
// lay over the story (an event picture, an activity's menu, the day card, the ending and its card).
// Members a view written before them lacks read as nothing shown.
#pragma once

#include <cstdint>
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

    // The menu of an activity that was open (a MenuView of kind None when none was).
    struct OpenMenu {
        std::int32_t kind = 0;
        std::int32_t day = 0;
        std::string heroine;
        std::string item;
        std::int32_t backTo = 0;

        template <class V>
        void Fields(V& v) {
            v("kind", kind);
            v("day", day);
            v("heroine", heroine);
            v("item", item);
            v("backTo", backTo);
        }
    };

    std::string text;
    std::string name;
    bool namePlate = false;
    std::string character;
    std::string emotion;
    // The background key in force.
    std::string place;
    std::vector<HistoryLine> history;
    // The event picture in view, or empty.
    std::string cg;
    OpenMenu menu;
    // Whether the day card was showing.
    bool dayCard = false;
    // The ending this run had entered (its first node), whether its card was open, and the ending
    // manager's finished flag.
    std::string ending;
    bool endingCard = false;
    bool finished = false;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("name", name);
        v("namePlate", namePlate);
        v("character", character);
        v("emotion", emotion);
        v("place", place);
        v("history", history);
        v("cg", cg);
        v("menu", menu);
        v("dayCard", dayCard);
        v("ending", ending);
        v("endingCard", endingCard);
        v("finished", finished);
    }
};

}  // namespace Cubiclove
