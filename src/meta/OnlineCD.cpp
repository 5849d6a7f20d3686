/*
 * Turns unscaled frame time into whole seconds of the online-time task, carrying the fraction over
 * in pending_.
 */
#include "meta/OnlineCD.hpp"

#include "meta/DailyTask.hpp"
#include "progress/EventManager.hpp"

#include "engine/app/Time.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(OnlineCD);

bool OnlineCD::Idle(const TimeState& next) const {
    // Must match the test in Update: 0.7 pending plus 0.2 is idle, plus 0.4 is not.
    return pending_ + next.unscaledDeltaTime < 1.0;
}

void OnlineCD::Pass(const TimeState& next) {
    pending_ += next.unscaledDeltaTime;
}

void OnlineCD::Update() {
    pending_ += Time::unscaledDeltaTime();
    while (pending_ >= 1.0) {
        pending_ -= 1.0;
        DailyTask* tasks = DailyTask::Ins();
        // Seconds without a task to credit are still used up.
        if (!tasks || tasks->IsComplete(TaskType::OnlineTime)) continue;
        tasks->AddProgress(TaskType::OnlineTime, 1);
        EventManager::EventOnlineTime.Trigger();
    }
}

} // namespace cw
