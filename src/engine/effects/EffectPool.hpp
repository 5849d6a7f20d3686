#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/scene/Singleton.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// Effect templates kept for reuse ("Effects/Rainbow"): Spawn hands out an idle instance of the
// template (or makes one), placed and playing; it comes back by itself once its particle bursts
// and bolts have ended, or when Despawn is called. The pool lives on a persistent object made on
// first use; instances shown under a scene object go with that scene.
class EffectPool : public PersistentSingleton<EffectPool> {
public:
    // The instance at `position` (world) under `parent` (nullptr: a scene root), active;
    // nullptr when the template cannot be made, or when the run shows no effects.
    static GameObject* Spawn(std::string_view path, Vector3 position, GameObject* parent = nullptr);
    // Puts an instance back (hidden, kept for the next Spawn); an object not from the pool is destroyed.
    static void Despawn(GameObject* instance);
    // Idle instances of a template.
    static int IdleCount(std::string_view path);

private:
    static EffectPool& Get();

    Handle<GameObject> idleRoot_; // inactive parent of idle instances
    std::map<std::string, std::vector<Handle<GameObject>>, std::less<>> idle_;
};

} // namespace cw
