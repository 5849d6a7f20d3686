#pragma once

#include <functional>

namespace cw {

// The rewarded-video pattern of every entry point: "WatchAd_NoVideo" when none is ready; the music
// holds still while the video plays; "Watch_Ad_Not_Complete" and nothing given when it was not
// watched to the end. The music comes back when the host answers, and after kTimeout seconds when it
// never does; an answer that comes later still gives a finished video its reward.
class RewardedVideo {
public:
    static constexpr float kTimeout = 120;

    // False when no video was ready. `onWatched` runs once, after a video watched to the end.
    static bool Show(std::function<void()> onWatched);
};

} // namespace cw
