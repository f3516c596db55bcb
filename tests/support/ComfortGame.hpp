// A game of the comfort fixture story on this thread, driven by script lines, its state lines read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "game/HeadlessGame.hpp"
#include "platform/Log.hpp"
#include "support/PlayThrough.hpp"
#include "tools/ScriptPlayer.hpp"
#include "tools/StateLine.hpp"

namespace Cubiclove {

inline HeadlessOptions ComfortOptions(std::optional<std::filesystem::path> prefs = std::nullopt,
                                      const std::string& fixture = "comfort") {
    HeadlessOptions options;
    options.assets = PlayThrough::Fixtures / fixture;
    options.now = PlayThrough::Now;
    options.prefs = std::move(prefs);
    return options;
}

class ComfortGame {
public:
    // With a prefs file the game keeps its store there, as a player's device does; without, in memory.
    explicit ComfortGame(const HeadlessOptions& options)
        : game(options, log, options.prefs ? HeadlessGame::Prefs::AsOptions : HeadlessGame::Prefs::InMemory),
          player(game, game.Refs(), out) {}
    explicit ComfortGame(std::optional<std::filesystem::path> prefs = std::nullopt)
        : ComfortGame(ComfortOptions(std::move(prefs))) {}

    // Runs script lines; a refused command fails the test.
    void Run(const std::string& lines) {
        std::istringstream in(lines);
        std::ostringstream err;
        const auto commands = ReadScript(in, err);
        ASSERT_TRUE(commands) << err.str();
        for (const auto& c : *commands) {
            out.str("");
            player.Run(c);
            EXPECT_EQ(out.str().rfind("! ", 0), std::string::npos) << out.str();
        }
    }
    PlayThrough::State State() const { return PlayThrough::State(BuildStateLine(game.Refs())); }
    HeadlessInput& Input() { return game.ScriptInput(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Frame();
    }

    CapturedLog log;
    HeadlessGame game;
    std::ostringstream out;
    ScriptPlayer player;
};

// The members that say what the game holds and shows, for comparing two moments of it.
inline std::string GameView(const PlayThrough::State& s) {
    std::string v;
    for (const char* m : {"/node",      "/day",      "/dayLabel", "/text",           "/name",   "/namePlate",
                          "/choices",   "/menu",     "/heroines", "/jealousyFrozen", "/money",  "/items",
                          "/flags",     "/finished", "/dates",    "/night",          "/hud",    "/background",
                          "/character", "/emotion",  "/cg",       "/history",        "/outfits"})
        v += std::string(m) + "=" + s.Json(m) + "\n";
    return v;
}

}  // namespace Cubiclove
