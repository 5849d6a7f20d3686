/*
 * Builds a sequence's timeline through chained calls that each return the same reference. Every
 * call first resolves the sequence and does nothing if it is gone; the edit itself is made by the
 * manager, which refuses it once the sequence has started.
 */
#include "engine/tween/SequenceRef.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"

namespace cw {

SequenceRef& SequenceRef::Add(double at, const TweenRef& tween) {
    Tween* s = Get();
    Tween* c = tween.Get();
    if (!s) return *this;
    // The null check comes first because Insert takes references, and both tweens must belong to
    // the same manager.
    if (!c || tween.Manager() != Manager() || !Manager()->Insert(*s, *c, at))
        Log::Warning("[Tween] a sequence takes only a live tween not started yet, before it starts itself");
    return *this;
}

SequenceRef& SequenceRef::Append(const TweenRef& tween) {
    const Tween* s = Get();
    return s ? Add(s->duration, tween) : *this;
}

SequenceRef& SequenceRef::Join(const TweenRef& tween) {
    const Tween* s = Get();
    return s ? Add(s->lastInsertAt, tween) : *this;
}

SequenceRef& SequenceRef::Insert(float at, const TweenRef& tween) {
    return Add(at, tween);
}

SequenceRef& SequenceRef::AppendInterval(float seconds) {
    if (Tween* s = Get()) Manager()->AppendInterval(*s, seconds);
    return *this;
}

SequenceRef& SequenceRef::PrependInterval(float seconds) {
    if (Tween* s = Get()) Manager()->PrependInterval(*s, seconds);
    return *this;
}

SequenceRef& SequenceRef::AppendCallback(TweenCallback callback) {
    // Leaves lastInsertAt alone, so a Join after this still lines up with the last tween, not the
    // callback.
    if (Tween* s = Get()) Manager()->InsertCallback(*s, s->duration, std::move(callback));
    return *this;
}

SequenceRef& SequenceRef::InsertCallback(float at, TweenCallback callback) {
    if (Tween* s = Get()) Manager()->InsertCallback(*s, at, std::move(callback));
    return *this;
}

} // namespace cw
