#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <functional>

namespace cw {

class Text;

// What a desktop player sees where a phone would play an advertisement: a full-screen card over
// the game with a countdown and a close button. A rewarded one counts as watched only when it is
// closed after the countdown; an interstitial counts as shown however it is closed.
class AdOverlay : public Component {
public:
    static constexpr double kRewardedSeconds = 5;
    static constexpr double kInterstitialSeconds = 3;
    static constexpr int kSortingOrder = 30000; // over every popup of the game

    // Puts an overlay on the running game; false when no game is running to show it in.
    // `done(watched)` is called once, when the overlay closes.
    static bool Show(bool rewarded, std::function<void(bool watched)> done);
    // The overlay showing now, if any.
    static AdOverlay* Current();

    bool rewarded = false;
    double remaining = 0;

    void Update() override;
    // Ends the ad: answers `done` once and takes the overlay away.
    void Close();

private:
    void ShowRemaining();

    std::function<void(bool)> done_;
    Handle<Text> countdown_;
};

} // namespace cw
