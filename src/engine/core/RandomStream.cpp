#include "engine/core/RandomStream.hpp"

namespace cw {

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift: unbiased enough for game use and identical on every platform.
    const uint64_t pick = (static_cast<uint64_t>(Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

float RandomStream::Value() {
    return static_cast<float>(static_cast<double>(Next()) / 4294967295.0);
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * Value();
}

} // namespace cw
