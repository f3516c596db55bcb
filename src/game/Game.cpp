// One game a thread: building it, refusing a second one, its snapshot.
#include "game/Game.hpp"

#include "platform/Log.hpp"
#include "platform/scene/Scene.hpp"

namespace Cubiclove {
namespace {

thread_local Game* current = nullptr;

}  // namespace

Game::Game(const SceneSettings& settings) {
    if (current) {
        LogError("[게임] 이 스레드에는 이미 게임이 있어 새 게임을 만들지 않는다");
        return;
    }
    current = this;
    scene = std::make_unique<Scene>();
    refs = SceneBuilder::Build(*scene, settings);
}

Game::~Game() {
    // The scene goes first: its managers release their Instances while this game is still current.
    scene.reset();
    if (current == this) current = nullptr;
}

void Game::Start() {
    if (scene && !scene->Started()) scene->Start();
}

GameSnapshot Game::Capture() const {
    return Cubiclove::Capture();
}

bool Game::Restore(const GameSnapshot& snapshot) {
    return Cubiclove::Restore(snapshot);
}

Game* Game::Current() {
    return current;
}

}  // namespace Cubiclove
