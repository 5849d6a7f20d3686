#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

#include <vector>

namespace cw {

// Finding and calling event handlers on objects.
class ExecuteEvents {
public:
    // The first object from `o` up to the root with an active, enabled component implementing I.
    template <typename I> static GameObject* GetEventHandler(GameObject* o) {
        for (; o; o = o->Parent())
            if (Handles<I>(o)) return o;
        return nullptr;
    }

    template <typename I> static bool Handles(const GameObject* o) {
        if (!o || !o->ActiveInHierarchy()) return false;
        for (const auto& c : o->Components())
            if (GameObject::As<I>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }

    // Calls `call` on every handler of I on `o`; a handler may destroy or hide the object.
    template <typename I, typename Call> static bool Execute(GameObject* o, Call call) {
        if (!o) return false;
        std::vector<Handle<Component>> handlers;
        for (const auto& c : o->Components())
            if (GameObject::As<I>(c.get()) && c->IsActiveAndEnabled()) handlers.emplace_back(c.get());
        for (auto& h : handlers)
            if (h && h->IsActiveAndEnabled()) call(*GameObject::As<I>(h.Get()));
        return !handlers.empty();
    }

    // Executes on the first handler object up the hierarchy; returns that object.
    template <typename I, typename Call> static GameObject* ExecuteHierarchy(GameObject* o, Call call) {
        GameObject* target = GetEventHandler<I>(o);
        if (target) Execute<I>(target, call);
        return target;
    }
};

} // namespace cw
