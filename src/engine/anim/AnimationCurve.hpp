#pragma once

#include <vector>

namespace cw {

// A value over time through keys joined by cubic Hermite segments, as Unity's AnimationCurve: before
// the first key and after the last the curve holds the end value.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // Adds a key in time order with smooth tangents (the slope between its neighbours), as
    // AddKey(time, value) does; the end keys keep their own tangents. Returns its index.
    int AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

} // namespace cw
