// A headless scene for tests: every platform service in memory, the log captured, a fixed frame step.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/Application.hpp"
#include "platform/Clock.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/Random.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "support/MemoryResourceStore.hpp"

namespace Cubiclove {

class TestScene {
public:
    static constexpr double Dt = 1.0 / 60.0;

    TestScene() : logScope(log), servicesScope(platform.Services()) { clock.SetNow({2026, 12, 24, 9, 30}); }

    // Starts the scene: wakes and starts every component built so far.
    void Start() { scene->Start(); }
    void Frame(double dt = Dt) { platform.Step(*scene, dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until at least s more seconds of game time have passed.
    void Wait(double s) {
        const double until = clock.GameTime() + s - 1e-9;
        while (clock.GameTime() < until) Frame();
    }
    // A tap at a canvas point given with y up from the bottom: press this frame, release the next.
    void TapCanvas(Vector2 p) {
        input.AddTouch({0, TouchPhase::Began, p});
        Frame();
        input.AddTouch({0, TouchPhase::Ended, p});
        Frame();
    }

    CapturedLog log;
    LogScope logScope;
    MemoryPreferenceStore prefs;
    MemoryResourceStore resources;
    std::filesystem::path dataFolder = std::filesystem::temp_directory_path() / "cubiclove-test-data";
    HeadlessPlatform platform{resources, prefs, dataFolder, 1};
    SteppedClock& clock = platform.clock;
    HeadlessInput& input = platform.input;
    Random& random = platform.random;
    HeadlessAudio& audio = platform.audio;
    FlagApplication& app = platform.app;
    ServicesScope servicesScope;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

}  // namespace Cubiclove
