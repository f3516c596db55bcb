// Opening the benchmarks' offscreen game and walking it to the heroine's first line.
#ifdef CUBICLOVE_HAVE_SDL

#include "OffscreenSdlGame.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/scene/Scene.hpp"
#include "story/DialogueManager.hpp"

namespace Cubiclove {

// Starts a scripted game on a fresh preference file, builds its scene and runs it to a steady
// state, from which ShowHeroineLine jumps to the line to measure. Drivers and hints are set before
// the game is created, since SDL reads them as it initialises and makes its renderer.
OffscreenSdlGame::OffscreenSdlGame(int width, int height, std::filesystem::path prefs)
    : prefsFile(std::move(prefs)) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL's rasteriser, shown without a GL texture.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::error_code ec;
    std::filesystem::remove(prefsFile, ec);
    SdlGameOptions options;
    options.prefsFile = prefsFile;
    options.windowWidth = width;
    options.windowHeight = height;
    options.scripted = true;
    options.vsync = false;
    options.sound = false;
    options.seed = 1;
    options.now = LocalTime{2026, 12, 24, 9, 30};
    game = std::make_unique<SdlGame>(options);
    // The refs stay unset here, so Ok() is false and callers can skip the run.
    if (!game->Ok()) return;
    game->BuildScene([&](Scene& scene) { refs = SceneBuilder::Build(scene); });
    for (int i = 0; i < 60; ++i) game->RunFrame();
}

OffscreenSdlGame::~OffscreenSdlGame() {
    // The game goes first, so that it cannot write the file again after its removal.
    game.reset();
    std::error_code ec;
    std::filesystem::remove(prefsFile, ec);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

void OffscreenSdlGame::ShowHeroineLine(bool typedOut) {
    // Derived constructors call this before anyone has checked Ok().
    if (!Ok()) return;
    refs.dialogueManager->GoToNode(HeroineLine);
    for (int i = 0; i < 30; ++i) game->RunFrame();
    if (!typedOut) return;
    // Completes the line if it is still typing; on a finished line it would move on.
    refs.dialogueManager->Advance();
    for (int i = 0; i < 30; ++i) game->RunFrame();
}

}  // namespace Cubiclove

#endif  // CUBICLOVE_HAVE_SDL
