#pragma once

#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"

#include <vector>

namespace cw {

// The waypoints of a shake or a punch: offsets from the start value, each reached at a fraction of
// the duration, the last one back at zero. The ease shapes each stretch between two waypoints.
class Oscillation {
public:
    // Random directions from cw::Random, `vibrato` waypoints a second. Each turn reverses the direction
    // and deviates from the reversal by up to `randomness` degrees; each axis stays within `strength`.
    // `fadeOut` shrinks the waypoints to zero and lets the later stretches take longer.
    // `singleAxis` shakes x only (rotation): alternating sides, `randomness` shortening each swing.
    static Oscillation Shake(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                             bool singleAxis);
    // Out along `punch`, back past the start by `elasticity` of that, and so on, decaying to zero.
    static Oscillation Punch(float duration, Vector3 punch, int vibrato, float elasticity);

    [[nodiscard]] Vector3 At(float t, Ease ease) const;
    [[nodiscard]] const std::vector<Vector3>& Offsets() const;
    // Fraction of the duration at which each waypoint is reached; increasing, the last is 1.
    [[nodiscard]] const std::vector<float>& Ends() const { return ends_; }

private:
    void SetDurations(const std::vector<float>& weights);
    Vector3 Offset(size_t i) const;

    // A two-axis shake draws its turns up front (the random stream moves on as it always has) but
    // turns a waypoint into an offset only when a frame reaches it: a landing wobble has a hundred
    // waypoints for ten frames.
    struct Turn {
        float degrees;
        float magnitude;
    };
    std::vector<Turn> turns_;
    Vector3 limit_;
    mutable std::vector<Vector3> offsets_;
    mutable std::vector<bool> pending_; // per waypoint of turns_: offset not worked out yet
    std::vector<float> ends_;
};

} // namespace cw
