#pragma once

#include "engine/tween/TweenRef.hpp"

namespace cw {

// A weak reference to a tween sequence: a timeline of tweens, intervals and callbacks that plays,
// loops and dies as one tween. Build it before it starts (in the frame it is created); a tween added to
// it stops running on its own and is controlled through the sequence.
class SequenceRef : public TweenRef {
public:
    SequenceRef() = default;
    SequenceRef(TweenManager& manager, const Tween& tween) : TweenRef(manager, tween) {}

    // At the current end of the timeline.
    SequenceRef& Append(const TweenRef& tween);
    // At the start of the tween appended, joined or inserted last: they play together.
    SequenceRef& Join(const TweenRef& tween);
    SequenceRef& Insert(float at, const TweenRef& tween);
    SequenceRef& AppendInterval(float seconds);
    // Shifts everything already there later by `seconds`.
    SequenceRef& PrependInterval(float seconds);
    SequenceRef& AppendCallback(TweenCallback callback);
    SequenceRef& InsertCallback(float at, TweenCallback callback);

    // The common settings, returning the sequence so the chain can go on with Append.
    SequenceRef& SetEase(Ease ease) { return Chain(TweenRef::SetEase(ease)); }
    SequenceRef& SetEase(std::string_view name) { return Chain(TweenRef::SetEase(name)); }
    SequenceRef& SetDelay(float seconds) { return Chain(TweenRef::SetDelay(seconds)); }
    SequenceRef& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Chain(TweenRef::SetLoops(count, type));
    }
    SequenceRef& SetUpdate(bool unscaledTime) { return Chain(TweenRef::SetUpdate(unscaledTime)); }
    SequenceRef& SetId(std::string_view id) { return Chain(TweenRef::SetId(id)); }
    SequenceRef& SetTarget(GameObject* target) { return Chain(TweenRef::SetTarget(target)); }
    SequenceRef& OnStart(TweenCallback c) { return Chain(TweenRef::OnStart(std::move(c))); }
    SequenceRef& OnUpdate(TweenCallback c) { return Chain(TweenRef::OnUpdate(std::move(c))); }
    SequenceRef& OnStepComplete(TweenCallback c) { return Chain(TweenRef::OnStepComplete(std::move(c))); }
    SequenceRef& OnComplete(TweenCallback c) { return Chain(TweenRef::OnComplete(std::move(c))); }
    SequenceRef& OnKill(TweenCallback c) { return Chain(TweenRef::OnKill(std::move(c))); }

private:
    SequenceRef& Chain(TweenRef&) { return *this; }
    SequenceRef& Add(double at, const TweenRef& tween);
};

} // namespace cw
