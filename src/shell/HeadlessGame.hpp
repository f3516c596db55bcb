// One whole game without a window, on resources and a preference store its owner keeps: for programs that
// play many games in a row (the soak, the scene fuzzer) through the same scene and script verbs as a run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/ScriptHost.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "shell/SceneBuilder.hpp"
#include "shell/ScriptCommand.hpp"
#include "shell/ScriptPlayer.hpp"

namespace Cubiclove {

class Scene;

struct HeadlessGameSettings {
    // The assets folder: its Data folder is the data folder; the resource store is the caller's.
    std::filesystem::path assets;
    std::string story = "story.json";
    std::uint32_t seed = 1;
    LocalTime now{2026, 1, 5, 9, 0};
    double dt = 1.0 / 60.0;
};

// The log sink and services are installed for the life of the game; the scene is built and started at
// once (boot runs in the constructor), and goes before the services it uses.
class HeadlessGame : public ScriptHost {
public:
    HeadlessGame(const HeadlessGameSettings& settings, ResourceStore& resources, PreferenceStore& prefs,
                 LogSink& log);
    ~HeadlessGame() override;
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    HeadlessInput& ScriptInput() override { return platform.input; }
    double GameTime() const override { return platform.clock.GameTime(); }
    void Frame() override { platform.Step(*scene, dt); }
    bool QuitRequested() const override { return platform.app.QuitRequested(); }

    // Carries out one script command; "!" and "S" lines go to out. False once the run is to end.
    bool Run(const ScriptCommand& command, std::ostream& out);
    const GameSceneRefs& Refs() const { return refs; }

private:
    LogScope logScope;
    HeadlessPlatform platform;
    ServicesScope services;
    std::unique_ptr<Scene> scene;
    GameSceneRefs refs;
    double dt;
};

}  // namespace Cubiclove
