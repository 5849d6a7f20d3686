#pragma once

#include "meta/TaskType.hpp"

#include "client/ClientEvent.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <vector>

namespace cw {

class FieldBinder;
class Popup;
class PopupOpener;
class RewardItem;
class Slider;
class Text;

// One row of the daily-task popup: the task's rewards, its progress bar, its button (go, take,
// done) and, in the online-time row, the time still to play.
class DailyTaskPopup : public Component {
public:
    static constexpr float kSliderTime = 0.5f;

    Handle<Slider> progress;
    Handle<GameObject> goBtn;
    std::vector<Handle<RewardItem>> rewardItems;
    int32_t CurTaskType = 0;
    Handle<Text> ButtonText;
    Handle<Popup> Pop;
    Handle<PopupOpener> levelPopup;
    Handle<Text> CD;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void updateUI();
    void setProgress(int p);

    void OnWatchADClick();
    void OnPlayGameClick();
    void OnCheastClick();
    void OnOlineTimeClick();

    TaskType Type() const { return static_cast<TaskType>(CurTaskType); }
    static void Bind(FieldBinder& b, DailyTaskPopup& p);

private:
    // Takes the reward of a complete task not yet taken; true when it did.
    bool TakeReward();
    void OnOnlineTime();
    void SetButtonText(std::string_view key);
    void ShowCountdown(bool shown);

    ClientEventListener onlineListener_;
};

} // namespace cw
