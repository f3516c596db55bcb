// One game: its scene and the managers in it, on the services of the thread that made it. A thread runs
// at most one game; each thread's managers answer to their class's Instance() on that thread only.
#pragma once

#include <memory>

#include "game/GameSnapshot.hpp"
#include "game/SceneBuilder.hpp"

namespace Cubiclove {

class Scene;

class Game {
public:
    // Builds the game's scene on the services in force on this thread; the scene is not started. A second
    // game on a thread that already runs one is refused: Ok() is false and the log says why.
    explicit Game(const SceneSettings& settings = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool Ok() const { return scene != nullptr; }
    // Boot: starts the scene, which loads the story and opens the title or the first node.
    void Start();

    Scene& GetScene() { return *scene; }
    const GameSceneRefs& Refs() const { return refs; }

    // The game as a value, and putting it back (see GameSnapshot).
    GameSnapshot Capture() const;
    bool Restore(const GameSnapshot& snapshot);

    // The game running on the calling thread, or null.
    static Game* Current();

private:
    std::unique_ptr<Scene> scene;
    GameSceneRefs refs;
};

}  // namespace Cubiclove
