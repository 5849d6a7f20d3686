#include "engine/effects/PooledEffect.hpp"

#include "engine/effects/EffectPart.hpp"
#include "engine/effects/EffectPool.hpp"

#include <algorithm>

namespace cw {

void PooledEffect::LateUpdate() {
    const auto parts = gameObject()->GetComponentsInChildren<EffectPart>();
    if (parts.empty()) return; // nothing ends by itself: the game gives it back
    if (std::all_of(parts.begin(), parts.end(), [](const EffectPart* p) { return p->IsFinished(); }))
        EffectPool::Despawn(gameObject());
}

} // namespace cw
