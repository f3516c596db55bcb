// The scene: the canvas root, every component's lifecycle, the frame's order, and templates.
//
// A frame runs: UI pointer events, updates, frame routines, late updates, then layout and mesh
// rebuilds. The backend reads its input before and draws after.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Routine.hpp"

namespace Cubiclove {

class EventSystem;

// How soon a component needs the next frame: at the normal rate, or at the slower beat of idle motion.
enum class FrameBeat { Idle, Full };

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The canvas: the root of every object, 1080 x 1920 reference units.
    GameObject& Canvas() { return *canvas; }
    // A new object under parent, or under the canvas when parent is null.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Copies original with its children and the components that can be cloned, under parent.
    GameObject& Instantiate(const GameObject& original, GameObject& parent);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Wakes every component built so far, then starts them. Before this, components wait.
    void Start();
    bool Started() const { return started; }
    // One frame at the clock's current time.
    void RunFrame();
    std::uint64_t FrameCount() const { return frame; }
    // What a frame does besides playing: forgets finished routines and frees destroyed objects. For code
    // that moves the game on without frames (the explorer).
    void Tidy();

    // Frames on demand. A component whose look changes every frame without a routine (an idle pose
    // written in an update) asks for the next frame each frame; requests last until the next frame.
    void RequestFrame(FrameBeat beat);
    // What the routines and this frame's requests need next; nothing when the scene can sleep until
    // the next input.
    FrameDemand NextFrameDemand() const;

    // Ambient motion (her breath, sway, hair and blinks) rests while the game says so, as when a menu or
    // a panel lies over her: nothing of it asks for frames then, and its own time stands still, so that
    // it goes on where it was when the cover goes. Asked once at the start of every frame.
    void SetAmbientRest(std::function<bool()> resting);
    bool AmbientResting() const { return ambientResting; }
    // Game time less the time ambient motion has rested.
    double AmbientTime() const;

    RoutineScheduler& Routines() { return routines; }
    EventSystem& Events() { return *events; }

    // Visits active objects in drawing order: parents before children, siblings in order.
    void VisitDrawOrder(const std::function<void(GameObject&)>& visit);

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& component);
    void RefreshActivation(GameObject& object);
    void Activate(Component& component);
    void DestroyComponent(Component& component);
    void MarkDestroyed(GameObject& object);
    void CallStart();
    void LayoutAndMeshes();
    void CollectGarbage();
    GameObject& CloneInto(const GameObject& original, GameObject& parent, class CloneMap& map,
                          std::vector<std::pair<const GameObject*, GameObject*>>& pairs);

    std::unique_ptr<GameObject> canvas;
    std::unique_ptr<EventSystem> events;
    RoutineScheduler routines;
    // Every component in creation order; destroyed ones are dropped at the end of the frame.
    std::vector<Component*> registry;
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    bool started = false;
    std::uint64_t frame = 0;
    FrameDemand requested;
    std::function<bool()> ambientRest;
    bool ambientResting = false;
    double ambientRested = 0;
};

}  // namespace Cubiclove
