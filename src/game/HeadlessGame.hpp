// A whole game on the headless backend, on the calling thread: assets from a folder, preferences on a
// file, in a temporary file or in memory, a stepped clock, and the game's log to a sink of the caller's.
#pragma once

#include <memory>

#include "game/Game.hpp"
#include "game/HeadlessOptions.hpp"
#include "platform/Log.hpp"
#include "platform/ResourceStore.hpp"
#include "platform/ScriptHost.hpp"

namespace Cubiclove {

class HeadlessSpeech;
class HeadlessScreenMirror;

class HeadlessGame : public ScriptHost {
public:
    enum class Prefs { AsOptions, InMemory };

    // Builds and starts the game (boot runs here). With Prefs::InMemory and no options.prefs nothing is
    // written to disk. Ok() is false when this thread already runs a game.
    // decoder, when given, decodes the assets instead of the game's own headless decoder (it must outlive
    // the game): games on several threads can share one that keeps what it decoded.
    HeadlessGame(const HeadlessOptions& options, LogSink& log, Prefs prefs = Prefs::AsOptions,
                 AssetDecoder* decoder = nullptr);
    ~HeadlessGame() override;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    bool Ok() const { return game && game->Ok(); }
    Game& GetGame() { return *game; }
    const GameSceneRefs& Refs() const { return game->Refs(); }
    // What the screen mirror was told; it is told anything only with options.screenMirror.
    HeadlessScreenMirror& Mirror();

    HeadlessInput& ScriptInput() override;
    // What the game asked the speech service to read.
    HeadlessSpeech& Voice();
    double GameTime() const override;
    void Frame() override;
    bool QuitRequested() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
    std::unique_ptr<Game> game;
    double dt;
};

}  // namespace Cubiclove
