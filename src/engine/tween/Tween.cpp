/*
 * Turns a tween's time into a value and writes it to its target. Startup must run first: it reads
 * the start value and fixes the change and the path table that linear and path tweens rely on.
 * From then on Split places the elapsed time in a loop, ValueAt eases that point into a value, and
 * Apply writes it to the object or the custom setter.
 */
#include "engine/tween/Tween.hpp"

#include "engine/scene/GameObject.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cw {
namespace {

constexpr int kCurveSamples = 8;

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

} // namespace

double Tween::ActiveDuration() const {
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * FiniteLoops();
}

LoopPoint Tween::Split(double elapsed, bool end) const {
    // The end belongs to the last loop at t 1, not to the next loop at t 0: three loops end as
    // loop 2 with 3 done.
    if (end) return {FiniteLoops() - 1, 1.0f, FiniteLoops()};
    if (duration <= 0) return {0, 0.0f, 0};
    const double d = duration;
    // With a duration of 0.5, an elapsed 1.2 gives loop 2 at t 0.4. The epsilon can round up to a
    // loop not quite reached, which makes the remainder slightly negative, hence the clamp.
    const double n = std::floor((elapsed + kEpsilon) / d);
    const double r = std::clamp((elapsed - n * d) / d, 0.0, 1.0);
    return {static_cast<int>(n), static_cast<float>(r), static_cast<int>(n)};
}

// The transform properties dereference go, so it may be null only for Custom and None.
void Tween::Startup(GameObject* go) {
    switch (property) {
    case TweenProperty::LocalPosition:
        from = TweenValue::Of(go->LocalPosition());
        break;
    case TweenProperty::Position:
        from = TweenValue::Of(go->Position());
        break;
    case TweenProperty::LocalScale:
        from = TweenValue::Of(go->LocalScale());
        break;
    case TweenProperty::LocalRotation:
        from = TweenValue::Of(go->LocalRotation());
        break;
    case TweenProperty::Rotation:
        from = TweenValue::Of(go->Rotation());
        break;
    case TweenProperty::Custom:
        if (!fromGiven && getter) from = getter();
        break;
    case TweenProperty::None:
        break;
    }
    if (shape == TweenShape::Linear) {
        if (relative) to = from + to;
        change = to - from;
    } else if (shape == TweenShape::Path) {
        // The front entry is a slot for the start point, so the path must not be empty. It is
        // filled before relative points are offset from it, and the table is measured last, from
        // the final points.
        path.front() = from.AsVector3();
        if (relative)
            for (size_t i = 1; i < path.size(); ++i)
                path[i] += path.front();
        BuildPathTable();
        change = TweenValue::Of(path.back() - path.front());
    }
}

void Tween::BuildPathTable() {
    const size_t segments = path.size() - 1;
    pathEnds.resize(segments);
    float total = 0;
    for (size_t i = 0; i < segments; ++i) {
        float length = 0;
        if (pathType == PathType::Linear) {
            length = Vector3::Distance(path[i], path[i + 1]);
        } else {
            Vector3 previous = path[i];
            for (int s = 1; s <= kCurveSamples; ++s) {
                const Vector3 p = SegmentAt(i, static_cast<float>(s) / kCurveSamples);
                length += Vector3::Distance(previous, p);
                previous = p;
            }
        }
        total += length;
        pathEnds[i] = total;
    }
    // Running lengths become fractions: segments of length 1 and 3 end at 0.25 and 1. When all
    // points coincide, each segment gets an equal share instead of a division by zero.
    for (size_t i = 0; i < segments; ++i)
        pathEnds[i] =
            total > 0 ? pathEnds[i] / total : static_cast<float>(i + 1) / static_cast<float>(segments);
    if (segments > 0) pathEnds.back() = 1;
}

Vector3 Tween::PathAt(float e) const {
    if (pathEnds.empty()) return path.back();
    // Elastic and Back eases overshoot: carry on along the first or the last segment.
    const size_t i =
        static_cast<size_t>(std::lower_bound(pathEnds.begin(), pathEnds.end() - 1, e) - pathEnds.begin());
    const float begin = i == 0 ? 0.0f : pathEnds[i - 1];
    const float span = pathEnds[i] - begin;
    // With ends at 0.25 and 1, an e of 0.5 falls in segment 1 at local 1/3. Beyond either end of
    // the path local leaves 0..1; a zero-length segment goes straight to its end point.
    const float local = span > 0 ? (e - begin) / span : 1.0f;
    return SegmentAt(i, local);
}

Vector3 Tween::SegmentAt(size_t segment, float local) const {
    const Vector3 p1 = path[segment], p2 = path[segment + 1];
    if (pathType == PathType::Linear) return Vector3::Lerp(p1, p2, local);
    // The first and last segments lack an outer neighbour, so one is mirrored across the end
    // point.
    const Vector3 p0 = segment > 0 ? path[segment - 1] : p1 * 2 - p2;
    const Vector3 p3 = segment + 2 < path.size() ? path[segment + 2] : p2 * 2 - p1;
    return CatmullRom(p0, p1, p2, p3, local);
}

TweenValue Tween::ValueAt(LoopPoint point) const {
    const bool backwards = loopType == LoopType::Yoyo && point.loop % 2 == 1;
    const float u = backwards ? 1 - point.t : point.t;
    const float increments = loopType == LoopType::Incremental ? static_cast<float>(point.loop) : 0.0f;
    switch (shape) {
    case TweenShape::Linear:
        // Incremental loops stack whole changes: from 0 with a change of 10, loop 2 halfway
        // through a linear ease gives 25.
        return from + change * (Evaluate(ease, u) + increments);
    case TweenShape::Path:
        return TweenValue::Of(PathAt(Evaluate(ease, u))) + change * increments;
    case TweenShape::Oscillation:
        return from + TweenValue::Of(oscillation.At(u, ease));
    case TweenShape::Sequence:
        break;
    }
    return from;
}

void Tween::Apply(GameObject* go, const TweenValue& v) const {
    switch (property) {
    case TweenProperty::LocalPosition:
        go->SetLocalPosition(v.AsVector3());
        break;
    case TweenProperty::Position:
        go->SetPosition(v.AsVector3());
        break;
    case TweenProperty::LocalScale:
        go->SetLocalScale(v.AsVector3());
        break;
    case TweenProperty::LocalRotation:
        go->SetLocalRotation(v.x);
        break;
    case TweenProperty::Rotation:
        go->SetRotation(v.x);
        break;
    case TweenProperty::Custom:
        if (setter) setter(v);
        break;
    case TweenProperty::None:
        break;
    }
}

void Tween::Reset() {
    // Slot and generation identify the tween to the manager and its references, so they outlive
    // the reset.
    const uint32_t keepSlot = slot, keepGeneration = generation;
    static_cast<TweenPlainState&>(*this) = TweenPlainState{};
    slot = keepSlot;
    generation = keepGeneration;
    // The rest in the order of a whole assignment; the containers keep their capacity.
    target.Reset();
    id.clear();
    oscillation = Oscillation{};
    path.clear();
    pathEnds.clear();
    setter = nullptr;
    getter = nullptr;
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
    items.clear();
}

} // namespace cw
