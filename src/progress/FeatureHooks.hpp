#pragma once

#include "engine/core/Signal.hpp"

#include <functional>
#include <string>

namespace cw {

class GameObject;

// The map's and the scene change's calls into the features around them (VIP club, sounds, analytics,
// tutorials, ads), in one place. Daily rewards and the reward popup install their answers when they
// are part of the game; until then an absent answer means the feature is not there.
struct FeatureHooks {
    // Today's daily reward has not been taken yet; the daily rewards answer while they live.
    static inline Provider<bool()> dailyRewardPending;

    static bool IsVip();
    // A rewarded video paying `coins` through the reward popup; `onSuccess` after a finished video.
    static void RewardedVideo(int coins, std::function<void()> onSuccess);
    static bool DailyRewardPending() { return dailyRewardPending.Ask().value_or(false); }
    static void ButtonClick();
    // An analytics event by name.
    static void Track(const std::string& name);
    // The level tutorial's turn on the map once the level popup is open; the tutorial listens.
    static inline Signal<GameObject* /*levelPopup*/> mapTutorialShown;
    // A pre-level booster was tapped while its tutorial step may show in the level popup: the step goes.
    static inline Signal<int /*level*/> beginTutorialDismissed;
    static void ShowMapTutorial(GameObject* levelPopup) { mapTutorialShown.Emit(levelPopup); }
    static void DismissBeginTutorial(int level) { beginTutorialDismissed.Emit(level); }
    // An interstitial at a placement, under the ads' frequency rule.
    static void ShowInterstitial(const std::string& placement);
    // The platform's feedback page in the web view; false when there is none to open.
    static bool CanOpenFeedback();
    static void OpenFeedback();
};

} // namespace cw
