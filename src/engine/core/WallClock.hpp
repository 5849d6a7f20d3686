#pragma once

#include <cstdint>
#include <optional>

namespace cw {

// Unix seconds of the device clock and the local calendar day. Tests set a fixed time
// (and TZ) so timers and day changes can be checked without waiting.
class WallClock {
public:
    static int64_t Now();
    static void SetFixed(int64_t unixSeconds);
    static void Advance(int64_t seconds);
    static void UseSystem();
    // Unix seconds of the local midnight that starts the day holding `unixSeconds`.
    static int64_t LocalMidnight(int64_t unixSeconds);

private:
    static std::optional<int64_t>& Fixed();
};

} // namespace cw
