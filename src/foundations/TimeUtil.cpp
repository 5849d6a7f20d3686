/*
 * Converts between Unix seconds, calendar dates and formatted text. FormatTime splits its
 * timestamp with ToCivil, which knows no time zone, so the same routine serves dates and countdown
 * durations. LocalDay and MidnightOfDay are the pair that does use the device's zone: one reduces
 * an instant to a day number through localtime_r, the other goes back through mktime. Day numbers
 * count calendar dates, so they must not be turned into local instants by multiplying by 86400.
 */
#include "foundations/TimeUtil.hpp"

#include "engine/core/WallClock.hpp"

#include <fmt/format.h>

#include <ctime>

namespace cw {
namespace {

struct Civil {
    int64_t year;
    int month; // 1..12
    int day;   // 1..31
    int hour, minute, second;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days), so negative
// durations and dates before 1970 come out right too.
Civil ToCivil(int64_t seconds) {
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    // Division truncates toward zero, so negative remainders are moved into the previous day: -1
    // becomes day -1 with 86399 seconds, which is 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counting starts from 0000-03-01, which puts the leap day at the end of a year. Day 0 becomes
    // 719468, giving era 4, year of era 369, day of year 306 and mp 10, hence 1 January 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

size_t RunLength(std::string_view format, size_t at) {
    size_t end = at;
    while (end < format.size() && format[end] == format[at])
        ++end;
    return end - at;
}

void Number(std::string& out, int64_t value, size_t width) {
    out += fmt::format("{:0{}}", value, width);
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // March counts as month 0 here. For 2000-03-01 the era is 5 and both yoe and doy are 0, so the
    // result is 5 * 146097 - 719468 = 11017.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

int64_t TimeUtil::LocalDay(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, while DaysFromCivil takes the full year and
    // months from 1.
    return DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int64_t TimeUtil::MidnightOfDay(int64_t day) {
    // The product is midnight at offset 0, used only to recover the date; mktime then finds the
    // local instant.
    const Civil c = ToCivil(day * 86400);
    std::tm local{};
    local.tm_year = static_cast<int>(c.year - 1900);
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_isdst = -1; // mktime decides which side of a change midnight falls on
    return static_cast<int64_t>(std::mktime(&local));
}

int64_t TimeUtil::Timestamp() {
    return WallClock::Now();
}

int64_t TimeUtil::Todaystamp() {
    return WallClock::LocalMidnight(WallClock::Now());
}

std::string TimeUtil::FormatTime(int64_t timestamp, std::string_view format) {
    const Civil c = ToCivil(timestamp);
    std::string out;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const size_t n = RunLength(format, i);
        switch (ch) {
        case 'y':
            if (n <= 2)
                Number(out, ((c.year % 100) + 100) % 100, n);
            else
                Number(out, c.year, n);
            break;
        case 'M':
            // A longer run such as "MMM" still prints at most two digits, yet the whole run is
            // skipped below.
            Number(out, c.month, std::min<size_t>(n, 2));
            break;
        case 'd':
            Number(out, c.day, std::min<size_t>(n, 2));
            break;
        case 'H':
            Number(out, c.hour, std::min<size_t>(n, 2));
            break;
        case 'h':
            Number(out, c.hour % 12 == 0 ? 12 : c.hour % 12, std::min<size_t>(n, 2));
            break;
        case 'm':
            // Hours are not carried into minutes: 3725 seconds with "mm:ss" gives "02:05".
            Number(out, c.minute, std::min<size_t>(n, 2));
            break;
        case 's':
            Number(out, c.second, std::min<size_t>(n, 2));
            break;
        case 't':
            out += std::string_view(c.hour < 12 ? "AM" : "PM").substr(0, n >= 2 ? 2 : 1);
            break;
        case '\'':
        case '"': {
            const size_t close = format.find(ch, i + 1);
            // An unclosed quote copies everything up to the end of the pattern.
            const size_t stop = close == std::string_view::npos ? format.size() : close;
            out += format.substr(i + 1, stop - i - 1);
            i = close == std::string_view::npos ? format.size() : close + 1;
            continue;
        }
        case '\\':
            // A backslash at the very end adds nothing, and the step of 2 still ends the loop.
            if (i + 1 < format.size()) out += format[i + 1];
            i += 2;
            continue;
        default:
            out.append(n, ch);
            break;
        }
        i += n;
    }
    return out;
}

} // namespace cw
