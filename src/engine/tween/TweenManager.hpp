#pragma once

namespace cw {

struct TimeState;

// Runs every live tween once a frame.
class TweenManager {
public:
    explicit TweenManager(const TimeState& time) : time_(time) {}
    void Update();

private:
    const TimeState& time_;
};

} // namespace cw
