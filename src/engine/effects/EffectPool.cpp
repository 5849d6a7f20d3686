#include "engine/effects/EffectPool.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/effects/PooledEffect.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/Templates.hpp"

#include <algorithm>

namespace cw {

EffectPool& EffectPool::Get() {
    if (instance_) return *instance_;
    GameObject* root = GameObject::Create("EffectPool[auto]");
    root->GetWorld().DontDestroyOnLoad(root);
    instance_ = root->AddComponent<EffectPool>();
    GameObject* idle = GameObject::Create("Idle", root);
    idle->SetActive(false);
    instance_->idleRoot_ = idle;
    return *instance_;
}

void EffectPool::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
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
    if (!marker || !instance_ || !instance_->idleRoot_) {
        instance->GetWorld().Destroy(instance);
        return;
    }
    GameObject* idleRoot = instance_->idleRoot_.Get();
    if (instance->Parent() == idleRoot) return; // already back
    instance->SetActive(false);
    instance->SetParent(idleRoot, false);
    instance_->idle_[marker->path].emplace_back(instance);
}

int EffectPool::IdleCount(std::string_view path) {
    if (!instance_) return 0;
    auto it = instance_->idle_.find(path);
    if (it == instance_->idle_.end()) return 0;
    return static_cast<int>(
        std::count_if(it->second.begin(), it->second.end(), [](const auto& h) { return bool(h); }));
}

} // namespace cw
