// The shipped story in an offscreen SDL window for the frame benchmarks: SDL's software renderer drawing
// straight into the window (SDL_RENDER_DRIVER in the environment wins), no sound, a fixed frame step,
// seed and clock, the log kept quiet, and a preference file of its own that is removed before and after.
#pragma once

#include <filesystem>
#include <memory>

#include "QuietLog.hpp"
#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/sdl/SdlGame.hpp"

namespace Cubiclove {

class OffscreenSdlGame {
public:
    // 세라's first line of the shipped story.
    static constexpr const char* HeroineLine = "d1_02";

    // The game at the window's size, its scene built and past the opening fade.
    OffscreenSdlGame(int width, int height, std::filesystem::path prefsFile);
    ~OffscreenSdlGame();
    OffscreenSdlGame(const OffscreenSdlGame&) = delete;
    OffscreenSdlGame& operator=(const OffscreenSdlGame&) = delete;

    bool Ok() const { return game && game->Ok() && refs.dialogueManager; }
    // To 세라's first line with her picture faded in: typing, or typed out and standing.
    void ShowHeroineLine(bool typedOut);

    QuietLog quiet;
    LogScope logScope{quiet};
    std::filesystem::path prefsFile;
    std::unique_ptr<SdlGame> game;
    GameSceneRefs refs;
};

}  // namespace Cubiclove
