/*
 * Hands out effect objects by template path and takes them back, keeping idle ones in per-path
 * lists under one inactive object. Spawn reuses the longest-idle instance or makes one tagged with
 * a PooledEffect, and Despawn reads the path on that tag to pick the list. The lists hold handles,
 * so an instance destroyed while idle stays listed until Spawn reaches and drops it.
 */
#include "engine/effects/EffectPool.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/effects/PooledEffect.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/Templates.hpp"

#include <algorithm>

namespace cw {

EffectPool& EffectPool::Get() {
    if (EffectPool* pool = Ins()) return *pool;
    GameObject* root = GameObject::Create("EffectPool[auto]");
    EffectPool* pool = root->AddComponent<EffectPool>();
    GameObject* idle = GameObject::Create("Idle", root);
    idle->SetActive(false);
    pool->idleRoot_ = idle;
    return *pool;
}

GameObject* EffectPool::Spawn(std::string_view path, Vector3 position, GameObject* parent) {
    if (!Presentation::EffectsShown()) return nullptr;
    EffectPool& pool = Get();
    auto& idle = pool.idle_[std::string(path)];
    GameObject* o = nullptr;
    while (!o && !idle.empty()) {
        o = idle.front().Get(); // destroyed while idle: skipped
        idle.erase(idle.begin());
    }
    if (!o) {
        // Made under the inactive root, so nothing on it plays before it is placed.
        o = Templates::Instantiate(path, pool.idleRoot_.Get());
        if (!o) return nullptr;
        o->AddComponent<PooledEffect>()->path = std::string(path);
    }
    // Placed while hidden, so its parts start where they are shown.
    o->SetActive(false);
    o->SetParent(parent, false);
    o->SetPosition(position);
    o->SetActive(true);
    return o;
}

void EffectPool::Despawn(GameObject* instance) {
    if (!instance || instance->IsDestroyed()) return;
    auto* marker = instance->GetComponent<PooledEffect>();
    EffectPool* pool = Ins();
    if (!marker || !pool || !pool->idleRoot_) {
        instance->GetWorld().Destroy(instance);
        return;
    }
    GameObject* idleRoot = pool->idleRoot_.Get();
    // Without this a second Despawn would list the object twice, and two later Spawns would share
    // it.
    if (instance->Parent() == idleRoot) return; // already back
    instance->SetActive(false);
    instance->SetParent(idleRoot, false);
    pool->idle_[marker->path].emplace_back(instance);
}

int EffectPool::IdleCount(std::string_view path) {
    const EffectPool* pool = Ins();
    if (!pool) return 0;
    auto it = pool->idle_.find(path);
    if (it == pool->idle_.end()) return 0;
    // Counts live handles, as the list may still hold destroyed ones.
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return bool(h); }));
}

} // namespace cw
