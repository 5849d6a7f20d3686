#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <string_view>

namespace cw {

class FieldBinder;
class Text;

// The map's free-coins button: ten coins for a video, then a cool-down shown as a countdown; the
// time of the last video is stored, so the cool-down outlasts a restart.
class AdButton : public Component {
public:
    static constexpr std::string_view WatchAdTime = "WatchAdTime";
    static constexpr int kCoins = 10;

    Handle<Text> timeText;
    Handle<GameObject> coin;
    int64_t CD = 300;
    int64_t _watchTime = 0;

    bool CanWatchAd() const;
    int64_t SurplusTime() const;

    void Start() override;
    void OnClick();
    // After a finished video.
    void Reward();

    static void Bind(FieldBinder& b, AdButton& a);

private:
    void StartCountdown();
    Sequence Countdown();
    SequenceHandle countdown_;
};

} // namespace cw
