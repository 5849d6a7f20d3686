/*
 * Maps linear progress to eased progress and translates curve names to and from the enum. Evaluate
 * pins both ends and hands the interior to closed-form curves, where the Out and InOut forms are
 * largely mirrored or half-scaled versions of the In shape. The name lookups walk a constant
 * table, so nothing here holds state that changes.
 */
#include "engine/tween/Ease.hpp"

#include "engine/core/Math.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace cw {
namespace {

constexpr float kBack = 1.70158f;
// InOutBack runs each half at half height; the larger factor makes up for that, so it too dips
// about 0.1 below 0, as InBack does near t = 0.42.
constexpr float kBackInOut = kBack * 1.525f;
// Penner's default elastic period: 0.3 of the duration (0.45 for in-out), amplitude 1.
constexpr float kElasticFreq = 2 * kPi / 0.3f;
constexpr float kElasticInOutFreq = 2 * kPi / 0.45f;

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

// In, Out and InOut of the power curves t^n.
float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1 - Pow(1 - t, n);
}
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2;
}

// The count has to match the rows: an unfilled pair would be Linear with an empty name, and
// EaseFromName would then accept an empty text.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

// Folds A to Z only, so the result does not depend on the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

} // namespace

// NaN also yields 0, since the first test is a negated comparison. Past the two end checks t is
// strictly between 0 and 1, so the square roots of the Circ curves never see a negative number.
float Evaluate(Ease ease, float t) {
    // Pinning the ends keeps tweens landing exactly on their end values (Expo and Elastic miss by ~1e-3).
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InExpo:
        return std::exp2(10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic:
        return -std::exp2(10 * t - 10) * std::sin((t - 1.075f) * kElasticFreq);
    case Ease::OutElastic:
        // The shift 0.075 is a quarter of the 0.3 period, so at t = 0 the sine is -1 and the curve
        // starts at 1 * -1 + 1 = 0.
        return std::exp2(-10 * t) * std::sin((t - 0.075f) * kElasticFreq) + 1;
    case Ease::InOutElastic: {
        // At t = 0.5 this is sin(-pi/2) = -1, as 0.1125 is a quarter of 0.45, and both branches
        // meet at 0.5.
        const float s = std::sin((2 * t - 1.1125f) * kElasticInOutFreq);
        return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(10 - 20 * t) * s / 2 + 1;
    }
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        const float u = 2 * t;
        if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
        const float v = u - 2;
        return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [ease, text] : kNames)
        if (SameIgnoringCase(text, name)) return ease;
    return std::nullopt;
}

// A value outside the table reads as "Linear".
std::string_view EaseName(Ease ease) {
    for (const auto& [e, text] : kNames)
        if (e == ease) return text;
    return "Linear";
}

} // namespace cw
