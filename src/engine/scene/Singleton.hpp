#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace cw {

// Component base with a static instance: set when the component is created, cleared on destruction
// only while it still refers to this component. Ins() never creates one.
template <typename T> class Singleton : public Component {
public:
    static T* Ins() { return instance_; }

    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

protected:
    static inline T* instance_ = nullptr;
};

// One for the scene: a later copy destroys itself on creation and the first one stays.
template <typename T> class SceneSingleton : public Singleton<T> {
public:
    void Awake() override {
        if (this->instance_ && this->instance_ != this) {
            this->gameObject()->GetWorld().DestroyImmediate(this->gameObject());
            return;
        }
        this->instance_ = static_cast<T*>(this);
    }
};

// A single instance that lives across scene changes; a second one destroys itself on creation.
template <typename T> class PersistentSingleton : public Singleton<T> {
public:
    void Awake() override {
        if (this->instance_ && this->instance_ != this) {
            this->gameObject()->GetWorld().DestroyImmediate(this->gameObject());
            return;
        }
        this->instance_ = static_cast<T*>(this);
        this->gameObject()->GetWorld().DontDestroyOnLoad(this->gameObject());
    }
};

} // namespace cw
