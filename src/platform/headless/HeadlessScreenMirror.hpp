// The screen mirror on the headless backend: keeps what it was told, for tests and scripted checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ScreenMirror.hpp"

namespace Cubiclove {

class HeadlessScreenMirror : public ScreenMirror {
public:
    struct Announcement {
        std::string speaker;
        std::string text;
        bool operator==(const Announcement&) const = default;
    };

    void Announce(const std::string& speaker, const std::string& text) override {
        announcements.push_back({speaker, text});
    }
    void ShowEntries(const std::vector<Entry>& shown, std::uint32_t gen) override {
        entries = shown;
        generation = gen;
        ++entryLists;
    }

    // Every announcement in order, the entries last shown with their generation, and how many lists.
    std::vector<Announcement> announcements;
    std::vector<Entry> entries;
    std::uint32_t generation = 0;
    std::uint64_t entryLists = 0;

    // Presses the entry with this label in the list last shown, as the page's button would; false when
    // there is none.
    bool PressLabel(const std::string& label) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].label == label) {
                Press(i, generation);
                return true;
            }
        return false;
    }
    // Moves the slider with this label in the list last shown to the fraction, as the page's slider
    // would; false when there is none.
    bool SlideLabel(const std::string& label, float fraction) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].label == label && entries[i].slider) {
                Slide(i, generation, fraction);
                return true;
            }
        return false;
    }
    // The entry with this label in the list last shown, or null.
    const Entry* Find(const std::string& label) const {
        for (const Entry& e : entries)
            if (e.label == label) return &e;
        return nullptr;
    }
};

}  // namespace Cubiclove
