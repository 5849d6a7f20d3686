#pragma once

#include <optional>
#include <string_view>

namespace cw {

// Robert Penner's easing curves: progress in [0, 1] to eased progress (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress at `t` (clamped to [0, 1]); exactly 0 at t = 0 and 1 at t = 1 for every curve.
[[nodiscard]] float Evaluate(Ease ease, float t);
// "OutQuad", "inOutBack", "linear": names as data files write them, case ignored.
[[nodiscard]] std::optional<Ease> EaseFromName(std::string_view name);
[[nodiscard]] std::string_view EaseName(Ease ease);

} // namespace cw
