#pragma once

#include "progress/Constants.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <functional>

namespace cw {

class Board;
class Button;
class FieldBinder;
class Image;
class Text;

// The win popup: stars one after another, the first three-star coins, the score counting up, and the
// way back to the map (with the next level's popup queued) or a video for extra coins.
class UIWinPopup : public Component {
public:
    static constexpr int kContinueCoins = 2;
    // Credited with the level's result, shown here.
    static constexpr int kThreeStarCoins = Constants::ThreeStarCoins;
    static constexpr int kVipThreeStarCoins = Constants::VipThreeStarCoins;
    static constexpr int kVideoCoins = 10;
    static constexpr float kScoreCountTime = 1.5f;

    Handle<Text> scoreText;
    Handle<GameObject> scoreBg, reward, btns, newRecord, adBtn, nextCoin, firework;
    Handle<Image> star1, star2, star3;
    Handle<Text> rewardCoin, nextCoinT;
    Handle<Button> continueBtn;

    static void Bind(FieldBinder& b, UIWinPopup& p);
    void Awake() override;
    void Start() override;

    void MapAutoPopup();
    void WatchAdClick();

    // Counts `text` up from 0 to `to` over `seconds`, the integer part of the interpolation each frame.
    static Sequence CountUp(Handle<Text> text, int to, float seconds);
    // The result popups' video: reported with "胜利" = `win`; a video watched to the end pays
    // kVideoCoins and hides `adBtn`.
    static void WatchVideoForCoins(bool win, Handle<GameObject> adBtn);
    // A rewarded video with the music paused; `watched` runs only when it was seen to the end.
    // False (with the tip) when no video is ready.
    static bool ShowRewardedVideo(std::function<void()> watched);

    int Stars() const { return _star; }

private:
    Sequence StarSequence();
    // Shows star `order` of the result with its sound and, at the popup's centre, its sparkle.
    void ShowStar(Image* star, int order);
    Sequence ShowFirework();

    int _star = 0;
    Handle<Board> board;
};

} // namespace cw
