#pragma once

#include "engine/scene/Component.hpp"
#include "engine/scene/World.hpp"

namespace cw {

// A component the game reaches through T::Ins(), in one of two forms:
//  - SceneSingleton<T>: owned by its scene and gone with it; the newest instance answers, so a
//    replacement made before the old one's deferred destruction takes over at once.
//  - PersistentSingleton<T>: owned by the whole run, kept across scene changes; the first instance
//    stays and a later copy destroys itself.
// Ins() never creates one, and reads nullptr once the instance it names is destroyed. Other game state
// that must reach a higher layer is a Signal or Provider (engine/core/Signal.hpp) whose connection its
// listener owns. Singleton<T> is the part both forms share; derive from one of the forms. `Base` is
// the component class the singleton extends (a dialog stack, say); its Awake and OnDestroy run too.
template <typename T, typename Base = Component> class Singleton : public Base {
public:
    static T* Ins() { return instance_; }

    void Awake() override {
        instance_ = static_cast<T*>(this);
        Base::Awake();
    }
    void OnDestroy() override {
        if (instance_ == this) instance_ = nullptr;
        Base::OnDestroy();
    }

protected:
    static inline T* instance_ = nullptr;
};

template <typename T, typename Base = Component> class SceneSingleton : public Singleton<T, Base> {};

template <typename T, typename Base = Component> class PersistentSingleton : public Singleton<T, Base> {
public:
    void Awake() override {
        if (this->instance_ && this->instance_ != this) {
            this->gameObject()->GetWorld().DestroyImmediate(this->gameObject());
            return;
        }
        this->instance_ = static_cast<T*>(this);
        this->gameObject()->GetWorld().DontDestroyOnLoad(this->gameObject());
        Base::Awake();
    }
};

} // namespace cw
