#include "engine/core/Random.hpp"

namespace cw {

RandomStream& Random::Game() {
    static RandomStream stream;
    return stream;
}

RandomStream& Random::Presentation() {
    static RandomStream stream(~5489u);
    return stream;
}

void Random::Seed(uint32_t seed) {
    Game().Seed(seed);
    // Another sequence from the same seed: a golden-ratio step keeps the two streams apart.
    Presentation().Seed(seed ^ 0x9E3779B9u);
}

} // namespace cw
