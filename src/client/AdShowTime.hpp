#pragma once

#include "engine/json/JArray.hpp"

#include <optional>
#include <vector>

namespace cw {

// When house ads are hidden: a window of days of the week (0 = Sunday ... 6 = Saturday, wrapping over
// the week's end) and, on those days, the hours StartHour <= hour < EndHour.
class AdShowTime {
public:
    static constexpr int allWeekDays[7] = {1, 2, 3, 4, 5, 6, 0}; // the week from Monday

    int StartDay = 0, EndDay = 0, StartHour = 0, EndHour = 0;
    std::vector<int> weekDays; // the days of the window

    // From "AdHideTime" = [[startDay, endDay], [startHour, endHour]]; absent (logged) when a value is
    // missing or out of range (days 0..6, hours 0..24), so a bad configuration hides nothing.
    static std::optional<AdShowTime> Parse(const JArray& hideTime);
    // Whether house ads may show on `weekDay` (0 = Sunday) at `hour`.
    bool IsShow(int weekDay, int hour) const;
    // The same for the device's local time now.
    bool IsShow() const;
};

} // namespace cw
