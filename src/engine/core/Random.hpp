#pragma once

#include <cstdint>
#include <random>

namespace cw {

// The one random source of the game. Seeding it reproduces a whole game; the mapping from raw
// numbers to ranges is our own so a seed gives the same game on every standard library.
class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static uint32_t Next();

private:
    static std::mt19937& Engine();
};

} // namespace cw
