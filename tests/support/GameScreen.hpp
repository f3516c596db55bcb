// The whole game's scene, built as the game builds it, on the headless backend over the shipped assets or a
// fixture's, stepped a frame at a time with the scripted player's verbs.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/TempFolder.hpp"
#include "platform/file/FilePreferenceStore.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/scene/Scene.hpp"
#include "tools/ScriptPlayer.hpp"

namespace Cubiclove {

class GameScreen : public ScriptHost {
public:
    explicit GameScreen(const std::filesystem::path& assets = CUBICLOVE_ASSETS_DIR)
        : resources(assets / "Resources", decoder),
          prefs(folder / "prefs.json"),
          platform(resources, prefs, assets, 1),
          services(platform.Services()) {
        platform.clock.SetNow({2026, 12, 24, 9, 30});
        scene = std::make_unique<Scene>();
        refs = SceneBuilder::Build(*scene);
        scene->Start();
        player = std::make_unique<ScriptPlayer>(*this, refs, said);
    }
    ~GameScreen() override {
        player.reset();
        scene.reset();
    }

    HeadlessInput& ScriptInput() override { return platform.input; }
    double GameTime() const override { return platform.clock.GameTime(); }
    void Frame() override { platform.Step(*scene, 1.0 / 60.0); }
    bool QuitRequested() const override { return platform.app.QuitRequested(); }

    // Runs script lines; what the player refused ("! why") collects in Said().
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream err;
        const auto commands = ReadScript(in, err);
        if (!commands) {
            ADD_FAILURE() << err.str();
            return;
        }
        for (const auto& c : *commands) player->Run(c);
    }
    std::string Said() const { return said.str(); }
    Scene& GetScene() { return *scene; }

    CapturedLog log;
    LogScope logScope{log};
    TempFolder folder;
    HeadlessAssetDecoder decoder;
    FileResourceStore resources;
    FilePreferenceStore prefs;
    HeadlessPlatform platform;
    ServicesScope services;
    std::unique_ptr<Scene> scene;
    GameSceneRefs refs;
    std::ostringstream said;
    std::unique_ptr<ScriptPlayer> player;
};

}  // namespace Cubiclove
