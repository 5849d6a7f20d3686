#pragma once

#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/scene/Component.hpp"

#include <deque>

namespace cw {

// Plays the game by itself, for soak runs and for watching the campaign go by (`crumbwise
// --autoplay`): it presses what a player would press (the splash screen's start, the opened level
// on the map, Play, a tutorial's next, the result popups' continue or try again) and makes the
// greedy bot's swap through the real touch path. It never spends coins or watches videos, and it
// stops when the lives run out or when the level after `lastLevel` would start.
class AutoPlay : public Component {
public:
    static constexpr double kPause = 0.6; // real seconds between actions, so a watcher can follow
    static constexpr int kDragFrames = 6;

    int lastLevel = 0; // 0: no limit
    bool stopped = false;

    void Awake() override;
    void Update() override;

private:
    // One action when one is due; false when there was nothing to do.
    bool Act();
    bool ActOnMap();
    void QueueDrag(Vector2 from, Vector2 to);
    void Stop(const char* why);

    std::deque<InputEvent> pending_; // one event per frame
    double nextAction_ = 0;
};

} // namespace cw
