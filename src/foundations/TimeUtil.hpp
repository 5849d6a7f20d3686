#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

// The clock of every timer of the map and the meta features: Unix seconds of the device clock.
class TimeUtil {
public:
    static constexpr std::string_view kDefaultFormat = "yyyy-MM-dd HH:mm:ss";

    static int64_t Timestamp();
    // The most recent local midnight: the start of the local calendar day.
    static int64_t Todaystamp();
    // The local calendar day holding the instant, counted from 1970-01-01: two instants lie one day
    // apart when their local dates do, whether that day had 23, 24 or 25 hours.
    static int64_t LocalDay(int64_t unixSeconds);
    // The local midnight that starts a day counted as LocalDay counts.
    static int64_t MidnightOfDay(int64_t day);
    // The instant `timestamp` seconds after 1970-01-01 00:00 at offset 0, written with a date-time
    // pattern: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, tt; text in quotes or after a
    // backslash is copied. Countdowns pass a duration with "mm:ss" or "HH:mm:ss".
    static std::string FormatTime(int64_t timestamp, std::string_view format = kDefaultFormat);
};

} // namespace cw
