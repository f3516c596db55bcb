// What is on screen told to a reader beside the canvas (the page's screen-reader mirror): the line once it
// has typed out, and the buttons and sliders a tap can reach now; the mirror's presses and a slider's new
// value come back one a frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Cubiclove {

class ScreenMirror {
public:
    // A slider's value: the fraction of its width from the left, the steps a key moves it over that
    // width, and the value as a reader says it ("초당 40자").
    struct SliderValue {
        float fraction = 0;
        int steps = 1;
        std::string text;
        bool operator==(const SliderValue&) const = default;
    };
    struct Entry {
        std::string label;
        bool enabled = true;
        // What else the button says beside its label (a switch's "켬" or "끔"), or empty.
        std::string detail;
        // For one of a row's buttons of which one is in force (a text size): whether it is that one.
        std::optional<bool> pressed;
        // Set for a slider, which is not pressed but moved.
        std::optional<SliderValue> slider;
        bool operator==(const Entry&) const = default;
    };
    // The place of a pressed entry in the list of that generation; for a slider moved, its new fraction.
    struct EntryPress {
        std::size_t index = 0;
        std::uint32_t generation = 0;
        std::optional<float> fraction;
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
        if (!pending) pending = EntryPress{index, generation, std::nullopt};
    }
    // The page's slider of that entry moved to the fraction (a key, a screen reader's swipe); a later move
    // of the same slider before the next frame takes the place of the earlier one.
    void Slide(std::size_t index, std::uint32_t generation, float fraction) {
        if (!pending || (pending->fraction && pending->index == index && pending->generation == generation))
            pending = EntryPress{index, generation, fraction};
    }
    const std::optional<EntryPress>& PressThisFrame() const { return pending; }
    // The backend calls this after each frame: the press has been seen.
    void EndFrame() { pending.reset(); }

private:
    std::optional<EntryPress> pending;
};

}  // namespace Cubiclove
