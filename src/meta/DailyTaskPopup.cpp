/*
 * Drives one row of the daily-task list, with CurTaskType deciding which task it shows. The row
 * stores no progress itself: it asks DailyTask and redraws through updateUI, which picks one of
 * three looks: still to do, reward waiting, reward taken. A click first tries to take the reward
 * through TakeReward, and only when that fails does it do what the task needs. The online-time row
 * also follows EventOnlineTime, for which Start registers a listener that OnDestroy removes.
 */
#include "meta/DailyTaskPopup.hpp"

#include "meta/AudioManager.hpp"
#include "meta/DailyTask.hpp"
#include "meta/RewardItem.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/EventManager.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardList.hpp"
#include "foundations/TimeUtil.hpp"
#include "progress/UILevel.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(DailyTaskPopup);

namespace {

void ClickSound() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}

} // namespace

void DailyTaskPopup::Bind(FieldBinder& b, DailyTaskPopup& p) {
    b.Ref("progress", p.progress);
    b.Ref("goBtn", p.goBtn);
    b.Ref("rewardItems", p.rewardItems);
    b.Field("CurTaskType", p.CurTaskType);
    b.Ref("ButtonText", p.ButtonText);
    b.Ref("Pop", p.Pop);
    b.Ref("levelPopup", p.levelPopup);
    b.Ref("CD", p.CD);
}

void DailyTaskPopup::Awake() {
    Button* button = goBtn ? goBtn->GetComponent<Button>() : nullptr;
    if (!button) return;
    Handle<DailyTaskPopup> self(this);
    // The task type is read at click time, not captured here, and the handle is tested in case the
    // row is gone by then.
    button->onClick.AddListener([self] {
        if (!self) return;
        switch (self->Type()) {
        case TaskType::WatchAD:
            self->OnWatchADClick();
            break;
        case TaskType::UseProps:
        case TaskType::PassLelve:
            self->OnPlayGameClick();
            break;
        case TaskType::GetChease:
            self->OnCheastClick();
            break;
        case TaskType::OnlineTime:
            self->OnOlineTimeClick();
            break;
        }
    });
}

void DailyTaskPopup::Start() {
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks) return;
    const std::vector<RewardEntry> rewards = RewardList::Read(tasks->GetRewards(Type()));
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        RewardItem* cell = rewardItems[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < rewards.size());
        if (i < rewards.size()) cell->SetData(static_cast<int>(rewards[i].itemId), rewards[i].amount);
    }
    // updateUI returns early for a taken reward without touching the countdown, so a row opened in
    // that state has to switch to its button text here.
    if (Type() == TaskType::OnlineTime && tasks->IsComplete(Type()) && tasks->IsReceived(Type())) ShowCountdown(false);
    Handle<DailyTaskPopup> self(this);
    onlineListener_ = ClientEventListener([self](const ClientEvent&, const EventArgs&) {
        if (self) self->OnOnlineTime();
    });
    EventManager::EventOnlineTime.Register(onlineListener_);
    updateUI();
}

void DailyTaskPopup::OnDestroy() { EventManager::EventOnlineTime.Remove(onlineListener_); }

void DailyTaskPopup::SetButtonText(std::string_view key) {
    if (ButtonText) ButtonText->text = LocalizedUtil::t(key);
}

// The online-time row shows either its countdown or its button text.
void DailyTaskPopup::ShowCountdown(bool shown) {
    if (CD) CD->gameObject()->SetActive(shown);
    if (ButtonText) ButtonText->gameObject()->SetActive(!shown);
}

// The taken state must return before setProgress: taking the reward puts the stored progress back
// to 0, and setProgress would then empty the bar of a finished task.
void DailyTaskPopup::updateUI() {
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks) return;
    const bool complete = tasks->IsComplete(Type());
    const bool taken = tasks->IsReceived(Type());
    if (complete && taken) {
        SetButtonText("TASK_DONE");
        gameObject()->SetAsLastSibling();
        // A slide still running would go on writing its own values over the full bar.
        Tweens::Kill(gameObject(), "TaskProgress");
        if (progress) progress->SetNormalizedValue(1);
        for (const Handle<RewardItem>& cell : rewardItems)
            if (cell && cell->gameObject()->ActiveSelf()) cell->SetTick(true);
        if (goBtn)
            for (Image* image : goBtn->GetComponentsInChildren<Image>(true))
                image->greyed = true;
        return;
    }
    if (complete) {
        if (Type() == TaskType::OnlineTime) ShowCountdown(false);
        SetButtonText("TASK_RECEIVED");
    } else {
        SetButtonText("TASK_LETGO");
    }
    setProgress(tasks->GetProgress(Type()));
}

// Slides the bar from where it stands to p / target, capped at 1: with a target of 5, p = 2 goes
// to 0.4 and p = 7 to 1. A target of 0 or less counts as full, unless p is 0, which empties the
// bar at once. The older slide is ended first so that two do not write to the same bar.
void DailyTaskPopup::setProgress(int p) {
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks || !progress) return;
    const int target = tasks->GetTarget(Type());
    Tweens::Kill(gameObject(), "TaskProgress");
    if (p == 0) {
        progress->SetNormalizedValue(0);
    } else {
        const float to = target > 0 ? std::min(1.0f, static_cast<float>(p) / static_cast<float>(target)) : 1.0f;
        Handle<Slider> slider = progress;
        Tweens::Value(progress->NormalizedValue(), to, kSliderTime,
                      [slider](float v) {
                          if (slider) slider->SetNormalizedValue(v);
                      })
            .SetTarget(gameObject())
            .SetId("TaskProgress");
    }
    if (Type() == TaskType::OnlineTime && CD) {
        const bool complete = tasks->IsComplete(Type());
        // With a target of 600 and p at 540 the countdown formats 60. A complete task shows 0
        // whatever p is, since p returns to 0 once the reward is taken.
        CD->text = TimeUtil::FormatTime(complete ? 0 : std::max(0, target - p), "mm:ss");
    }
}

void DailyTaskPopup::OnOnlineTime() {
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks || Type() != TaskType::OnlineTime) return;
    const int left = tasks->GetTarget(Type()) - tasks->GetProgress(Type());
    // The IsComplete test is needed beside left: after the reward is taken progress is 0 again, so
    // left alone would be the whole target and start the countdown over.
    if (left <= 0 || tasks->IsComplete(Type())) {
        if (CD) CD->text = TimeUtil::FormatTime(0, "mm:ss");
        ShowCountdown(false);
        SetButtonText("TASK_RECEIVED");
        return;
    }
    updateUI();
    if (CD) CD->text = TimeUtil::FormatTime(left, "mm:ss");
}

// False covers two cases, not complete and already taken, so callers that must tell them apart ask
// IsComplete afterwards.
bool DailyTaskPopup::TakeReward() {
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks || !tasks->Complete(Type())) return false;
    updateUI();
    return true;
}

void DailyTaskPopup::OnWatchADClick() {
    if (TakeReward()) return;
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks) return;
    if (tasks->IsComplete(Type())) {
        CommonTip::Show(LocalizedUtil::t("DailyTask_Complete"));
        return;
    }
    Handle<DailyTaskPopup> self(this);
    // The callback fetches DailyTask again and reports before it looks at self, so a watched video
    // counts even if the row has gone; only the redraw needs the row.
    RewardedVideo::Show([self] {
        DailyTask* t = DailyTask::Ins();
        if (!t) return;
        t->Report(TaskType::WatchAD);
        CommonTip::Show(LocalizedUtil::t("Watch_Ad_Complete"));
        if (self) self->updateUI();
    });
}

void DailyTaskPopup::OnPlayGameClick() {
    if (TakeReward()) return;
    DailyTask* tasks = DailyTask::Ins();
    if (!tasks) return;
    if (tasks->IsComplete(Type())) {
        CommonTip::Show(LocalizedUtil::t("DailyTask_Complete"));
        return;
    }
    ClickSound();
    if (Pop) Pop->Close();
    GameData* data = GameData::Ins();
    if (levelPopup && data) UILevel::ShowLevelPopup(data->GetOpendedLevel(), levelPopup.Get());
}

void DailyTaskPopup::OnCheastClick() {
    if (TakeReward()) return;
    DailyTask* tasks = DailyTask::Ins();
    // Closed so that the player can find the chest on the map.
    if (tasks && !tasks->IsComplete(Type()) && !tasks->IsReceived(Type()) && Pop) Pop->Close();
}

// Before the target is reached a click changes nothing, as there is no action the button could
// start for this task.
void DailyTaskPopup::OnOlineTimeClick() { TakeReward(); }

} // namespace cw
