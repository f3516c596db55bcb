// The headless backend's services.
#include "platform/headless/HeadlessPlatform.hpp"

#include "platform/scene/Scene.hpp"

namespace Cubiclove {

// Bundles the headless services and drives a scene one frame per Step. The bundle points into this
// object, which must outlive its use.
HeadlessPlatform::HeadlessPlatform(ResourceStore& r, PreferenceStore& p, std::filesystem::path data,
                                   std::uint32_t seed)
    : random(seed), resources(r), prefs(p), dataFolder(std::move(data)) {}

PlatformServices HeadlessPlatform::Services() {
    PlatformServices s;
    s.clock = &clock;
    s.input = &input;
    s.random = &random;
    s.resources = &resources;
    s.prefs = &prefs;
    s.audio = &audio;
    s.speech = &speech;
    s.app = &app;
    s.dataFolder = dataFolder;
    return s;
}

void HeadlessPlatform::Step(Scene& scene, double dt) {
    // The clock moves first so that the frame sees the new time; input is cleared only after the
    // frame has read it.
    clock.Step(dt);
    scene.RunFrame();
    input.EndFrame();
    mirror.EndFrame();
}

}  // namespace Cubiclove
