#pragma once

#include "engine/scene/Singleton.hpp"

#include <string_view>

namespace cw {

// Counts the seconds the game is on screen toward the day's online-time task, once a second, across
// scene changes; a paused game (time scale 0) is still online.
class OnlineCD : public PersistentSingleton<OnlineCD> {
public:
    static constexpr std::string_view kPrefab = "Prefabs/OnlineCD";

    void Update() override;
    // Until the next whole second comes round.
    bool Idle(const TimeState& next) const override;
    void Pass(const TimeState& next) override;

private:
    double pending_ = 0;
};

} // namespace cw
