// What a game without a window is started with: its assets, store, story, seed, clock and frame step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/AssetPacks.hpp"
#include "platform/Clock.hpp"
#include "platform/TextLayout.hpp"

namespace Cubiclove {

struct HeadlessOptions {
    std::filesystem::path assets;
    // Nothing: a fresh temporary store, removed at exit.
    std::optional<std::filesystem::path> prefs;
    std::string story = "story.json";
    std::uint32_t seed = 1;
    std::optional<LocalTime> now;
    double dt = 1.0 / 60.0;
    // Starts as a system that asks for less motion does.
    bool reducedMotion = false;
    // The screen's line breaking, when the run should page lines as the window does; not owned.
    TextLayout* textLayout = nullptr;
    // Assets still on their way (a test holds a pack back); null: every asset is at hand. Not owned.
    AssetPacks* packs = nullptr;
    // Keeps what the screen mirror is told (HeadlessGame::Mirror), as the page's mirror would be told it.
    bool screenMirror = false;
};

// The smallest frame step a run takes: below it a second of game time is too many frames to run, and
// the clock's sums stop moving.
inline constexpr double MinFrameStep = 1e-4;
// A finite step of at least MinFrameStep seconds.
bool ValidFrameStep(double dt);

// Parses "YYYY-MM-DDTHH:MM"; nothing when the text is not such a moment.
std::optional<LocalTime> ParseLocalTime(const std::string& text);

}  // namespace Cubiclove
