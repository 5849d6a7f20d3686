#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"

#include <string>

namespace cw {

class Button;
class FieldBinder;
class PopupOpener;
class ShowFloatNativeAds;
class Slider;
class Text;

// Star rewards: every 15 stars not yet spent buy 10 coins; the list shows the stars of every ten
// levels and leads to the levels that still lack stars.
class StarsPopup : public SceneSingleton<StarsPopup> {
public:
    static constexpr int kStarsPerReward = 15;
    static constexpr int kCoins = 10;
    static constexpr float kSliderTime = 0.5f;

    Handle<Slider> starProgress;
    Handle<Text> needText;
    Handle<Text> progressText;
    Handle<Button> receiveBtn;
    Handle<Button> needBtn;
    Handle<Button> closeButton;
    Handle<GameObject> levelList; // the list's content
    std::string itemTemplate;
    float rowHeight = 180;
    Handle<PopupOpener> needStar;
    Handle<ShowFloatNativeAds> ads;

    void Awake() override;
    void Start() override;
    void Progress();
    void OnReceiveClick();
    void OnNeedClick();

    static void Bind(FieldBinder& b, StarsPopup& p);

private:
    void FillList();
};

} // namespace cw
