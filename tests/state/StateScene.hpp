// A started headless scene holding the game-state managers a test asks for, with its log captured.
#pragma once

#include <memory>

#include "platform/Notification.hpp"
#include "state/AffinityManager.hpp"
#include "state/EndingManager.hpp"
#include "state/FlagManager.hpp"
#include "state/InventoryManager.hpp"
#include "support/TestScene.hpp"

namespace Cubiclove {

// Which managers the scene holds.
struct StateManagers {
    bool affinity = true;
    bool inventory = true;
    bool flags = true;
    bool ending = true;
};

struct StateScene {
    explicit StateScene(StateManagers with = StateManagers{}) {
        GameObject& object = t.scene->CreateObject("GameState");
        if (with.affinity) affinity = &object.AddComponent<AffinityManager>();
        if (with.inventory) inventory = &object.AddComponent<InventoryManager>();
        if (with.flags) flags = &object.AddComponent<FlagManager>();
        if (with.ending) ending = &object.AddComponent<EndingManager>();
        t.Start();
        t.log.Clear();
    }

    TestScene t;
    AffinityManager* affinity = nullptr;
    InventoryManager* inventory = nullptr;
    FlagManager* flags = nullptr;
    EndingManager* ending = nullptr;
};

// Counts how often a notification is raised while it lives.
class RaiseCounter {
public:
    explicit RaiseCounter(Notification& n) : notification(n) {
        token = n.Subscribe([this] { ++count; });
    }
    ~RaiseCounter() { notification.Unsubscribe(token); }
    RaiseCounter(const RaiseCounter&) = delete;
    RaiseCounter& operator=(const RaiseCounter&) = delete;

    int count = 0;

private:
    Notification& notification;
    Notification::Token token = 0;
};

}  // namespace Cubiclove
