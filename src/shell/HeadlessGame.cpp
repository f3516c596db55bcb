// Building, booting and stepping one headless game on services its owner keeps.
#include "shell/HeadlessGame.hpp"

#include "platform/scene/Scene.hpp"

namespace Cubiclove {

HeadlessGame::HeadlessGame(const HeadlessGameSettings& settings, ResourceStore& resources,
                           PreferenceStore& prefs, LogSink& log)
    : logScope(log),
      platform(resources, prefs, settings.assets, settings.seed),
      services(platform.Services()),
      dt(settings.dt) {
    // The clock is set before the scene is built and started, so that code reading the time during
    // boot gets settings.now.
    platform.clock.SetNow(settings.now);
    scene = std::make_unique<Scene>();
    SceneSettings sceneSettings;
    sceneSettings.startStoryFile = settings.story;
    refs = SceneBuilder::Build(*scene, sceneSettings);
    scene->Start();
}

HeadlessGame::~HeadlessGame() {
    // Destroys the scene while refs and the services still exist; member order alone would destroy
    // refs first.
    scene.reset();
}

bool HeadlessGame::Run(const ScriptCommand& command, std::ostream& out) {
    // The player lives for one command, so what must last between calls belongs in the scene or
    // platform.
    ScriptPlayer player(*this, refs, out);
    return player.Run(command);
}

}  // namespace Cubiclove
