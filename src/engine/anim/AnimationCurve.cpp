/*
 * Keeps keys sorted by time and interpolates between the two around a given moment. The
 * constructor and AddKey maintain that order, and Evaluate's binary search depends on it.
 */
#include "engine/anim/AnimationCurve.hpp"

#include <algorithm>

namespace cw {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys of equal time in the order given.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(float time, float value) {
    // A key with an already used time goes after the existing ones.
    auto at =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const int index = static_cast<int>(at - keys_.begin());
    keys_.insert(at, Key{time, value, 0, 0});
    const size_t i = static_cast<size_t>(index);
    if (i > 0 && i + 1 < keys_.size()) {
        const Key& prev = keys_[i - 1];
        const Key& next = keys_[i + 1];
        const float span = next.time - prev.time;
        // Adding a key between (0, 0) and (2, 4) gives it slope 2.
        const float slope = span > 0 ? (next.value - prev.value) / span : 0;
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
    return index;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The end checks above leave a time strictly inside the range, so `next` has a key before it.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    // Tangents are slopes over time, hence the factor `dt`. At s = 0.5 the weights are 0.5, 0.125,
    // 0.5 and -0.125.
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

} // namespace cw
