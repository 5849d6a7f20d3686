#pragma once

#include <cstdint>
#include <random>

namespace cw {

// One seedable stream of random numbers. The mapping from raw numbers to ranges is our own so a
// seed gives the same numbers on every standard library.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }
    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    uint32_t Next() { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

} // namespace cw
