#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TweenOptions.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

class GameObject;
class TweenManager;
struct Tween;

// A weak reference to a running tween, with DOTween-style chained settings:
//   Tweens::MoveLocal(obj, to, 0.3f).SetEase(Ease::OutBack).OnComplete([h = Handle<GameObject>(obj)] { ...
//   });
// It reads dead once the tween is killed, completed or its target destroyed; then every call does nothing.
// Settings are meant for the moment of creation: delay, loops and relative values are fixed when the tween
// starts, and a tween inside a sequence is controlled through its sequence.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenManager& manager, const Tween& tween);

    TweenRef& SetEase(Ease ease);
    // By name as data files write it ("OutQuad"); an unknown name is logged and the ease kept.
    TweenRef& SetEase(std::string_view name);
    TweenRef& SetDelay(float seconds);
    // `count` plays in all (-1: forever).
    TweenRef& SetLoops(int count, LoopType type = LoopType::Restart);
    // True: runs on unscaled real time, unaffected by the time scale (pause menus).
    TweenRef& SetUpdate(bool unscaledTime);
    TweenRef& SetId(std::string_view id);
    // Binds a value tween to an object: it dies with it and Kill(target) reaches it.
    TweenRef& SetTarget(GameObject* target);
    // The end value counts from the start value (move by, not move to).
    TweenRef& SetRelative(bool relative = true);

    // Once, when the tween starts after its delay.
    TweenRef& OnStart(TweenCallback callback);
    // After every update that changed the values.
    TweenRef& OnUpdate(TweenCallback callback);
    // At the end of every loop.
    TweenRef& OnStepComplete(TweenCallback callback);
    TweenRef& OnComplete(TweenCallback callback);
    // Whenever the tween goes away: completed, killed, or its target destroyed.
    TweenRef& OnKill(TweenCallback callback);

    // With `complete`, it jumps to its end first (OnComplete runs).
    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();

    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    // Seconds of one loop, or of all loops (infinite for endless loops); the delay not included.
    [[nodiscard]] float Duration(bool includeLoops = true) const;

protected:
    [[nodiscard]] Tween* Get() const;
    [[nodiscard]] TweenManager* Manager() const { return manager_.Get(); }

private:
    friend class SequenceRef; // takes the tweens it is given
    Handle<TweenManager> manager_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace cw
