/*
 * Gives the system time, or a fixed time held in one shared optional, and finds local midnight.
 * While a time is fixed, it moves only through Advance or SetFixed.
 */
#include "engine/core/WallClock.hpp"

#include <ctime>

namespace cw {

std::optional<int64_t>& WallClock::Fixed() {
    static std::optional<int64_t> fixed;
    return fixed;
}

int64_t WallClock::Now() {
    if (Fixed()) return *Fixed();
    return static_cast<int64_t>(std::time(nullptr));
}

void WallClock::SetFixed(int64_t unixSeconds) { Fixed() = unixSeconds; }

void WallClock::Advance(int64_t seconds) {
    // Advancing the running clock first freezes it at the current second; UseSystem lets it run
    // again.
    if (!Fixed()) Fixed() = Now();
    *Fixed() += seconds;
}

void WallClock::UseSystem() { Fixed().reset(); }

int64_t WallClock::LocalMidnight(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1; // let mktime decide: midnight may fall on either side of a DST change
    return static_cast<int64_t>(std::mktime(&local));
}

} // namespace cw
