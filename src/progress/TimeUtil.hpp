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
    // The instant `timestamp` seconds after 1970-01-01 00:00 at offset 0, written with a date-time
    // pattern: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, tt; text in quotes or after a
    // backslash is copied. Countdowns pass a duration with "mm:ss" or "HH:mm:ss".
    static std::string FormatTime(int64_t timestamp, std::string_view format = kDefaultFormat);
};

} // namespace cw
