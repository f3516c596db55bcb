// What is on screen told to a reader beside the canvas (the page's screen-reader mirror): the line once it
// has typed out, and the buttons a tap can reach now; the mirror's presses come back one a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Cubiclove {

class ScreenMirror {
public:
    struct Entry {
        std::string label;
        bool enabled = true;
        // What else the button says beside its label (a switch's "켬" or "끔"), or empty.
        std::string detail;
        bool operator==(const Entry&) const = default;
    };
    // The place of a pressed entry in the list of that generation.
    struct EntryPress {
        std::size_t index = 0;
        std::uint32_t generation = 0;
    };

    virtual ~ScreenMirror() = default;
    // A line to read out once: the speaker (empty for narration or a menu's title) and its text.
    virtual void Announce(const std::string& speaker, const std::string& text) = 0;
    // The pressable entries now, in their order; told only when they change, each list with a generation
    // of its own that the presses name.
    virtual void ShowEntries(const std::vector<Entry>& entries, std::uint32_t generation) = 0;

    // A press of the mirror's entry, from outside the frame (the page's button); the first one waits for
    // the next frame, which sees it through PressThisFrame.
    void Press(std::size_t index, std::uint32_t generation) {
        if (!pending) pending = EntryPress{index, generation};
    }
    const std::optional<EntryPress>& PressThisFrame() const { return pending; }
    // The backend calls this after each frame: the press has been seen.
    void EndFrame() { pending.reset(); }

private:
    std::optional<EntryPress> pending;
};

}  // namespace Cubiclove
