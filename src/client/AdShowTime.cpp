/*
 * Decides whether the current day and hour fall in the window that hides house ads. Parse checks
 * the configured values and spreads the day range into weekDays; IsShow then only looks up the day
 * and compares the hour.
 */
#include "client/AdShowTime.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/WallClock.hpp"

#include <algorithm>
#include <ctime>

namespace cw {
namespace {
// Index of the day in a week that starts on Monday: 1 gives 0, and Sunday, 0, gives 6.
int Position(int day) {
    return static_cast<int>(
        std::find(std::begin(AdShowTime::allWeekDays), std::end(AdShowTime::allWeekDays), day) -
        std::begin(AdShowTime::allWeekDays));
}
} // namespace

std::optional<AdShowTime> AdShowTime::Parse(const JArray& hideTime) {
    constexpr std::size_t first = 0, second = 1;
    const JToken days = hideTime[first], hours = hideTime[second];
    AdShowTime t;
    // A missing value becomes -1, which lies outside both ranges, so the single check below
    // catches it too.
    t.StartDay = days[first].OptInt(-1);
    t.EndDay = days[second].OptInt(-1);
    t.StartHour = hours[first].OptInt(-1);
    t.EndHour = hours[second].OptInt(-1);
    const auto in = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!in(t.StartDay, 0, 6) || !in(t.EndDay, 0, 6) || !in(t.StartHour, 0, 24) || !in(t.EndHour, 0, 24)) {
        Log::Warning("[AdsModule] AdHideTime ignored: {}", hideTime.ToString());
        return std::nullopt;
    }
    const int start = Position(t.StartDay), end = Position(t.EndDay);
    // The range runs over the week's end: [5, 1] has positions 4 and 0, so the days become 5, 6, 0
    // and then 1.
    if (end < start) {
        for (int p = start; p < 7; ++p)
            t.weekDays.push_back(allWeekDays[p]);
        for (int p = 0; p <= end; ++p)
            t.weekDays.push_back(allWeekDays[p]);
    } else {
        for (int p = start; p <= end; ++p)
            t.weekDays.push_back(allWeekDays[p]);
    }
    return t;
}

bool AdShowTime::IsShow(int weekDay, int hour) const {
    const bool today = std::find(weekDays.begin(), weekDays.end(), weekDay) != weekDays.end();
    // EndHour is exclusive, which is why 24 is accepted: it covers hour 23.
    return !(today && StartHour <= hour && hour < EndHour);
}

bool AdShowTime::IsShow() const {
    const std::time_t now = static_cast<std::time_t>(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return IsShow(local.tm_wday, local.tm_hour);
}

} // namespace cw
