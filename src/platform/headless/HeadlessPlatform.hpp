// The headless backend's services in one place: a stepped clock, scripted input, recording audio and
// speech.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/Application.hpp"
#include "platform/Clock.hpp"
#include "platform/Platform.hpp"
#include "platform/Random.hpp"
#include "platform/headless/HeadlessAudio.hpp"
#include "platform/headless/HeadlessInput.hpp"
#include "platform/headless/HeadlessScreenMirror.hpp"
#include "platform/headless/HeadlessSpeech.hpp"

namespace Cubiclove {

class HeadlessPlatform {
public:
    HeadlessPlatform(ResourceStore& resources, PreferenceStore& prefs, std::filesystem::path dataFolder = {},
                     std::uint32_t seed = 1);

    // The services to install for a scene on this backend.
    PlatformServices Services();
    // Advances game and real time by dt, runs the frame, and clears what went down in it.
    void Step(class Scene& scene, double dt);

    SteppedClock clock;
    HeadlessInput input;
    Random random;
    HeadlessAudio audio;
    HeadlessSpeech speech{clock};
    FlagApplication app;
    // Not installed by Services(): a test that reads the mirror puts it in the services it installs.
    HeadlessScreenMirror mirror;

private:
    ResourceStore& resources;
    PreferenceStore& prefs;
    std::filesystem::path dataFolder;
};

}  // namespace Cubiclove
