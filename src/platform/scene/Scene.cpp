// The scene's lifecycle bookkeeping and the order of a frame.
#include "platform/scene/Scene.hpp"

#include <algorithm>

#include "platform/Platform.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutElement.hpp"

namespace Cubiclove {

// Owns the object tree under one canvas and drives its components through their lifecycle. A flat
// registry, in order of attachment, feeds each pass, and until Start has run components are listed
// there without waking. RunFrame goes through events, first Starts, updates, routines, late
// updates, layout, meshes and clean-up in that order. Destroyed objects and components move to
// dead lists and stay in memory until CollectGarbage.
Scene::Scene()
    : canvas(std::make_unique<GameObject>(*this, "Canvas")), events(std::make_unique<EventSystem>(*this)) {
    canvas->Rect().anchorMin = {0, 0};
    canvas->Rect().anchorMax = {0, 0};
    canvas->Rect().pivot = {0, 0};
    canvas->Rect().sizeDelta = {RectTransform::CanvasWidth, RectTransform::CanvasHeight};
}

Scene::~Scene() {
    // Every component gets its last steps while the whole scene still exists.
    routines.Clear();
    for (Component* c : registry) {
        if (!c || c->destroyed) continue;
        // Set before the callbacks, so that IsActiveAndEnabled is already false in them and a
        // Destroy of the same component does nothing.
        c->destroyed = true;
        if (c->enabledCalled) {
            c->enabledCalled = false;
            c->OnDisable();
        }
        if (c->awoken) c->OnDestroy();
    }
    routines.Clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // An object created without a parent goes under the canvas.
    GameObject* p = parent ? parent : canvas.get();
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *owned;
    ref.parent = p;
    p->children.push_back(std::move(owned));
    return ref;
}

void Scene::Register(Component& component) {
    registry.push_back(&component);
    // While started is false, before Start or during Instantiate, the component is only listed and
    // gets activated later.
    if (started) Activate(component);
}

// Compares what the component should be with enabledCalled, the state it was last told, and calls
// back only on a difference, so repeated calls change nothing. A disabled component on an active
// object still gets Awake, but no OnEnable.
void Scene::Activate(Component& c) {
    if (c.destroyed || !c.owner) return;
    const bool objectActive = c.owner->ActiveInHierarchy();
    if (objectActive && !c.awoken) {
        // Set before the call, so that an Awake which leads back here does not run twice.
        c.awoken = true;
        c.Awake();
        if (c.destroyed) return;
    }
    const bool should = objectActive && c.enabled && c.awoken;
    if (should && !c.enabledCalled) {
        c.enabledCalled = true;
        c.OnEnable();
    } else if (!should && c.enabledCalled) {
        c.enabledCalled = false;
        c.OnDisable();
        c.StopAllRoutines();
    }
}

void Scene::RefreshActivation(GameObject& object) {
    if (!started) return;
    // Components may change the tree while they wake; walk a snapshot.
    std::vector<Component*> list;
    object.GetComponentsInChildren(list);
    for (Component* c : list) Activate(*c);
}

void Scene::Start() {
    if (started) return;
    started = true;
    // Awake may add components and grow the registry, so a copy is walked; the new ones are
    // activated by Register, as started is already true.
    const std::vector<Component*> snapshot = registry;
    for (Component* c : snapshot) Activate(*c);
    CallStart();
}

void Scene::CallStart() {
    // The size is read anew each time, so components added by a Start are reached in the same
    // pass. An inactive one is passed over and gets its Start in a later frame, once active.
    for (std::size_t i = 0; i < registry.size(); ++i) {
        Component* c = registry[i];
        if (!c || c->started || c->destroyed || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

void Scene::RunFrame() {
    if (!started) Start();
    ++frame;
    // Requests last one frame: those made from here on count towards the next demand.
    requested = {};
    const Clock* clock = Services().clock;
    // Comes before the events, so that a routine started by a click carries this frame's number
    // and times.
    routines.BeginFrame(frame, clock ? clock->GameTime() : 0.0, clock ? clock->RealTime() : 0.0);
    // A resting frame's step does not count for ambient motion: it stands where the last one left it.
    ambientResting = ambientRest && ambientRest();
    if (ambientResting && clock) ambientRested += clock->DeltaTime();

    events->Process();

    CallStart();
    // A component attached during this loop is reached but skipped, as its started flag is still
    // false; CallStart takes it next frame.
    for (std::size_t i = 0; i < registry.size(); ++i) {
        Component* c = registry[i];
        if (c && c->started && c->IsActiveAndEnabled()) c->Update();
    }
    routines.Step();
    for (std::size_t i = 0; i < registry.size(); ++i) {
        Component* c = registry[i];
        if (c && c->started && c->IsActiveAndEnabled()) c->LateUpdate();
    }
    LayoutAndMeshes();
    CollectGarbage();
    // A write that ended on the writer thread is handed over; what waited for the end of the frame
    // reaches the device now, in one write.
    if (PreferenceStore* prefs = Services().prefs) {
        prefs->DeliverWrites();
        prefs->FlushIfDue(clock ? clock->RealTime() : 0.0);
        // The next frame hands over a write still on its way, and tells the player of it.
        if (prefs->WriteOnItsWay()) RequestFrame(FrameBeat::Full);
    }
}

void Scene::RequestFrame(FrameBeat beat) {
    if (beat == FrameBeat::Full)
        requested.frame = true;
    else
        requested.idleFrame = true;
}

void Scene::SetAmbientRest(std::function<bool()> resting) {
    ambientRest = std::move(resting);
}

// Game time less the time spent resting: at 100 seconds with 30 of them rested it is 70, so
// ambient motion goes on without a jump.
double Scene::AmbientTime() const {
    const Clock* clock = Services().clock;
    return (clock ? clock->GameTime() : 0.0) - ambientRested;
}

FrameDemand Scene::NextFrameDemand() const {
    FrameDemand demand = requested;
    routines.AddDemand(demand);
    return demand;
}

void Scene::LayoutAndMeshes() {
    // All layouts are applied before the first mesh is rebuilt, whatever the order of the
    // components.
    for (Component* c : registry)
        if (c && c->IsActiveAndEnabled())
            if (auto* layout = dynamic_cast<LayoutElement*>(c)) layout->ApplyLayout();
    for (Component* c : registry)
        if (c && c->IsActiveAndEnabled())
            if (auto* graphic = dynamic_cast<Graphic*>(c)) graphic->RebuildIfDirty();
}

// Goes depth first: the components of a child get their last callbacks before those of its parent.
void Scene::MarkDestroyed(GameObject& object) {
    for (auto& child : object.children) MarkDestroyed(*child);
    for (auto& c : object.components) DestroyComponent(*c);
    object.destroyed = true;
}

// OnDisable goes only to a component that is currently enabled, and OnDestroy only to one that has
// woken.
void Scene::DestroyComponent(Component& c) {
    if (c.destroyed) return;
    const bool wasEnabled = c.enabledCalled;
    c.destroyed = true;
    c.StopAllRoutines();
    if (wasEnabled) {
        c.enabledCalled = false;
        c.OnDisable();
    }
    if (c.awoken) c.OnDestroy();
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed || &object == canvas.get()) return;
    // The callbacks run here and may change the siblings, so the object's place among them is
    // looked up only afterwards.
    MarkDestroyed(object);
    // Leave the parent's child list now; the memory lives on until the end of the frame, so code
    // that is running on the object (a click on a button that rebuilds its menu) stays valid.
    GameObject* parent = object.parent;
    if (!parent) return;
    auto& siblings = parent->children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == &object; });
    if (it != siblings.end()) {
        deadObjects.push_back(std::move(*it));
        siblings.erase(it);
    }
}

void Scene::Destroy(Component& component) {
    if (component.destroyed) return;
    DestroyComponent(component);
    GameObject* owner = component.owner;
    auto& list = owner->components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Kept until CollectGarbage, so that a component can destroy itself from within its own
        // method.
        deadComponents.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::Tidy() {
    routines.RemoveFinished();
    CollectGarbage();
}

void Scene::CollectGarbage() {
    if (deadObjects.empty() && deadComponents.empty()) return;
    // The registry holds bare pointers, so it must drop the destroyed components before the two
    // lists free them.
    std::erase_if(registry, [](Component* c) { return c->destroyed; });
    deadComponents.clear();
    deadObjects.clear();
}

// Copies the object and its living descendants without their components. The map serves lookups by
// address, while pairs keeps the order, a parent before its children.
GameObject& Scene::CloneInto(const GameObject& original, GameObject& parent, CloneMap& map,
                             std::vector<std::pair<const GameObject*, GameObject*>>& pairs) {
    auto owned = std::make_unique<GameObject>(*this, original.name);
    GameObject& copy = *owned;
    copy.parent = &parent;
    copy.activeSelf = original.activeSelf;
    RectTransform& rect = copy.rect;
    const RectTransform& from = original.rect;
    rect.anchorMin = from.anchorMin;
    rect.anchorMax = from.anchorMax;
    rect.pivot = from.pivot;
    rect.anchoredPosition = from.anchoredPosition;
    rect.sizeDelta = from.sizeDelta;
    rect.localScale = from.localScale;
    parent.children.push_back(std::move(owned));
    map.Add(&original, &copy);
    pairs.emplace_back(&original, &copy);
    for (const auto& child : original.children)
        if (!child->destroyed) CloneInto(*child, copy, map, pairs);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject& parent) {
    CloneMap map;
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // Build the objects first, parented but without components, so nothing wakes half made.
    const bool wasStarted = started;
    started = false;
    GameObject& root = CloneInto(original, parent, map, pairs);
    std::vector<Component*> added;
    for (auto& [from, to] : pairs) {
        for (const auto& c : from->components) {
            if (c->destroyed) continue;
            auto copy = c->Clone();
            // A component whose Clone returns null, as the default does, is left out of the copy.
            if (!copy) continue;
            map.Add(c.get(), copy.get());
            added.push_back(copy.get());
            to->Attach(std::move(copy));
        }
    }
    // Waits until every copy is in the map, since a component may refer to one that was copied
    // after it.
    for (Component* c : added) c->RemapReferences(map);
    started = wasStarted;
    if (started)
        for (Component* c : added) Activate(*c);
    return root;
}

void Scene::VisitDrawOrder(const std::function<void(GameObject&)>& visit) {
    // Visits a parent before its children and siblings in list order; an inactive or destroyed
    // object leaves out its whole subtree.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf || o.destroyed) return;
        visit(o);
        for (auto& child : o.children) walk(*child);
    };
    walk(*canvas);
}

}  // namespace Cubiclove
