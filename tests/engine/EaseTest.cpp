/*
 * Checks the easing curves in two ways: against single values worked out by hand, and against
 * rules that hold for whole groups of curves, such as fixed ends, mirror symmetry and range. The
 * rules run over the list of eases or the table of families, so they also reach curves and inputs
 * without a known point. The last test covers the names by which data files pick a curve.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace cw;

namespace {

struct Point {
    Ease ease;
    float t;
    float expected;
};

// Worked out by hand from the curves' closed forms (e.g. OutBounce(0.5) = 7.5625 * (0.5 - 1.5/2.75)^2 +
// 0.75).
const std::vector<Point> kKnownPoints = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},     // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},    // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.14644661f}, // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.75f, 0.96875f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f}, // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::OutExpo, 0.1f, 0.5f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InOutExpo, 0.75f, 0.984375f},
    {Ease::InCirc, 0.5f, 0.13397460f}, // 1 - sqrt(3)/2
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f}, // 2.70158/8 - 1.70158/4
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f}, // c = 1.70158 * 1.525
    {Ease::InOutBack, 0.75f, 1.09968184f},
    {Ease::InElastic, 0.5f, -0.015625f}, // -2^-5 * sin(pi/6)
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::OutElastic, 0.1f, 1.25f}, // 2^-1 * sin(pi/6) + 1
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InOutElastic, 0.75f, 0.98803056f},
    {Ease::OutBounce, 0.2f, 0.3025f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.8f, 0.94f},
    {Ease::OutBounce, 0.95f, 0.98453125f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f}, // (1 - OutBounce(0.5)) / 2
};

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    // Relies on the enum values being consecutive, with Linear first and InOutBounce last. A curve
    // added outside that range would be skipped by the tests that use this list.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

// In/Out/InOut triples of one curve family.
struct Family {
    Ease in, out, inOut;
    bool inOutIsScaledIn; // InOut(t) = In(2t)/2 on the first half (not for Back and Elastic)
};

// Linear has no in and out variants and is left out. The flag is false for Back because its in-out
// form uses a larger constant: InOutBack(0.25) is about -0.0997, while InBack(0.5) / 2 is about
// -0.0438.
const std::vector<Family> kFamilies = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

} // namespace

// Two points traced: OutBounce(0.2) = 7.5625 * 0.04 = 0.3025, and InBounce(0.5) = 1 - 0.765625 =
// 0.234375.
TEST(EaseTest, KnownPoints) {
    for (const auto& p : kKnownPoints)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 2e-6f) << EaseName(p.ease) << " at " << p.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneAndClampsOutside) {
    for (Ease e : AllEases()) {
        // Exact comparison on purpose: the plain formula 2^(10t - 10) gives about 0.00098 for
        // InExpo at 0, so the ends need values of their own.
        EXPECT_EQ(Evaluate(e, 0), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e);
        // Near the ends the curve is continuous with the pinned values.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 5e-3f) << EaseName(e);
        // The tolerance leaves room for the small jump at the pinned ends, about 0.001 for the
        // exponential curves.
        EXPECT_NEAR(Evaluate(e, 1 - 1e-6f), 1.0f, 5e-3f) << EaseName(e);
    }
}

TEST(EaseTest, InAndOutMirrorEachOtherAndInOutIsPointSymmetric) {
    for (const auto& f : kFamilies) {
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.63f, 0.9f}) {
            const std::string what = std::string(EaseName(f.in)) + " at " + std::to_string(t);
            // With quadratics at 0.25: In gives 0.0625, and Out at 0.75 gives 0.9375, which is 1 -
            // 0.0625.
            EXPECT_NEAR(Evaluate(f.in, t), 1 - Evaluate(f.out, 1 - t), 1e-5f) << what;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-5f) << what;
            // The scaled form holds for the first half alone; beyond it 2 * t would leave the unit
            // range and be clamped. The symmetry check above covers the second half.
            if (f.inOutIsScaledIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-5f) << what;
            }
        }
        // Follows from the symmetry: a value equal to one minus itself is 0.5.
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f) << EaseName(f.inOut);
    }
}

TEST(EaseTest, OnlyBackAndElasticLeaveTheUnitRange) {
    for (Ease e : AllEases()) {
        const std::string_view name = EaseName(e);
        const bool overshoots =
            name.find("Back") != std::string_view::npos || name.find("Elastic") != std::string_view::npos;
        // Starting from the pinned end values, lo and hi move only when a sample leaves the unit
        // range.
        float lo = 0, hi = 1;
        for (int i = 1; i < 1000; ++i) {
            const float v = Evaluate(e, static_cast<float>(i) / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // Works both ways: Back and Elastic must overshoot, and the others must not. The margin of
        // 0.001 absorbs rounding, while InBack dips to about -0.088 at 0.5 and clears it easily.
        EXPECT_EQ(overshoots, lo < -1e-3f || hi > 1 + 1e-3f) << name;
    }
}

// Case is ignored, but the whole text has to match: a trailing letter, an inner space or empty
// text gives no curve.
TEST(EaseTest, NamesFromDataFiles) {
    struct Case {
        std::string text;
        std::optional<Ease> expected;
    };
    const std::vector<Case> cases = {
        {"OutQuad", Ease::OutQuad}, {"outquad", Ease::OutQuad},     {"InOutBack", Ease::InOutBack},
        {"linear", Ease::Linear},   {"OutBounce", Ease::OutBounce}, {"InOutElastic", Ease::InOutElastic},
        {"", std::nullopt},         {"OutQuadx", std::nullopt},     {"Out Quad", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EaseFromName(c.text), c.expected) << '"' << c.text << '"';
    // The round trip also proves the names distinct, since two curves sharing one could not both
    // come back.
    for (Ease e : AllEases())
        EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
}
