#pragma once

#include "ui/Services.hpp"

#include "engine/core/Signal.hpp"
#include "engine/json/JObject.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cw {

// The game's rules around ads: rewarded videos with their tips and music pause, and how often an
// interstitial may appear per placement ("InterAd" of the configuration, every 10th by default).
class CommonService : public IOnlyLoadService {
public:
    // True when a video or an interstitial starts playing, false when it has finished; the music
    // listens to hold still meanwhile.
    static inline Signal<bool /*playing*/> adPlaying;

    static constexpr int kDefaultInterval = 10;

    ~CommonService() override;

    // Reads "InterAd" now and on every configuration change; makes this the Services::Common().
    void Load() override;

    // A rewarded video; `finishCb` runs at the end of the frame only when it was watched to the end.
    void ShowVideo(std::function<void()> finishCb, std::function<void()> startCb = {});
    // An interstitial when the placement's interval allows one; otherwise no callback runs.
    void ShowInter(std::string_view placement, std::function<void()> finishCb = {},
                   std::function<void()> startCb = {});
    // Counts a request of the placement; true on every interval-th one.
    bool CheckInter(std::string_view placement);

private:
    void ReadInterAd();

    std::map<std::string, int, std::less<>> _interCount;
    JObject _interTargetCount;
    bool _hasInterAd = false;
};

} // namespace cw
