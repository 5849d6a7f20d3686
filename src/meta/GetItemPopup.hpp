#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/json/JArray.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class PopupOpener;
class RewardItem;
class Text;

// The one place where the rewards of the meta features are credited and shown. Show credits and
// saves the whole list before anything is drawn, so neither a second Show nor the end of the
// process can lose or repeat a reward; the popup then shows the items (as many as it has cells), lets
// them fly to the coin counter or the bag, and may offer a video that grants the list once more.
class GetItemPopup : public Component {
public:
    static constexpr std::string_view kPrefab = "Prefabs/GetItemPopup";
    static constexpr float kFlyTime = 0.8f;
    static constexpr float kFlyScale = 0.5f;
    static constexpr double kArriveWait = 0.4;
    static constexpr float kPunchFrom = 1.3f;
    static constexpr float kPunchTime = 0.4f;
    static constexpr double kOfferDelay = 1.0;
    static constexpr float kCellGrowTime = 0.5f;

    Handle<Text> coinAmount;
    Handle<GameObject> package;
    Handle<GameObject> getBtn;
    Handle<GameObject> adBtn;
    Handle<GameObject> closeBtn;
    Handle<GameObject> adTip;
    std::vector<Handle<RewardItem>> items;
    int32_t _count = 0;
    // Between the centres of two cells of a row.
    float cellSpacing = 240;

    JArray _rewards;
    bool _showAd = false;
    std::function<void()> _closeCb;

    // Credits every entry of `rewards` at once (through GameData, so each count is stored), then opens
    // the popup through GameData.getItemPopup with the doubling video when `showAd`. `closeCb` runs
    // when the popup closes, or at once when no popup could be opened. The popup, or nullptr.
    static GetItemPopup* Show(const JArray& rewards, bool showAd, std::function<void()> closeCb = {});

    void Awake() override;
    void Start() override;

    void OnGetClick();
    void OnAdClick();
    void Close();
    bool Closed() const { return closed_; }
    // Cells flying or about to.
    int Flying() const { return flying_; }

    static void Bind(FieldBinder& b, GetItemPopup& p);

private:
    static PopupOpener* Opener();
    void ShowCells();
    void FlyAll(bool closeAfter);
    Sequence Fly(size_t index, bool closeAfter);
    Sequence PunchTargets(bool coin, bool bag);
    Sequence OfferVideo();
    void SetCoins(int coins);

    int coinsBefore_ = -1;
    bool closed_ = false;
    bool videoPending_ = false;
    int flying_ = 0;
    std::vector<Vector3> cellPositions_;
    std::vector<Vector3> cellScales_;
};

} // namespace cw
