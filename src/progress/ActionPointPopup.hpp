#pragma once

#include "client/ClientEvent.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class Slider;
class Text;

// One offer of the action-point popup: `add` points for `cost` coins; `add` 0 is one unlimited period.
struct ActionPointProps {
    int32_t Type = 0;
    int32_t cost = 0;
    int32_t add = 0;
};

// Where the player buys lives or unlimited lives with coins, or earns them with rewarded videos (a
// daily allowance). Offer 3 is the video offer; the offers are data of the popup's template.
class ActionPointPopup : public Component {
public:
    static constexpr std::string_view kLastWatchAD = "LastWatchAD ";
    static constexpr std::string_view kWatchADTimes = "WATCHADTIMES";
    static constexpr int kVideoOffer = 3;

    std::vector<ActionPointProps> ApType;
    Handle<Text> timestext;
    Handle<Text> aPText;
    Handle<Text> growthTimeText;
    Handle<Slider> slider;
    Handle<Button> WatchADButton;
    // The buttons of the offers, by offer number, and what they show of their offer.
    std::vector<Handle<Button>> offerButtons;
    std::vector<Handle<Text>> offerAddTexts;
    std::vector<Handle<Text>> offerCostTexts;
    Handle<Button> closeButton;
    int32_t MaxwatchADTimes = 6;
    int32_t remainADTimes = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickGetAP(int type);
    void RefreshAP();
    void RefreshGrowthTime();

    static void Bind(FieldBinder& b, ActionPointPopup& p);

private:
    void Buy(int cost, int add);
    void WatchVideo(const ActionPointProps& offer);
    void OnVideoWatched(const ActionPointProps& offer);
    void SetVideoButtonUsable(bool usable);

    ClientEventListener growthListener_;
    ClientEventListener apListener_;
};

} // namespace cw
