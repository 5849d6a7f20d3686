/*
 * Applies settings and playback commands to a tween that is looked up afresh on every call from a
 * slot and generation. Get() goes through the manager's weak handle and then
 * TweenManager::Resolve; a null result turns a setter into a no-op that still returns *this, so a
 * chain can go on after the tween is gone. The setters write straight into the Tween, while Kill
 * and Complete hand it to the manager. Several settings are also ignored once the tween has
 * started or has a parent.
 */
#include "engine/tween/TweenRef.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

#include <limits>

namespace cw {

TweenRef::TweenRef(TweenManager& manager, const Tween& tween)
    : manager_(&manager), slot_(tween.slot), generation_(tween.generation) {}

// Null when the manager is gone or no longer resolves this slot and generation. Callers use the
// pointer at once and don't keep it.
Tween* TweenRef::Get() const {
    TweenManager* m = manager_.Get();
    return m ? m->Resolve(slot_, generation_) : nullptr;
}

TweenRef& TweenRef::SetEase(Ease ease) {
    if (Tween* t = Get()) t->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetEase(std::string_view name) {
    if (const auto ease = EaseFromName(name))
        SetEase(*ease);
    else
        Log::Warning("[Tween] unknown ease \"{}\"", name);
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    Tween* t = Get();
    // Inside a sequence the timeline was laid out with the old timing.
    if (t && !t->started && !t->parent) t->delay = std::max(seconds, 0.0f);
    return *this;
}

TweenRef& TweenRef::SetLoops(int count, LoopType type) {
    Tween* t = Get();
    if (t && !t->parent) {
        // Any negative count means forever and zero still plays once: -3 becomes -1, 0 becomes 1,
        // 4 stays 4.
        t->loops = count < 0 ? -1 : std::max(count, 1);
        t->loopType = type;
    }
    return *this;
}

TweenRef& TweenRef::SetUpdate(bool unscaledTime) {
    if (Tween* t = Get()) t->unscaled = unscaledTime;
    return *this;
}

TweenRef& TweenRef::SetId(std::string_view id) {
    if (Tween* t = Get()) t->id = id;
    return *this;
}

TweenRef& TweenRef::SetTarget(GameObject* target) {
    Tween* t = Get();
    // Transform tweens keep the object they move.
    if (t && (t->property == TweenProperty::Custom || t->property == TweenProperty::None)) {
        t->target = Handle<GameObject>(target);
        // A null target unbinds the tween, and IsActive() then stops looking at the handle.
        t->hasTarget = target != nullptr;
    }
    return *this;
}

TweenRef& TweenRef::SetRelative(bool relative) {
    Tween* t = Get();
    if (t && !t->started) t->relative = relative;
    return *this;
}

TweenRef& TweenRef::OnStart(TweenCallback callback) {
    if (Tween* t = Get()) t->onStart = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnUpdate(TweenCallback callback) {
    if (Tween* t = Get()) t->onUpdate = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnStepComplete(TweenCallback callback) {
    if (Tween* t = Get()) t->onStepComplete = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnComplete(TweenCallback callback) {
    if (Tween* t = Get()) t->onComplete = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnKill(TweenCallback callback) {
    if (Tween* t = Get()) t->onKill = std::move(callback);
    return *this;
}

void TweenRef::Kill(bool complete) {
    // A resolved tween implies a live manager, so Manager() needs no null check of its own here.
    if (Tween* t = Get()) Manager()->Kill(*t, complete);
}

void TweenRef::Complete() {
    if (Tween* t = Get()) Manager()->Complete(*t);
}

void TweenRef::Pause() {
    Tween* t = Get();
    if (t && !t->parent) t->playing = false;
}

void TweenRef::Play() {
    Tween* t = Get();
    if (t && !t->parent) t->playing = true;
}

bool TweenRef::IsActive() const {
    const Tween* t = Get();
    if (!t) return false;
    // hasTarget tells a tween that never had a target, which counts as active, from one whose
    // target has gone.
    if (!t->hasTarget) return true;
    const GameObject* go = t->target.Get();
    return go && !go->IsDestroyed();
}

bool TweenRef::IsPlaying() const {
    // The second Get() can be dereferenced because IsActive() is true only when the tween
    // resolves, so keep this order.
    return IsActive() && Get()->playing;
}

float TweenRef::Duration(bool includeLoops) const {
    const Tween* t = Get();
    if (!t) return 0;
    if (!includeLoops) return t->duration;
    return t->Infinite() ? std::numeric_limits<float>::infinity() : static_cast<float>(t->ActiveDuration());
}

} // namespace cw
