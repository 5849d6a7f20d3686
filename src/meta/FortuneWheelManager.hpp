#pragma once

#include "client/ClientEvent.hpp"
#include "engine/core/Handle.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/Component.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cw {

class Animator;
class FieldBinder;
class Popup;
class PopupOpener;
class RewardItem;
class Text;

// The prize wheel: one free spin a day, further spins for coupons, coin refreshes that reshuffle the
// prizes and raise their amounts, and five chests that open after 5 to 50 spins. The popup's
// component, its spin and its bookkeeping.
class FortuneWheelManager : public Component {
public:
    static constexpr std::array<float, 8> kSectorAngles = {22.5f, 67.5f, 112.5f, 157.5f,
                                                           202.5f, 247.5f, 292.5f, 337.5f};
    static constexpr std::array<int, 4> kRefreshPrices = {20, 40, 50, 50};
    static constexpr std::array<int, 5> kBoxTurns = {5, 10, 20, 35, 50};
    static constexpr int TurnNum = 5;
    static constexpr float maxLerpRotationTime = 4.0f;
    static constexpr std::string_view LastCostAddLevel = "LastCostAddLevel";
    static constexpr std::string_view kLastFreeTime = "LastFreeTime";
    static constexpr std::string_view kBoxOn = "BoxOn";
    static constexpr float kPreviewTime = 0.2f;
    static constexpr float kPreviewStay = 1.0f;
    static constexpr float kPreviewShown = -600;
    static constexpr float kPreviewHidden = -1345;

    // The disc, turned about the viewing axis.
    Handle<GameObject> wheel;
    Handle<Text> couponText, costText, turnText, refreshText;
    Handle<GameObject> freeBtn, payBtn, refreshBtn, closeBtn, taskBtn;
    std::vector<Handle<GameObject>> boxBtns;
    std::vector<Handle<Animator>> boxes;
    std::vector<Handle<GameObject>> boxLights;
    std::vector<Handle<GameObject>> boxOpened;
    std::vector<Handle<RewardItem>> prizeCells;
    std::vector<Handle<RewardItem>> previewCells;
    Handle<GameObject> previewPanel;
    Handle<Text> previewText;
    Handle<PopupOpener> taskPopup;

    bool _isStarted = false;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    bool isFree = false;
    int32_t TurnCost = 1;
    int32_t refreshCoinCost = kRefreshPrices[0];
    int32_t refreshLevel = 0;
    JArray luckyConf;
    JObject baseReward;
    std::array<int32_t, 8> ItemLocal = {0, 1, 2, 3, 4, 5, 6, 7};
    JArray boxOn;
    int32_t currentIndex = -1;
    bool _showTip = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TurnWheel();
    void TurnWheelByCoin();
    void GetBox(int k);
    void OpenTaskDialog();
    void CloseClick();
    void updateUI();

    // The amounts of every prize for refresh level num - 1: coin prizes from their base amount (b, b,
    // 2b, 4b), the others num.
    static void ItemAmoutJson(const JArray& conf, const JArray& base, int num);
    // The position whose weight band holds r (0 to 99); -1 when none does.
    static int getRandomValub(const JArray& conf, int r);
    // The opened chests of a stored list: each chest once, only chests that exist.
    static JArray ReadBoxOn(std::string_view text);
    // Smootherstep, the spin's easing.
    static float SpinCurve(float p);

    static void Bind(FieldBinder& b, FortuneWheelManager& m);

private:
    void RandomItemLocal();
    void DrawCells();
    void EndSpin();
    void checkBox();
    void ShowPreview(int k, const JArray& rewards);
    void OnLuckyFresh();
    bool BoxIsOpen(int k) const;
    int PrizeIndex(int sector) const;

    ClientEventListener freshListener_;
    bool spinWasFree_ = false;
};

} // namespace cw
