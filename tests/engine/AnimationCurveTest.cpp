#include "engine/anim/AnimationCurve.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

// The curve a collected icon flies along: flat ends at 0 and 0.4, a smooth bow key at 0.2.
AnimationCurve Bow() {
    AnimationCurve c({{0, 1, 0, 0}, {0.4f, 5, 0, 0}});
    c.AddKey(0.2f, 2);
    return c;
}

TEST(AnimationCurve, PassesThroughItsKeysAndHoldsTheEndsOutsideThem) {
    const AnimationCurve c = Bow();
    const std::pair<float, float> at[] = {{-1, 1}, {0, 1}, {0.2f, 2}, {0.4f, 5}, {0.41f, 5}, {3, 5}};
    for (auto [t, v] : at)
        EXPECT_FLOAT_EQ(c.Evaluate(t), v) << t;
}

TEST(AnimationCurve, AnAddedKeyBetweenTwoGetsTheSlopeBetweenThemAndTheEndsStayFlat) {
    const AnimationCurve c = Bow();
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.Keys()[1].inTangent, 10);
    EXPECT_FLOAT_EQ(c.Keys()[1].outTangent, 10);
    const float h = 1e-3f;
    EXPECT_NEAR((c.Evaluate(0.2f + h) - c.Evaluate(0.2f - h)) / (2 * h), 10, 0.05);
    EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 0, 0.3);
    EXPECT_NEAR((c.Evaluate(0.4f) - c.Evaluate(0.4f - h)) / h, 0, 0.3);
    // Between the keys it rises without overshooting them.
    for (float t = 0.21f; t < 0.4f; t += 0.02f) {
        EXPECT_GT(c.Evaluate(t), 2);
        EXPECT_LT(c.Evaluate(t), 5);
    }
}

TEST(AnimationCurve, WithoutKeysItIsZero) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

} // namespace
