/*
 * Checks the shared random generator: reseeding replays a sequence, integer ranges leave out their
 * maximum, float ranges may reach it.
 */
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace cw;

TEST(Random, SameSeedSameSequence) {
    Random::Seed(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 100));
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a[i], Random::Range(0, 100));
}

TEST(Random, IntRangeExcludesMaxAndCoversAll) {
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 6000; ++i) {
        int v = Random::Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++seen[v + 2];
    }
    // 6000 draws over the six values -2 to 3 average 1000 each, so 800 leaves room for chance.
    for (int count : seen) EXPECT_GT(count, 800);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Random, FloatRangeInclusive) {
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(1.5f, 2.5f);
        ASSERT_GE(v, 1.5f);
        ASSERT_LE(v, 2.5f);
    }
}
