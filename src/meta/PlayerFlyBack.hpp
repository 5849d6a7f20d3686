#pragma once

#include "engine/scene/Component.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

// The returning-player gift: a player back after days away finds a mail of boosters (the first time
// after 3 days, later after 7). Loads the mails once per run and notes when the player left.
class PlayerFlyBack : public Component {
public:
    static constexpr std::string_view kLastQuitTime = "LastQuitTime";
    static constexpr std::string_view kAlreadyBackOnce = "alreadyBackOnce";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Local date and time as ticks of 100 ns since 0001-01-01 00:00.
    static int64_t LocalTicks(int64_t unixSeconds);
    // Whole days from a stored quit time to the start of today.
    static int64_t DaysAway(int64_t lastQuitTicks, int64_t nowUnixSeconds);
};

} // namespace cw
