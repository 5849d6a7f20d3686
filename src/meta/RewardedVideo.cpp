/*
 * Plays a rewarded video and settles its outcome. Show asks for the video and returns; the start
 * callback pauses the music, and the answer resumes it and runs the reward or shows a tip. A
 * delayed call resumes the music if no answer has come.
 */
#include "meta/RewardedVideo.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "meta/BackgroundMusic.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/tween/Tweens.hpp"

#include <memory>

namespace cw {

namespace {

// Shared by the answer and the timeout, which may come in either order; `resumed` keeps ADFinish
// to one call per video.
struct VideoState {
    bool answered = false;
    bool resumed = false;

    void Resume() {
        if (resumed) return;
        resumed = true;
        if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADFinish();
    }
};

} // namespace

bool RewardedVideo::Show(std::function<void()> onWatched) {
    AdsModule* ads = Client::Ins() ? Client::Ins()->Ads : nullptr;
    if (!ads || !ads->IsVideoReady("")) {
        CommonTip::Show(LocalizedUtil::t(LString::WatchAd_NoVideo));
        return false;
    }
    auto state = std::make_shared<VideoState>();
    ads->ShowVideo(
        "",
        [](const std::optional<JObject>&) {
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADStart();
        },
        [state, onWatched = std::move(onWatched)](const std::optional<JObject>& result) {
            // A repeated answer is dropped, so the reward cannot be given twice.
            if (state->answered) return;
            state->answered = true;
            state->Resume();
            // No result, or one without a true Status, counts as not watched.
            if (!result || !(*result)["Status"].OptBool(false)) {
                CommonTip::Show(LocalizedUtil::t(LString::Watch_Ad_Not_Complete));
                return;
            }
            if (onWatched) onWatched();
        });
    Tweens::DelayedCall(kTimeout, [state] {
        if (state->answered || state->resumed) return;
        Log::Warning("[RewardedVideo] the host did not answer the video in {} s: the music goes on",
                     kTimeout);
        // Leaves `answered` false, so a late answer is still handled.
        state->Resume();
    }).SetUpdate(true);
    // True means the video was requested, not that it was watched.
    return true;
}

} // namespace cw
