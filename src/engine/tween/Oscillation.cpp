/*
 * Builds the swing points of shakes and punches and reads a position between them at a given
 * progress. Shake and Punch fill offsets_ up to a closing zero and pass one weight per point to
 * SetDurations, which turns the weights into end fractions; At finds the stretch holding t and
 * eases across it. A two-axis shake leaves placeholders that Offset replaces on first use, so
 * readers must go through Offset or Offsets.
 */
#include "engine/tween/Oscillation.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

int WaypointCount(float duration, int vibrato) {
    // At least 2: one point away from the start and the closing zero. The cast truncates, so 10 a
    // second for 0.35 s gives 3.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

} // namespace

void Oscillation::SetDurations(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights)
        sum += w;
    ends_.clear();
    float acc = 0;
    for (float w : weights) {
        acc += w;
        ends_.push_back(acc / sum);
    }
    // Rounding could leave the last fraction just off 1. Weights 0.25, 0.5, 0.75, 1 give ends 0.1,
    // 0.3, 0.6, 1. The list must not be empty.
    ends_.back() = 1;
}

Oscillation Oscillation::Shake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                               bool singleAxis) {
    Oscillation o;
    const int count = WaypointCount(duration, vibrato);
    const Vector3 limit{std::abs(strength.x), std::abs(strength.y), std::abs(strength.z)};
    float magnitude = singleAxis ? limit.x : Vector2(limit.x, limit.y).Magnitude();
    const float decay = fadeOut ? magnitude / static_cast<float>(count) : 0;
    std::vector<float> weights;
    weights.reserve(count);
    o.offsets_.reserve(count);
    if (!singleAxis) {
        o.limit_ = limit;
        o.turns_.reserve(count);
        o.pending_.assign(static_cast<size_t>(count), true);
        // The last point is already zero and has no entry in turns_, so it must never be worked
        // out.
        o.pending_.back() = false;
    }
    float angle = Random::Presentation().Range(0.0f, 360.0f);
    // Each mode uses only one of these two draws, but both advance the stream; removing one would
    // change what later draws return.
    float side = Random::Presentation().Value() < 0.5f ? -1.0f : 1.0f;
    const float shorten = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    for (int i = 0; i < count; ++i) {
        weights.push_back(fadeOut ? static_cast<float>(i + 1) / static_cast<float>(count) : 1.0f);
        if (i == count - 1) {
            o.offsets_.emplace_back();
            break;
        }
        if (singleAxis) {
            if (i > 0) side = -side;
            const float swing = magnitude * Lerp(1.0f, Random::Presentation().Value(), shorten);
            o.offsets_.emplace_back(side * swing, 0.0f, 0.0f);
        } else {
            if (i > 0) angle = angle - 180.0f + Random::Presentation().Range(-randomness, randomness);
            o.turns_.push_back({angle, magnitude});
            o.offsets_.emplace_back();
        }
        magnitude -= decay;
    }
    o.SetDurations(weights);
    return o;
}

Oscillation Oscillation::Punch(float duration, Vector3 punch, int vibrato, float elasticity) {
    Oscillation o;
    const int count = WaypointCount(duration, vibrato);
    elasticity = Clamp01(elasticity);
    std::vector<float> weights;
    weights.reserve(count);
    o.offsets_.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Later swings are slower, as a spring settling.
        weights.push_back(static_cast<float>(i + 1) / static_cast<float>(count));
        if (i == count - 1) {
            o.offsets_.emplace_back();
            break;
        }
        const float reach = 1.0f - static_cast<float>(i) / static_cast<float>(count);
        // With 4 points and elasticity 0.5 the factors are 1, -0.375, 0.5, then the closing zero.
        o.offsets_.push_back(punch * (i % 2 == 0 ? reach : -reach * elasticity));
    }
    o.SetDurations(weights);
    return o;
}

Vector3 Oscillation::Offset(size_t i) const {
    if (i < pending_.size() && pending_[i]) {
        pending_[i] = false;
        const float r = turns_[i].degrees * kDeg2Rad;
        const float m = turns_[i].magnitude;
        // The magnitude is the diagonal of the strength, so each axis needs its own clamp:
        // strength (3, 4) gives 5, and a turn of 0 degrees becomes (3, 0).
        offsets_[i] = {std::clamp(std::cos(r) * m, -limit_.x, limit_.x),
                       std::clamp(std::sin(r) * m, -limit_.y, limit_.y), 0.0f};
    }
    return offsets_[i];
}

const std::vector<Vector3>& Oscillation::Offsets() const {
    for (size_t i = 0; i < pending_.size(); ++i)
        Offset(i);
    return offsets_;
}

Vector3 Oscillation::At(float t, Ease ease) const {
    if (offsets_.empty()) return {};
    t = Clamp01(t);
    // The last end is left out of the search, so i stays in range. With ends 0.1, 0.3, 0.6, 1, t =
    // 0.45 gives i = 2 and local = 0.15 / 0.3 = 0.5.
    const size_t i = static_cast<size_t>(std::lower_bound(ends_.begin(), ends_.end() - 1, t) - ends_.begin());
    const float begin = i == 0 ? 0.0f : ends_[i - 1];
    const float span = ends_[i] - begin;
    const float local = span > 0 ? (t - begin) / span : 1.0f;
    const Vector3 from = i == 0 ? Vector3{} : Offset(i - 1);
    return Vector3::Lerp(from, Offset(i), Evaluate(ease, local));
}

} // namespace cw
