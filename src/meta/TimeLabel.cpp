/*
 * Writes the local time into a text once a second. Awake finds the text, and OnEnable starts Tick,
 * a coroutine that rewrites it for as long as the text exists.
 */
#include "meta/TimeLabel.hpp"

#include "foundations/TimeUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Text.hpp"

#include <fmt/format.h>

#include <ctime>

namespace cw {

CW_REGISTER_COMPONENT(TimeLabel);

void TimeLabel::Bind(FieldBinder& b, TimeLabel& t) {
    b.Ref("timeLabel", t.timeLabel);
}

void TimeLabel::Awake() {
    if (!timeLabel) timeLabel = GetComponent<Text>();
    if (!timeLabel) {
        Log::Error("TimeLabel组件必须挂在在Text上");
        gameObject()->SetActive(false);
    }
}

std::string TimeLabel::LocalClock(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // Fills the caller's own buffer, where plain localtime would return a shared static one.
    localtime_r(&t, &local);
    // Both parts are padded to two digits: hour 9 and minute 5 give "09:05".
    return fmt::format("{:02}:{:02}", local.tm_hour, local.tm_min);
}

void TimeLabel::OnEnable() {
    if (timeLabel) StartSequence(Tick());
}

Sequence TimeLabel::Tick() {
    // Tested again after each wait, so the loop ends once the text is gone.
    while (timeLabel) {
        timeLabel->text = LocalClock(TimeUtil::Timestamp());
        co_await WaitRealtime(1.0);
    }
}

} // namespace cw
