#pragma once

namespace cw {

// Today's state of the daily calendar.
enum class DailyStatus { None = 0, CanGet = 1, AlreadyGet = 2, Break = 3 };

} // namespace cw
