/*
 * Runs objects and components through activation, start, the per-frame steps and destruction. A
 * component enters through OnComponentAdded, is woken and enabled by Activate, waits on
 * pendingStart_ for RunStarts, and then sits on the step lists that CallPass goes through.
 * Callbacks may create, hide or destroy objects, so the loops that make them use snapshots of
 * handles, or indexes found again after an insertion. Three counters hold work back: building_
 * delays activation, tearingDown_ turns immediate destruction into queued destruction, and passes_
 * keeps components_ and the step lists from shrinking under a loop.
 */
#include "engine/scene/World.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Scheduler.hpp"
#include "engine/sequence/SequenceRunner.hpp"

#include <algorithm>

namespace cw {
namespace {

// Parents come before their children. Handles, not pointers, because callbacks run by the caller
// may free later entries.
void CollectSubtree(GameObject* object, std::vector<Handle<GameObject>>& out) {
    out.emplace_back(object);
    for (int i = 0; i < object->ChildCount(); ++i) CollectSubtree(object->GetChild(i), out);
}

// A snapshot: callbacks may add or remove components, which would invalidate a loop over the
// object's own vector. Entries can read empty by the time they are reached.
std::vector<Handle<Component>> ComponentsOf(const GameObject* object) {
    std::vector<Handle<Component>> out;
    out.reserve(object->Components().size());
    for (auto& c : object->Components()) out.emplace_back(c.get());
    return out;
}

} // namespace

World::World(App& app) : app_(app) {}

World::~World() { DestroyAll(); }

GameObject* World::Create(std::string_view name, GameObject* parent) {
    // The constructor is private to World as a friend, so std::make_unique could not call it.
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, name));
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        // No callback is due here, as the object has no components yet; it only takes over its
        // parent's visibility.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    return raw;
}

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject* object) {
    return object->parent_ ? object->parent_->children_ : roots_;
}

// Hands ownership to the caller, so dropping the result frees the object with its whole subtree.
// parent_ is left as it was, and null comes back when the object is not among its siblings.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& o) { return o.get() == object; });
    if (it == siblings.end()) return nullptr;
    auto owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

// The object becomes the last sibling in its new place. Only objects whose effective activity
// flips through the move get callbacks.
void World::Reparent(GameObject* object, GameObject* parent) {
    auto owned = Detach(object);
    if (!owned) return;
    object->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        roots_.push_back(std::move(owned));
    }
    std::vector<Handle<GameObject>> changed;
    RecomputeActive(object, changed);
    for (auto& h : changed) {
        if (!h) continue;
        for (auto& c : ComponentsOf(h.Get()))
            if (c) h->ActiveInHierarchy() ? Activate(c.Get()) : Deactivate(c.Get());
    }
}

void World::OnComponentAdded(Component* component) {
    components_.emplace_back(component);
    // Orders start at 1 and are not reused, so components_ and the ordered lists share one
    // sequence. During a build, or under a hidden object, activation is left to EndBuild or to
    // SetActive.
    component->order_ = ++nextOrder_;
    if (building_ == 0 && component->gameObject_->activeInHierarchy_) Activate(component);
}

// Awake once, then OnEnable if the component is enabled; each checks the component is still there,
// since either may destroy or hide it.
void World::Activate(Component* component) {
    Handle<Component> h(component);
    if (!component->awoken_) {
        // Set before the call, so that an Awake which leads back here does not run twice. Awake
        // does not depend on enabled_; only OnEnable does.
        component->awoken_ = true;
        component->Awake();
    }
    if (h && component->enabled_ && !component->enableCalled_ && !component->destroyed_ &&
        component->gameObject_->activeInHierarchy_) {
        // enableCalled_ pairs the callbacks: OnDisable runs only after an OnEnable, and clears the
        // flag again.
        component->enableCalled_ = true;
        component->OnEnable();
    }
    // Every way of becoming active and enabled comes through here: only then can it start.
    if (h && !component->started_ && !component->queuedStart_ && component->IsActiveAndEnabled()) {
        component->queuedStart_ = true;
        // Inserted by order, not appended: a component of order 3 shown late still starts before
        // waiting ones of order 5 and 8.
        Insert(pendingStart_, component);
    }
}

void World::Deactivate(Component* component) {
    // Hiding an object stops its components' sequences, as players of the original engine expect.
    app_.Sequences().StopAll(component);
    // A pending start is not removed here; RunStarts drops the entry when it finds the component
    // inactive.
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
}

void World::SetEnabled(Component* component, bool enabled) {
    if (component->enabled_ == enabled || component->destroyed_) return;
    component->enabled_ = enabled;
    // Under a hidden object or during a build only the flag changes, and the later Activate reads
    // it. Disabling a component does not stop its sequences, unlike hiding its object.
    if (!component->gameObject_->activeInHierarchy_ || building_ > 0) return;
    if (enabled) {
        Activate(component);
    } else if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
}

// Updates the flags of the whole subtree before any callback runs, so callbacks see a consistent
// tree. A child that is itself switched off does not flip when its parent is hidden, and so is not
// added to `changed`.
void World::RecomputeActive(GameObject* object, std::vector<Handle<GameObject>>& changed) {
    const bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : true;
    const bool now = object->activeSelf_ && parentActive;
    if (now != object->activeInHierarchy_) {
        object->activeInHierarchy_ = now;
        changed.emplace_back(object);
    }
    for (auto& child : object->children_) RecomputeActive(child.get(), changed);
}

void World::SetActive(GameObject* object, bool active) {
    if (object->activeSelf_ == active) return;
    object->activeSelf_ = active;
    std::vector<Handle<GameObject>> changed;
    RecomputeActive(object, changed);
    if (building_ > 0) return;
    for (auto& h : changed) {
        // Callbacks of earlier objects may have destroyed or re-hidden this one.
        if (!h || h->destroyed_) continue;
        // The state at this object's turn. It is compared again before each component, because a
        // callback may flip the object back, and that nested SetActive has then made the matching
        // calls itself.
        const bool nowActive = h->activeInHierarchy_;
        for (auto& c : ComponentsOf(h.Get())) {
            if (!c || c->destroyed_) continue;
            if (nowActive && h->activeInHierarchy_) Activate(c.Get());
            if (!nowActive && !h->activeInHierarchy_) Deactivate(c.Get());
        }
    }
}

void World::EndBuild(GameObject* root) {
    // Builds nest: with two open, the inner call takes the count from 2 to 1 and returns, and the
    // outer one reaches 0 and activates. The outermost root must therefore contain the trees built
    // inside it.
    if (--building_ > 0 || !root) return;
    ActivateTree(root);
}

// May be repeated on a tree that is partly awake: the flags checked in Activate keep Awake and
// OnEnable from running again.
void World::ActivateTree(GameObject* root) {
    if (!root->activeInHierarchy_) return;
    std::vector<Handle<GameObject>> objects;
    CollectSubtree(root, objects);
    for (auto& h : objects) {
        if (!h || h->destroyed_ || !h->activeInHierarchy_) continue;
        for (auto& c : ComponentsOf(h.Get()))
            if (c && !c->destroyed_) Activate(c.Get());
    }
}

void World::Destroy(GameObject* object, double delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0) {
        Handle<GameObject> h(object);
        // The handle lets the object die earlier by other means. When the timer fires, the object
        // is queued and goes with the next flush.
        app_.Timers().After(delay, [this, h] {
            if (h) Destroy(h.Get());
        });
        return;
    }
    // destroyed_ is not set yet, so the same object may be queued twice; FlushDestroyed skips the
    // second entry.
    pendingDestroy_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component && !component->destroyed_) pendingDestroyComponents_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->destroyed_) return;
    if (tearingDown_ > 0) {
        // Freeing a tree while another teardown's callbacks run could free the caller: finish that first.
        pendingDestroy_.emplace_back(object);
        return;
    }
    ++tearingDown_;
    TearDown(object);
    --tearingDown_;
    // Takes up what the callbacks queued while the count was raised. The queues are shared with
    // Destroy, so whatever else waits there goes now as well.
    FlushDestroyed();
}

// Works in separate sweeps over the subtree: mark every object, run every OnDisable, then every
// OnDestroy, and only then free. An OnDestroy can thus still reach other objects of the tree.
void World::TearDown(GameObject* object) {
    std::vector<Handle<GameObject>> subtree;
    CollectSubtree(object, subtree);
    // No callback has run yet, so every handle is still filled. Marking first makes Find and
    // further Destroy calls pass over the whole subtree.
    for (auto& h : subtree) h->destroyed_ = true;
    for (auto& h : subtree) {
        if (!h) continue;
        for (auto& c : ComponentsOf(h.Get()))
            if (c && c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
    }
    for (auto& h : subtree) {
        if (!h) continue;
        for (auto& c : ComponentsOf(h.Get())) {
            if (!c) continue;
            if (!c->destroyed_) ++deadComponents_;
            c->destroyed_ = true;
            app_.Sequences().StopAll(c.Get());
            // A component that never woke, such as one under an object hidden since its creation,
            // gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
        }
    }
    Handle<GameObject> self(object);
    // Detaching takes the root out of its owner's list, and the reset then frees it with its
    // children and components, which empties their handles.
    if (self) Detach(object).reset();
}

void World::DestroyImmediate(Component* component) {
    if (!component || component->destroyed_) return;
    if (tearingDown_ > 0) {
        pendingDestroyComponents_.emplace_back(component);
        return;
    }
    ++tearingDown_;
    TearDown(component);
    --tearingDown_;
    FlushDestroyed();
}

void World::TearDown(Component* component) {
    Handle<Component> h(component);
    if (component->enableCalled_) {
        component->enableCalled_ = false;
        component->OnDisable();
    }
    if (!h) return;
    component->destroyed_ = true;
    ++deadComponents_;
    app_.Sequences().StopAll(component);
    if (component->awoken_) component->OnDestroy();
    if (!h) return;
    auto& list = component->gameObject_->components_;
    // Frees the component. Its entry in components_ stays behind as an empty handle until
    // CompactComponents sweeps it.
    std::erase_if(list, [&](const auto& c) { return c.get() == component; });
}

void World::FlushDestroyed() {
    // The outermost DestroyImmediate flushes once its own teardown is over.
    if (tearingDown_ > 0) return;
    // OnDestroy may destroy more: keep flushing until nothing waits.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        // The queue is moved out first, because DestroyImmediate flushes in turn and callbacks may
        // queue more while this batch is being looped over.
        auto components = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& c : components)
            if (c && !c->destroyed_) DestroyImmediate(c.Get());
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : objects)
            if (o && !o->destroyed_) DestroyImmediate(o.Get());
    }
    CompactComponents();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The mark goes on the root because DestroyScene looks at roots only: keeping "Root/Panel"
    // keeps all of "Root".
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    root->persistent_ = true;
}

void World::DestroyScene() {
    // Collected first, since each destruction edits roots_.
    std::vector<Handle<GameObject>> doomed;
    for (auto& r : roots_)
        if (!r->persistent_) doomed.emplace_back(r.get());
    for (auto& h : doomed)
        if (h) DestroyImmediate(h.Get());
}

void World::DestroyAll() {
    // Repeats because an OnDestroy may create new roots. Must not be called from within a
    // teardown: DestroyImmediate would only queue, and roots_ would not empty.
    while (!roots_.empty()) {
        std::vector<Handle<GameObject>> doomed;
        for (auto& r : roots_) doomed.emplace_back(r.get());
        for (auto& h : doomed)
            if (h) DestroyImmediate(h.Get());
    }
    CompactComponents();
}

GameObject* World::Find(std::string_view pathOrName) const {
    if (pathOrName.find('/') != std::string_view::npos) {
        while (!pathOrName.empty() && pathOrName.front() == '/') pathOrName.remove_prefix(1);
        // "/Root/Panel/Title" has lost its leading slash here and splits into "Root" and
        // "Panel/Title". Roots may share a name, so the next match is tried when the rest is not
        // found under one.
        const size_t slash = pathOrName.find('/');
        const std::string_view rootName = pathOrName.substr(0, slash);
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : pathOrName.substr(slash + 1);
        for (auto& r : roots_)
            if (!r->destroyed_ && r->name == rootName)
                if (GameObject* found = r->Find(rest)) return found;
        return nullptr;
    }
    std::vector<const GameObject*> stack;
    // Pushed in reverse so that the first root is popped first; children are pushed the same way,
    // which gives depth-first order with parents ahead of children.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        // Skipping a hidden object skips its subtree too, as nothing below it can be active.
        if (o->destroyed_ || !o->activeInHierarchy_) continue;
        if (o->name == pathOrName) return const_cast<GameObject*>(o);
        for (int i = o->ChildCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
    }
    return nullptr;
}

template <typename Call> void World::CallEach(Call call, bool needsStarted) {
    // Components added during the pass wait for the next one.
    ++passes_;
    // The count is fixed up front and entries are reached by index, since an added component may
    // reallocate the vector.
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i].Get();
        if (!c || c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        if (needsStarted && !c->started_) continue;
        call(*c);
    }
    --passes_;
    CompactComponents();
}

void World::Insert(OrderedList& list, Component* component) {
    const uint64_t order = component->order_;
    // One counter serves all ordered lists. An insertion into another list only costs a walk a
    // needless search.
    ++listEdits_;
    if (list.empty() || list.back().order < order) {
        list.push_back({order, Handle<Component>(component)});
        return;
    }
    const auto at = std::upper_bound(list.begin(), list.end(), order,
                                     [](uint64_t o, const Listed& e) { return o < e.order; });
    list.insert(at, {order, Handle<Component>(component)});
}

size_t World::After(const OrderedList& list, uint64_t order) {
    // With orders 2, 5, 9, asking for 5 gives index 2 and asking for 9 gives 3, the end of the
    // list.
    const auto next = std::upper_bound(list.begin(), list.end(), order,
                                       [](uint64_t o, const Listed& e) { return o < e.order; });
    return static_cast<size_t>(next - list.begin());
}

template <typename Visit> void World::Walk(OrderedList& list, Visit visit) {
    uint64_t edits = listEdits_;
    for (size_t i = 0; i < list.size(); ++i) {
        // Copied before the visit, which may insert and so move the entries.
        const uint64_t order = list[i].order;
        if (!visit(list[i])) return;
        if (listEdits_ != edits) {
            // Entries went in (nothing leaves during a walk): go on after the one just visited.
            edits = listEdits_;
            // Say 5 is visited at index 1 of 2, 5, 9 and a 3 goes in: the list is 2, 3, 5, 9,
            // After gives 3, and i becomes 2 so that the loop's increment lands on 9. Keeping i at
            // 1 would visit 5 twice.
            i = After(list, order) - 1;
        }
    }
}

void World::List(Component* component) {
    if (!component->started_ || component->destroyed_ || component->asleep_) return;
    for (int pass = 0; pass < kPassCount; ++pass) {
        const auto bit = static_cast<uint8_t>(1u << pass);
        // Bits are 1, 2 and 4 for fixed, normal and late update. With noStep_ at 1 a component
        // joins the last two lists; listed_ keeps it from joining one twice.
        if ((component->noStep_ & bit) || (component->listed_ & bit)) continue;
        component->listed_ |= bit;
        Insert(passLists_[static_cast<size_t>(pass)], component);
    }
}

void World::Prune(Pass pass) {
    const auto bit = static_cast<uint8_t>(1u << pass);
    std::erase_if(passLists_[pass], [bit](const Listed& e) {
        Component* c = e.component.Get();
        if (c && !(c->noStep_ & bit) && !c->asleep_) return false;
        // Clearing the bit lets List put the component back later. Hidden or disabled components
        // are not pruned, so they resume without being listed again.
        if (c) c->listed_ &= static_cast<uint8_t>(~bit);
        return true;
    });
}

template <typename Call> void World::CallPass(Pass pass, Call call) {
    ++passes_;
    OrderedList& list = passLists_[pass];
    const auto bit = static_cast<uint8_t>(1u << pass);
    bool prune = false;
    uint64_t edits = listEdits_;
    // Walk's loop, by hand: this one runs for every busy component of every frame.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component.Get();
        if (!c || (c->noStep_ & bit) || c->asleep_) {
            prune = true;
            continue;
        }
        if (c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
        const uint64_t order = list[i].order;
        call(*c);
        if (listEdits_ != edits) {
            edits = listEdits_;
            i = After(list, order) - 1;
        }
        // A first step that found nothing to do (or fell asleep) leaves the list now, not at the next
        // stepped frame: passed frames until then would still ask it.
        const Component* after = list[i].component.Get();
        // After an insertion i again points at the entry just called, so this reads the right one.
        // Its handle is empty if the step destroyed the component.
        prune = prune || !after || (after->noStep_ & bit) || after->asleep_;
    }
    --passes_;
    // Within a nested pass the entries stay, because erasing them would shift the indexes of the
    // outer loop.
    if (prune && passes_ == 0) Prune(pass);
}

void World::RunFixedUpdate() {
    CallPass(kFixedUpdatePass, [](Component& c) { c.FixedUpdate(); });
}

void World::RunStarts() {
    // Components added by a Start wait for the next call.
    const uint64_t last = nextOrder_;
    Walk(pendingStart_, [&](const Listed& e) {
        // Orders ascend, so the first newer entry ends the walk. With nextOrder_ at 7, a component
        // added by a Start gets 8 and waits, while an older one activated ahead of the walk still
        // starts now.
        if (e.order > last) return false;
        Component* c = e.component.Get();
        if (!c || c->started_ || !c->awoken_ || !c->IsActiveAndEnabled()) return true;
        c->started_ = true;
        // Listed before Start runs, so it takes part in the passes that follow in this frame.
        List(c);
        c->Start();
        return true;
    });
    // What is hidden or disabled again waits for its next activation to come back.
    std::erase_if(pendingStart_, [](const Listed& e) {
        Component* c = e.component.Get();
        if (c && !c->started_ && c->IsActiveAndEnabled()) return false;
        // Without this reset Activate would take the component for still queued, and it would
        // never start.
        if (c) c->queuedStart_ = false;
        return true;
    });
}

// Only asks, and runs no step. Its skip conditions mirror those of RunStarts and CallPass and must
// change along with them.
bool World::Quiet(const TimeState& next) const {
    if (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) return false;
    for (const Listed& e : pendingStart_) {
        const Component* c = e.component.Get();
        if (c && !c->started_ && c->awoken_ && c->IsActiveAndEnabled()) return false;
    }
    for (int pass = 0; pass < kPassCount; ++pass) {
        const auto bit = static_cast<uint8_t>(1u << pass);
        for (const Listed& e : passLists_[static_cast<size_t>(pass)]) {
            const Component* c = e.component.Get();
            if (!c || (c->noStep_ & bit) || c->asleep_) continue;
            if (c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
            if (!c->Idle(next)) return false;
        }
    }
    return true;
}

void World::PassFrame(const TimeState& next) {
    // A component on two lists is told once: the lists follow its steps, every one that steps is on
    // the update list or on another.
    ++passes_;
    for (int pass = 0; pass < kPassCount; ++pass) {
        const auto bit = static_cast<uint8_t>(1u << pass);
        Walk(passLists_[static_cast<size_t>(pass)], [&](const Listed& e) {
            Component* c = e.component.Get();
            if (!c || c->noPass_ || (c->noStep_ & bit) || c->asleep_) return true;
            if (c->destroyed_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) return true;
            if (FirstStep(*c, pass)) c->Pass(next);
            return true;
        });
    }
    --passes_;
}

// Whether `pass` is the first of the passes `c` steps in.
bool World::FirstStep(const Component& c, int pass) {
    // With noStep_ at 1 the answer is true for pass 1, since pass 0 is not stepped in, and false
    // for pass 2, so PassFrame tells the component once.
    for (int earlier = 0; earlier < pass; ++earlier)
        if (!(c.noStep_ & (1u << earlier))) return false;
    return true;
}

void World::RunUpdate() {
    CallPass(kUpdatePass, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
    CallPass(kLateUpdatePass, [](Component& c) { c.LateUpdate(); });
}

void World::NotifyPause(bool paused) {
    // Reaches components that have not started too, but not disabled or hidden ones.
    CallEach([paused](Component& c) { c.OnApplicationPause(paused); }, false);
}

void World::NotifyQuit() {
    CallEach([](Component& c) { c.OnApplicationQuit(); }, false);
}

void World::CompactComponents() {
    // Once the dead are as many as the living: a frame that destroys one piece need not sweep the scene.
    if (deadComponents_ == 0 || tearingDown_ > 0 || passes_ > 0) return;
    // With 100 entries, 49 dead ones are left alone (98 < 100) and the 50th triggers the sweep.
    // The remaining entries keep their order.
    if (static_cast<size_t>(deadComponents_) * 2 < components_.size()) return;
    deadComponents_ = 0;
    std::erase_if(components_, [](const Handle<Component>& h) { return !h; });
}

} // namespace cw
