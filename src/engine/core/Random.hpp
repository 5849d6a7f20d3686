#pragma once

#include "engine/core/RandomStream.hpp"

#include <cstdint>

namespace cw {

// The game's random sources. The rules draw from the game's stream; what is only seen (particles,
// bolts, shakes, which hint wobbles, flight paths) draws from the presentation's stream, so a game
// plays the same whether or not anything is drawn. Seeding seeds both: a seed reproduces a whole
// game, pictures included.
class Random {
public:
    static void Seed(uint32_t seed);
    // Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive) { return Game().Range(min, maxExclusive); }
    // Float in [min, max], both ends included.
    static float Range(float min, float max) { return Game().Range(min, max); }
    // Float in [0, 1].
    static float Value() { return Game().Value(); }
    static uint32_t Next() { return Game().Next(); }

    // The presentation's own stream.
    static RandomStream& Presentation();

private:
    static RandomStream& Game();
};

} // namespace cw
