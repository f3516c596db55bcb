// Time of one frame of the game's whole headless scene while a long line types.
#include <benchmark/benchmark.h>

#include "QuietLog.hpp"

#include <filesystem>

#include "game/SceneBuilder.hpp"
#include "platform/Log.hpp"
#include "platform/Platform.hpp"
#include "platform/file/FileResourceStore.hpp"
#include "platform/file/MemoryPreferenceStore.hpp"
#include "platform/headless/HeadlessAssetDecoder.hpp"
#include "platform/headless/HeadlessPlatform.hpp"
#include "platform/scene/Scene.hpp"
#include "story/DialogueManager.hpp"
#include "story/StoryLoader.hpp"

namespace Cubiclove {
namespace {

// Builds the whole scene over headless services, starts a one-node story with one long line, and
// times steps of 1/60 s while that line types. The services scope is declared before the scene, so
// it is in place when the scene is built and is still there when the scene is destroyed. Once the
// typing ends, the loop sends the dialogue back to the same node, so the timing goes on with
// typing text, not a standing line.
void BM_HeadlessFrameWhileTyping(benchmark::State& state) {
    QuietLog quiet;
    LogScope logScope(quiet);
    HeadlessAssetDecoder decoder;
    FileResourceStore resources(std::filesystem::path(CUBICLOVE_ASSETS_DIR) / "Resources", decoder);
    MemoryPreferenceStore prefs;
    HeadlessPlatform platform(resources, prefs);
    ServicesScope scope(platform.Services());
    Scene scene;
    GameSceneRefs refs = SceneBuilder::Build(scene);
    scene.Start();
    std::string line;
    // Forty copies spread the restarts, which fall inside the timing, over many frames.
    for (int i = 0; i < 40; ++i) line += "선배, 오늘도 야근이에요? ";
    const std::string json =
        R"({"startNode":"a","nodeList":[{"key":"a","speaker":"세라","emotion":"happy","background":"office_day","text":")" +
        line + R"(","next":"a"}]})";
    auto story = StoryLoader::Parse(json, "bench.json");
    refs.dialogueManager->StartStory(story);
    for (auto _ : state) {
        if (!refs.dialogueManager->IsTyping()) refs.dialogueManager->GoToNode("a");
        platform.Step(scene, 1.0 / 60.0);
    }
}
BENCHMARK(BM_HeadlessFrameWhileTyping)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Cubiclove
