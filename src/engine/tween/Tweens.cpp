/*
 * Builds tweens on the current App's TweenManager and returns weak references to them. Object
 * tweens go through New(), which refuses a missing or destroyed target, and the helper for their
 * shape then fills in the end value, path or oscillation. Value tweens go through Custom(), which
 * has no target and stores callbacks in the common TweenValue channel form. The tween is created
 * first and filled in afterwards, in the same call, so the caller gets a reference to a complete
 * one. Killing and querying are passed on to the manager.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

#include <type_traits>

namespace cw {
namespace {

// The one check for object tweens. It logs a warning, so a call that gives up here still leaves a
// trace, and the caller ends up with a dead TweenRef.
bool Usable(const GameObject* target) {
    if (target && !target->IsDestroyed()) return true;
    Log::Warning("[Tween] no target: nothing to tween");
    return false;
}

// Null when the target is unusable; the helpers below must test for that before writing to the
// tween.
Tween* New(TweenProperty property, TweenShape shape, GameObject* target, float duration) {
    return Usable(target) ? &Tweens::Manager().Create(property, shape, target, duration) : nullptr;
}

// Turns a null from New() into a default TweenRef, on which every setter does nothing, so callers
// can chain without checking.
TweenRef Ref(Tween* t) {
    return t ? TweenRef(Tweens::Manager(), *t) : TweenRef();
}

TweenRef Linear(TweenProperty property, GameObject* target, TweenValue to, float duration) {
    Tween* t = New(property, TweenShape::Linear, target, duration);
    if (t) t->to = to;
    return Ref(t);
}

TweenRef Path(TweenProperty property, GameObject* target, const std::vector<Vector3>& points, float duration,
              PathType type) {
    Tween* t = New(property, TweenShape::Path, target, duration);
    if (!t) return {};
    t->pathType = type;
    // One more than the given points, for the start slot: three points make four entries. With no
    // points the path holds the start slot alone.
    t->path.reserve(points.size() + 1);
    t->path.emplace_back(); // the start, read when the tween starts
    t->path.insert(t->path.end(), points.begin(), points.end());
    // Only room is set aside here, one entry for each given point; the list itself stays empty.
    t->pathEnds.reserve(points.size());
    return Ref(t);
}

TweenRef Oscillate(TweenProperty property, GameObject* target, float duration, Oscillation oscillation) {
    Tween* t = New(property, TweenShape::Oscillation, target, duration);
    if (t) t->oscillation = std::move(oscillation);
    return Ref(t);
}

// Picks the channels that T uses. A float travels in x alone, which is why the rotation shakes and
// punches below put their strength in x. Any type other than float and Vector3 is read as a color.
template <typename T> T FromChannels(const TweenValue& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.x;
    else if constexpr (std::is_same_v<T, Vector3>)
        return v.AsVector3();
    else
        return v.AsColor();
}

// Typed setters and getters in the tween's channel form; an empty one stays empty rather than throw.
template <typename T> std::function<void(const TweenValue&)> WrapSetter(std::function<void(T)> set) {
    // A lambda around an empty function would itself count as non-empty and throw
    // std::bad_function_call when run. Returning null keeps the emptiness visible to whoever tests
    // the setter.
    if (!set) return nullptr;
    return [set = std::move(set)](const TweenValue& v) { set(FromChannels<T>(v)); };
}

template <typename T> std::function<TweenValue()> WrapGetter(std::function<T()> get) {
    // Custom() tests the wrapped getter to decide where the start value comes from, so an empty
    // one must stay empty here too.
    if (!get) return nullptr;
    return [get = std::move(get)] { return TweenValue::Of(get()); };
}

// Common end of all To and Value overloads. No target is passed, so nothing is checked or logged,
// and the tween belongs to no object until SetTarget() binds it.
TweenRef Custom(std::function<void(const TweenValue&)> setter, std::function<TweenValue()> getter,
                TweenValue from, TweenValue to, float duration) {
    Tween& t = Tweens::Manager().Create(TweenProperty::Custom, TweenShape::Linear, nullptr, duration);
    t.setter = std::move(setter);
    t.getter = std::move(getter);
    // Tested after the move into the tween, since the parameter can't be relied on once moved
    // from. With a getter, `from` is not counted as given; without one, `from` is the start value.
    t.fromGiven = !t.getter;
    t.from = from;
    t.to = to;
    return {Tweens::Manager(), t};
}

} // namespace

// Needs a current App: the pointer is dereferenced unchecked, so creating, killing or querying a
// tween before there is one is not allowed.
TweenManager& Tweens::Manager() {
    return App::Current()->Tweens();
}

TweenRef Tweens::MoveLocal(GameObject* target, Vector3 to, float duration) {
    return Linear(TweenProperty::LocalPosition, target, TweenValue::Of(to), duration);
}

TweenRef Tweens::Move(GameObject* target, Vector3 to, float duration) {
    return Linear(TweenProperty::Position, target, TweenValue::Of(to), duration);
}

TweenRef Tweens::MoveLocalPath(GameObject* target, const std::vector<Vector3>& points, float duration,
                               PathType type) {
    return Path(TweenProperty::LocalPosition, target, points, duration, type);
}

TweenRef Tweens::MovePath(GameObject* target, const std::vector<Vector3>& points, float duration,
                          PathType type) {
    return Path(TweenProperty::Position, target, points, duration, type);
}

TweenRef Tweens::Scale(GameObject* target, Vector3 to, float duration) {
    return Linear(TweenProperty::LocalScale, target, TweenValue::Of(to), duration);
}

TweenRef Tweens::Scale(GameObject* target, float to, float duration) {
    // Sets z as well as x and y, unlike the single-strength shakes, which leave z at 0.
    return Scale(target, Vector3(to, to, to), duration);
}

TweenRef Tweens::RotateLocal(GameObject* target, float degrees, float duration) {
    // The angle is stored as a plain number, not as a rotation, so 360 stays distinct from 0 and
    // 720 is twice as far.
    return Linear(TweenProperty::LocalRotation, target, TweenValue::Of(degrees), duration);
}

TweenRef Tweens::Rotate(GameObject* target, float degrees, float duration) {
    return Linear(TweenProperty::Rotation, target, TweenValue::Of(degrees), duration);
}

TweenRef Tweens::ShakePosition(GameObject* target, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    // One strength for x and y with z left still: 5 becomes (5, 5, 0). Use the Vector3 overload to
    // shake in z or differently on each axis.
    return ShakePosition(target, duration, Vector3(strength, strength, 0), vibrato, randomness, fadeOut);
}

TweenRef Tweens::ShakePosition(GameObject* target, float duration, Vector3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    if (!Usable(target)) return {}; // before drawing random numbers for nothing
    return Oscillate(TweenProperty::LocalPosition, target, duration,
                     Oscillation::Shake(duration, strength, vibrato, randomness, fadeOut, false));
}

TweenRef Tweens::ShakeRotation(GameObject* target, float duration, float strength, int vibrato,
                               float randomness, bool fadeOut) {
    if (!Usable(target)) return {}; // before drawing random numbers for nothing
    // Rotation has a single channel, so the strength goes in x with y and z at 0. This is also the
    // one shake that passes true as the last argument.
    return Oscillate(
        TweenProperty::LocalRotation, target, duration,
        Oscillation::Shake(duration, Vector3(strength, 0, 0), vibrato, randomness, fadeOut, true));
}

TweenRef Tweens::ShakeScale(GameObject* target, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    // The target check is left to the Vector3 overload, so a bad target is logged once.
    return ShakeScale(target, duration, Vector3(strength, strength, 0), vibrato, randomness, fadeOut);
}

TweenRef Tweens::ShakeScale(GameObject* target, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    if (!Usable(target)) return {}; // before drawing random numbers for nothing
    return Oscillate(TweenProperty::LocalScale, target, duration,
                     Oscillation::Shake(duration, strength, vibrato, randomness, fadeOut, false));
}

TweenRef Tweens::PunchPosition(GameObject* target, Vector3 punch, float duration, int vibrato,
                               float elasticity) {
    // No check up front as in the shakes: the oscillation is built first, and New() then refuses a
    // bad target.
    return Oscillate(TweenProperty::LocalPosition, target, duration,
                     Oscillation::Punch(duration, punch, vibrato, elasticity));
}

TweenRef Tweens::PunchScale(GameObject* target, Vector3 punch, float duration, int vibrato,
                            float elasticity) {
    return Oscillate(TweenProperty::LocalScale, target, duration,
                     Oscillation::Punch(duration, punch, vibrato, elasticity));
}

TweenRef Tweens::PunchRotation(GameObject* target, float punch, float duration, int vibrato,
                               float elasticity) {
    // As with the rotation shake, the punch angle goes in x, the channel a float is read from.
    return Oscillate(TweenProperty::LocalRotation, target, duration,
                     Oscillation::Punch(duration, Vector3(punch, 0, 0), vibrato, elasticity));
}

TweenRef Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    // The {} is only a filler for `from`, since the getter supplies the start. If the getter is
    // empty, that default TweenValue is taken as the given start instead.
    return Custom(WrapSetter(std::move(setter)), WrapGetter(std::move(getter)), {}, TweenValue::Of(to),
                  duration);
}

TweenRef Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                    float duration) {
    return Custom(WrapSetter(std::move(setter)), WrapGetter(std::move(getter)), {}, TweenValue::Of(to),
                  duration);
}

TweenRef Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                    float duration) {
    return Custom(WrapSetter(std::move(setter)), WrapGetter(std::move(getter)), {}, TweenValue::Of(to),
                  duration);
}

TweenRef Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    // The null getter is what makes Custom() mark `from` as given.
    return Custom(WrapSetter(std::move(setter)), nullptr, TweenValue::Of(from), TweenValue::Of(to), duration);
}

TweenRef Tweens::Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return Custom(WrapSetter(std::move(setter)), nullptr, TweenValue::Of(from), TweenValue::Of(to), duration);
}

TweenRef Tweens::Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return Custom(WrapSetter(std::move(setter)), nullptr, TweenValue::Of(from), TweenValue::Of(to), duration);
}

TweenRef Tweens::DelayedCall(float seconds, TweenCallback callback) {
    // The wait is the tween's duration, not its delay. The property is None, so there is no value
    // to write and only the callback matters.
    Tween& t = Manager().Create(TweenProperty::None, TweenShape::Linear, nullptr, seconds);
    t.ease = Ease::Linear;
    // The callback takes the onComplete slot, so chaining OnComplete() on the returned reference
    // replaces it and it is not called.
    t.onComplete = std::move(callback);
    return {Manager(), t};
}

SequenceRef Tweens::Sequence() {
    // Starts with no length and no target.
    Tween& t = Manager().Create(TweenProperty::None, TweenShape::Sequence, nullptr, 0);
    return {Manager(), t};
}

int Tweens::Kill(const GameObject* target, bool complete) {
    // All the kill and query calls need a current App, as they go through Manager().
    return Manager().Kill(target, complete);
}
int Tweens::Kill(std::string_view id, bool complete) {
    return Manager().Kill(id, complete);
}
int Tweens::Kill(const GameObject* target, std::string_view id, bool complete) {
    return Manager().Kill(target, id, complete);
}
int Tweens::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
bool Tweens::IsTweening(const GameObject* target) {
    return Manager().IsTweening(target);
}
bool Tweens::IsTweening(std::string_view id) {
    return Manager().IsTweening(id);
}

} // namespace cw
