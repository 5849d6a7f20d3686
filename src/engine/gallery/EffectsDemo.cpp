/*
 * Fires a bolt between two different random targets, with a burst at the far end, in an endless
 * sequence begun by Start. Both effects come from EffectPool and nothing is kept here between
 * strikes.
 */
#include "engine/gallery/EffectsDemo.hpp"

#include "engine/core/Random.hpp"
#include "engine/effects/EffectPool.hpp"
#include "engine/effects/LineEffect.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(EffectsDemo);

void EffectsDemo::Bind(FieldBinder& b, EffectsDemo& d) {
    b.Field("interval", d.interval);
    b.Field("burst", d.burst);
    b.Field("bolt", d.bolt);
    b.Ref("targets", d.targets);
}

void EffectsDemo::Start() {
    StartSequence(Strikes());
}

Sequence EffectsDemo::Strikes() {
    for (;;) {
        Strike();
        // The floor keeps a zero or negative interval from striking without pause.
        co_await Wait(interval > 0.05f ? interval : 0.05f);
    }
}

void EffectsDemo::Strike() {
    std::erase_if(targets, [](const Handle<GameObject>& t) { return !t; });
    if (targets.size() < 2) return;
    const int from = Random::Range(0, static_cast<int>(targets.size()));
    int to = Random::Range(0, static_cast<int>(targets.size()) - 1);
    // The draw covers one target fewer and steps over `from`: with 4 targets and from = 1, draws
    // 0, 1, 2 become 0, 2, 3.
    if (to >= from) ++to; // a different target
    const Vector3 a = targets[static_cast<size_t>(from)]->Position();
    const Vector3 b = targets[static_cast<size_t>(to)]->Position();
    if (GameObject* strike = EffectPool::Spawn(bolt, a))
        if (auto* line = strike->GetComponent<LineEffect>()) line->SetWorldPoints(a, b);
    EffectPool::Spawn(burst, b);
}

} // namespace cw
