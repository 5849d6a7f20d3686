#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>

namespace cw {

struct TimeState;

// Behaviour attached to a game object. The world calls the hooks with Unity's meaning:
// Awake when added (or when the object first becomes active), OnEnable/OnDisable as it is shown
// and hidden, Start before its first Update, OnDestroy when it goes.
class Component {
public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    std::weak_ptr<char> LifeToken() const { return life_.Token(); }

    template <typename T> T* GetComponent() const { return gameObject_->GetComponent<T>(); }

    // Starts a sequence owned by this component: it runs at once until its first wait, and ends
    // when it finishes, is stopped, or this component is destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty steps mark the component, so the frame stops calling them (an override that calls
    // these base versions stops its own step too).
    virtual void Update() { noStep_ |= 1u << 1; }
    virtual void FixedUpdate() { noStep_ |= 1u << 0; }
    virtual void LateUpdate() { noStep_ |= 1u << 2; }
    // A component that steps answers true while its steps would change nothing in the coming frame,
    // whose clock is `next` (it only acts on input, on what a timer, tween or sequence does, or at a
    // time still ahead): a headless clock may then pass the frame by without running it.
    virtual bool Idle(const TimeState& next) const {
        (void)next;
        return false;
    }
    // That frame passed by: a component that keeps time counts it as its steps would have. The empty
    // one marks the component, so passed frames stop telling it.
    virtual void Pass(const TimeState& next) {
        (void)next;
        noPass_ = true;
    }
    // A component whose steps only act on a state of its own leaves the frame's steps while asleep: it
    // is not stepped, asked Idle nor told Pass. Woken, it steps again in its old place of the order, in
    // this very pass if that place is still ahead. Whatever sets that state wakes it.
    void Sleep() { asleep_ = true; }
    void Wake();
    bool Asleep() const { return asleep_; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    uint8_t noStep_ = 0; // bit per World pass whose step this component lacks
    uint8_t listed_ = 0; // bit per World pass whose list holds it
    bool noPass_ = false; // keeps no time of its own: passed frames need not tell it
    bool asleep_ = false;
    bool queuedStart_ = false; // on the World's list of components to start
    uint64_t order_ = 0;       // when it was added: the frame calls components in this order
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    Lifetime life_;
};

template <typename T> T* Find(GameObject* root, std::string_view path) {
    GameObject* o = root ? root->Find(path) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}

} // namespace cw
