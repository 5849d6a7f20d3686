#pragma once

#include <cstdint>

namespace cw {

// The clock of one App: scaled game time, unscaled time and the frame count.
struct TimeState {
    static constexpr double kFixedDelta = 0.02;
    // Longest frame taken into account, so a stall does not run a burst of fixed steps.
    static constexpr double kMaxDelta = 1.0 / 3.0;

    double time = 0;          // scaled seconds since start (fixed time during a fixed step)
    double deltaTime = 0;     // scaled seconds of this frame (the fixed delta during a fixed step)
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtime = 0;      // real seconds since start-up, unclamped
    double fixedTime = 0;
    double timeScale = 1;
    uint64_t frameCount = 0;
    uint64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

// Read access to the current App's clock for game code.
class Time {
public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static double fixedDeltaTime() { return TimeState::kFixedDelta; }
    static uint64_t frameCount();
    static double timeScale();
    static void SetTimeScale(double scale);
};

} // namespace cw
