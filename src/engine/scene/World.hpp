#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace cw {

class App;
class Component;
struct TimeState;

// All objects of one App: the roots of the scene and of the persistent objects, the update order
// of components, and destruction (deferred to the end of the frame, or at once).
class World {
public:
    explicit World(App& app);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject* Create(std::string_view name, GameObject* parent = nullptr);
    // Destroyed at the end of this frame (or after `delay` seconds of game time); until then it still works.
    void Destroy(GameObject* object, double delay = 0);
    void Destroy(Component* component);
    // Destroyed now: OnDisable and OnDestroy run, handles read empty when this returns.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Keeps the root of `object` alive across scene changes.
    void DontDestroyOnLoad(GameObject* object);
    // Destroys every root not kept across scene changes, at once.
    void DestroyScene();
    void DestroyAll();

    // "Root/Child" finds by path (inactive included); a bare name finds the first active object so named.
    GameObject* Find(std::string_view pathOrName) const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    int ComponentCount() const { return static_cast<int>(components_.size()) - deadComponents_; }

    // While building from a template, Awake and OnEnable wait until the tree is complete.
    void BeginBuild() { ++building_; }
    void EndBuild(GameObject* root);
    // Wakes and enables every active component under `root` that has not been yet.
    void ActivateTree(GameObject* root);

    // Frame phases, called by the App.
    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Nothing would start, step or be destroyed in the next frame: every stepping component is idle.
    bool Quiet(const TimeState& next) const;
    // The frame of Quiet passes by: every stepping component is told.
    void PassFrame(const TimeState& next);
    void NotifyPause(bool paused);
    void NotifyQuit();

private:
    friend class GameObject;
    friend class Component;

    void OnComponentAdded(Component* component);
    void SetEnabled(Component* component, bool enabled);
    void SetActive(GameObject* object, bool active);
    void Reparent(GameObject* object, GameObject* parent);
    void Activate(Component* component);
    void Deactivate(Component* component);
    void RecomputeActive(GameObject* object, std::vector<Handle<GameObject>>& changed);
    void TearDown(GameObject* object);
    void TearDown(Component* component);
    template <typename Call> void CallEach(Call call, bool needsStarted);
    // The per-frame steps. Each has its own list, which a component leaves once the base class's
    // empty step has marked it: most components (sprites, tiles, colliders) never step.
    enum Pass : uint8_t { kFixedUpdatePass, kUpdatePass, kLateUpdatePass, kPassCount };
    template <typename Call> void CallPass(Pass pass, Call call);
    static bool FirstStep(const Component& c, int pass);
    // Components in the frame's order (when they were added). The step lists hold only started, awake
    // components, so a frame costs what is busy in it, not the size of the scene.
    struct Listed {
        uint64_t order;
        Handle<Component> component;
    };
    using OrderedList = std::vector<Listed>;
    void Insert(OrderedList& list, Component* component);
    // Index of the first entry that comes after `order`.
    static size_t After(const OrderedList& list, uint64_t order);
    // Visits in order while `visit` returns true; an entry inserted ahead of the walk is visited too.
    template <typename Visit> void Walk(OrderedList& list, Visit visit);
    // Puts a started, awake component on the list of each step it has.
    void List(Component* component);
    void Prune(Pass pass);
    std::unique_ptr<GameObject> Detach(GameObject* object);
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject* object);
    void CompactComponents();

    App& app_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<Component>> components_;
    std::array<OrderedList, kPassCount> passLists_;
    OrderedList pendingStart_; // awoken, not yet started
    uint64_t nextOrder_ = 0;
    uint64_t listEdits_ = 0; // insertions into the ordered lists, so a walk can find its place again
    std::vector<Handle<GameObject>> pendingDestroy_;
    std::vector<Handle<Component>> pendingDestroyComponents_;
    int building_ = 0;
    int tearingDown_ = 0;
    int passes_ = 0;         // > 0 while a phase walks components_: no compaction then
    int deadComponents_ = 0; // destroyed, still on components_
};

} // namespace cw
