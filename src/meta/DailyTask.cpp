/*
 * Counts progress on daily tasks, stamps the time they are finished and pays each reward once a
 * day. The arrays completeTime and progress mirror values in SafePrefs, while the received flag is
 * read from the store. There is no timer for the new day: queries and AddProgress call
 * ClearIfNewDay first, so the first use after midnight does the reset. Report leads to
 * AddProgress, which stamps a finished task, and Complete then marks and pays it.
 */
#include "meta/DailyTask.hpp"

#include "meta/GetItemPopup.hpp"
#include "progress/GameData.hpp"
#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"

#include "client/StatEvent.hpp"
#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(DailyTask);

namespace {

constexpr std::string_view kTag = "[DailyTask]";

size_t Index(TaskType t) { return static_cast<size_t>(t); }

} // namespace

// The enum's number is part of the stored key, so renumbering TaskType would attach saved progress
// to other tasks.
std::string DailyTask::Key(std::string_view name, TaskType t) {
    return std::string(name) + std::to_string(static_cast<int>(t));
}

void DailyTask::Awake() {
    PersistentSingleton<DailyTask>::Awake();
    // A duplicate stops here, before it reads or clears anything.
    if (Ins() != this) return;
    if (GameData* data = GameData::Ins()) taskList = data->ConfigureJson["TaskList"].OptObject(JObject());
    // Comes before Load, so that Load reads progress already set to zero and not yesterday's.
    ClearIfNewDay();
    Load();
}

void DailyTask::Load() {
    for (int k = 0; k < kTaskTypeCount; ++k) {
        const auto t = static_cast<TaskType>(k);
        completeTime[Index(t)] = SafePrefs::GetLong(kTag, Key(kCompleteTime, t), 0);
        progress[Index(t)] = SafePrefs::GetInt(kTag, Key(kProgress, t), 0);
    }
}

void DailyTask::ClearIfNewDay() {
    const int64_t today = TimeUtil::Todaystamp();
    // The time in memory answers first; the store is read only when that time is older than
    // today's midnight, as after a start.
    if (lastClear_ >= today) return;
    lastClear_ = SafePrefs::GetLong(kTag, kClearTime, 0);
    if (lastClear_ >= today) return;
    // A clock set backwards gives an earlier midnight: the stored day stays cleared, nothing repeats.
    lastClear_ = TimeUtil::Timestamp();
    SafePrefs::SetLong(kTag, kClearTime, lastClear_);
    for (int k = 0; k < kTaskTypeCount; ++k) {
        const auto t = static_cast<TaskType>(k);
        progress[Index(t)] = 0;
        SafePrefs::SetInt(kTag, Key(kProgress, t), 0);
        SafePrefs::SetBool(kTag, Key(kReceive, t), false);
    }
}

bool DailyTask::IsComplete(TaskType t) {
    ClearIfNewDay();
    // A new day does not reset completeTime. A task finished at 20:00 passes this test until
    // midnight, then its time lies before the new day's start and the task is open again.
    return completeTime[Index(t)] > TimeUtil::Todaystamp();
}

void DailyTask::AddProgress(TaskType t, int value) {
    ClearIfNewDay();
    progress[Index(t)] += value;
    SafePrefs::SetInt(kTag, Key(kProgress, t), progress[Index(t)]);
    // With a target of 3, single steps return here at 1 and 2, and the third goes on to stamp the
    // task.
    if (progress[Index(t)] < GetTarget(t)) return;
    completeTime[Index(t)] = TimeUtil::Timestamp();
    // Stored now, not only when the reward is taken, so a restart keeps a finished task claimable.
    SafePrefs::SetLong(kTag, Key(kCompleteTime, t), completeTime[Index(t)]);
    JObject param;
    param[std::string(TaskTypeName(t))] = "1";
    StatEvent::每日任务各个任务.Trigger(param);
}

void DailyTask::Report(TaskType t) {
    // Without this test each report on a finished task would stamp a new time and send the event
    // again.
    if (!IsComplete(t)) AddProgress(t, 1);
}

int DailyTask::GetProgress(TaskType t) {
    ClearIfNewDay();
    return progress[Index(t)];
}

int DailyTask::GetTarget(TaskType t) const {
    return taskList[std::to_string(static_cast<int>(t))]["Target"].OptInt(0);
}

JArray DailyTask::GetRewards(TaskType t) const {
    return taskList[std::to_string(static_cast<int>(t))]["Reward"].OptArray(JArray());
}

bool DailyTask::IsReceived(TaskType t) {
    ClearIfNewDay();
    return SafePrefs::GetBool(kTag, Key(kReceive, t), false);
}

void DailyTask::ReceiveTask(TaskType t) { SafePrefs::SetBool(kTag, Key(kReceive, t), true); }

bool DailyTask::Complete(TaskType t) {
    // Both checks roll the day over first, so a task finished yesterday but not claimed is not
    // paid today.
    if (!IsComplete(t) || IsReceived(t)) return false;
    // Taken and paid in one step, so an end of the process between the two neither repeats nor loses it.
    return SafePrefs::Atomically(kTag, "a daily task's reward", [&] {
        ReceiveTask(t);
        // Only the progress goes back to 0. completeTime stays, so the task still counts as
        // complete and Report adds nothing until the next day.
        progress[Index(t)] = 0;
        SafePrefs::SetInt(kTag, Key(kProgress, t), 0);
        SafePrefs::SetLong(kTag, Key(kCompleteTime, t), completeTime[Index(t)]);
        GetItemPopup::Show(GetRewards(t), false);
    });
}

} // namespace cw
