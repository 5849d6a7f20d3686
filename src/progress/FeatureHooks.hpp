#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace cw {

// Answers the map and the scene change need from features that install themselves when they are
// part of the game (VIP club, daily rewards, sounds, tutorials). An absent answer means the feature
// is not there.
struct FeatureHooks {
    static inline std::function<bool()> isVip;
    // Today's daily reward has not been taken yet.
    static inline std::function<bool()> dailyRewardPending;
    static inline std::function<void()> buttonClickAudio;
    // The level tutorial's turn on the map after a level popup opened.
    static inline std::function<void()> showMapTutorial;
    // A pre-level booster was tapped on a level whose tutorial teaches it: the tutorial's first step
    // goes away when it is showing.
    static inline std::function<void(int level)> dismissBeginTutorial;
    // A rewarded video paying `coins` through the reward popup; `onSuccess` after a finished video.
    static inline std::function<void(int coins, std::function<void()> onSuccess)> rewardedVideo;
    // The platform's feedback page in the web view.
    static inline std::function<void()> openFeedback;
    // An interstitial ad at a placement, under the ads' frequency rule.
    static inline std::function<void(const std::string& placement)> showInterstitial;
    // An analytics event by name.
    static inline std::function<void(const std::string& name)> trackEvent;

    static bool IsVip() { return isVip && isVip(); }
    static bool DailyRewardPending() { return dailyRewardPending && dailyRewardPending(); }
    static void ButtonClick() {
        if (buttonClickAudio) buttonClickAudio();
    }
    static void Track(const std::string& name) {
        if (trackEvent) trackEvent(name);
    }
    static void ShowMapTutorial() {
        if (showMapTutorial) showMapTutorial();
    }
};

// The map's way to the action-point manager: the manager fills these when it starts. Without one
// the map shows no counters and levels start without a cost.
struct ActionPointSeam {
    static inline std::function<int()> currentAP;
    static inline std::function<int()> maxAP;
    static inline std::function<bool()> isInfiniteAP;
    static inline std::function<int64_t()> remainInfiniteTime;
    // The amount of the last change.
    static inline std::function<int()> changeAP;
    static inline std::function<void(bool isLimit, int point, bool iscutfrom30)> addAP;
    static inline std::function<void(int64_t)> setModTime;

    static bool Present() { return currentAP && maxAP && isInfiniteAP && addAP; }
    static void Clear() {
        currentAP = {};
        maxAP = {};
        isInfiniteAP = {};
        remainInfiniteTime = {};
        changeAP = {};
        addAP = {};
        setModTime = {};
    }
};

} // namespace cw
