#pragma once

#include "meta/TaskType.hpp"

#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/Singleton.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

// The day's five tasks: progress reported where the actions happen, a task complete for the rest of
// the local day once its target is reached, and its reward taken once from the task popup. Progress
// and the taken flags start again at each local midnight, also while the game runs across it.
class DailyTask : public PersistentSingleton<DailyTask> {
public:
    static constexpr std::string_view kClearTime = "CLEAR_PROGRESS_TIME";
    static constexpr std::string_view kProgress = "TaskProgress";
    static constexpr std::string_view kCompleteTime = "CompleteTime";
    static constexpr std::string_view kReceive = "TaskrReceive";

    JObject taskList;
    std::array<int64_t, kTaskTypeCount> completeTime{};
    std::array<int32_t, kTaskTypeCount> progress{};

    void Awake() override;

    // Completed since the last local midnight.
    bool IsComplete(TaskType t);
    void AddProgress(TaskType t, int value);
    // AddProgress(t, 1) unless the task is complete: what every reporter but the chest does.
    void Report(TaskType t);
    int GetProgress(TaskType t);
    int GetTarget(TaskType t) const;
    JArray GetRewards(TaskType t) const;
    bool IsReceived(TaskType t);
    void ReceiveTask(TaskType t);
    // Takes the reward of a complete task not yet taken: progress back to 0 and the reward list to
    // the reward popup. False, and nothing given, otherwise.
    bool Complete(TaskType t);

    // Clears the day's progress and taken flags when a local midnight has passed since the last
    // clearing. Every read and report calls it, so a day change is seen whenever the game asks.
    void ClearIfNewDay();

    static std::string Key(std::string_view name, TaskType t);

private:
    void Load();
    int64_t lastClear_ = 0;
};

} // namespace cw
