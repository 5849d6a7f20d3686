/*
 * Pays out coins for a finished video and then locks the button for a cool-down. Start loads the
 * stored time of the last video and picks the waiting or the ready look; a finished video stores a
 * new time, and Reward starts the countdown if the button is still there.
 */
#include "meta/AdButton.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardList.hpp"

#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(AdButton);

namespace {
constexpr std::string_view kTag = "AdButton";
} // namespace

void AdButton::Bind(FieldBinder& b, AdButton& a) {
    b.Ref("timeText", a.timeText);
    b.Ref("coin", a.coin);
    b.Field("CD", a.CD);
}

// The end of the cool-down counts as ready: a video at 1000 with a CD of 300 allows the next one
// at 1300.
bool AdButton::CanWatchAd() const {
    return TimeUtil::Timestamp() >= _watchTime + CD;
}

int64_t AdButton::SurplusTime() const {
    // A clock set back before the last video waits one cool-down at most.
    return std::min(_watchTime + CD - TimeUtil::Timestamp(), CD);
}

void AdButton::Start() {
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener([self = Handle<AdButton>(this)] {
            if (self) self->OnClick();
        });
    _watchTime = SafePrefs::GetLong(kTag, WatchAdTime, 0);
    if (!CanWatchAd()) {
        StartCountdown();
    } else {
        if (coin) coin->SetActive(true);
        if (timeText) timeText->gameObject()->SetActive(false);
    }
}

void AdButton::OnClick() {
    if (!CanWatchAd()) return;
    FeatureHooks::ButtonClick();
    FeatureHooks::Track("首页激励广告");
    RewardedVideo::Show([self = Handle<AdButton>(this)] {
        // The coins of a finished video are the player's even if the map went meanwhile.
        const JArray rewards = RewardList::Of({{RewardType::PlayCoin, kCoins}});
        // The time stamp is set in the same step as the coins, so the cool-down and the payout are
        // kept together.
        SafePrefs::Atomically(kTag, "the map video's coins", [&rewards] {
            SafePrefs::SetLong(kTag, WatchAdTime, TimeUtil::Timestamp());
            GetItemPopup::Show(rewards, false);
        });
        if (GameData* data = GameData::Ins()) data->SetAdTime();
        if (self) self->Reward();
    });
}

void AdButton::Reward() {
    _watchTime = TimeUtil::Timestamp();
    StartCountdown();
}

void AdButton::StartCountdown() {
    // Two loops at once would both write the text and the coin.
    StopSequence(countdown_);
    countdown_ = StartSequence(Countdown());
}

// Each pass takes the remaining time from the clock instead of counting down by one, so a late
// wake-up does not stretch the cool-down.
Sequence AdButton::Countdown() {
    while (SurplusTime() > 0) {
        if (timeText) {
            timeText->gameObject()->SetActive(true);
            timeText->text = TimeUtil::FormatTime(SurplusTime(), "mm:ss");
        }
        if (coin) coin->SetActive(false);
        co_await Wait(1.0);
    }
    if (timeText) timeText->gameObject()->SetActive(false);
    if (coin) coin->SetActive(true);
}

} // namespace cw
