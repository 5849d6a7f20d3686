/*
 * Runs the eight-sector prize wheel from draw to payout, with its paid refreshes and chests. Awake
 * reads the configuration and stored state, Start shuffles the prizes over the sectors, and
 * TurnWheel draws the sector before the disc moves; Update only plays the turn, and EndSpin books
 * cost, turn count and prize together. Sectors and positions in luckyConf are separate numberings
 * joined by ItemLocal, so the cell drawn in a sector and the prize paid for it agree. Rewards go
 * out through GetItemPopup, whose EventLuckyFresh comes back here to redraw the cells.
 */
#include "meta/FortuneWheelManager.hpp"

#include "meta/AudioManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "progress/EventManager.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardList.hpp"
#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "client/StatEvent.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/app/Time.hpp"
#include "engine/core/Random.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace cw {

CW_REGISTER_COMPONENT(FortuneWheelManager);

namespace {

constexpr std::string_view kTag = "[FortuneWheel]";

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void OnClick(const Handle<GameObject>& object, std::function<void()> action) {
    if (Button* button = object ? object->GetComponent<Button>() : nullptr)
        button->onClick.AddListener(std::move(action));
}

void ClickSound() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
}

int Coupons() { return GameData::Ins() ? GameData::Ins()->GetItemAmount(RewardType::Coupon) : 0; }

bool IsCoins(const JToken& prize) { return prize["itemId"].OptInt(-1) == static_cast<int>(RewardType::PlayCoin); }

} // namespace

void FortuneWheelManager::Bind(FieldBinder& b, FortuneWheelManager& m) {
    b.Ref("wheel", m.wheel);
    b.Ref("couponText", m.couponText);
    b.Ref("costText", m.costText);
    b.Ref("turnText", m.turnText);
    b.Ref("refreshText", m.refreshText);
    b.Ref("freeBtn", m.freeBtn);
    b.Ref("payBtn", m.payBtn);
    b.Ref("refreshBtn", m.refreshBtn);
    b.Ref("closeBtn", m.closeBtn);
    b.Ref("taskBtn", m.taskBtn);
    b.Ref("boxBtns", m.boxBtns);
    b.Ref("boxes", m.boxes);
    b.Ref("boxLights", m.boxLights);
    b.Ref("boxOpened", m.boxOpened);
    b.Ref("prizeCells", m.prizeCells);
    b.Ref("previewCells", m.previewCells);
    b.Ref("previewPanel", m.previewPanel);
    b.Ref("previewText", m.previewText);
    b.Ref("taskPopup", m.taskPopup);
}

// Coin amounts are worked out from base, not from the current value, so repeated calls do not
// compound: a base of 100 gives 100, 100, 200 and 400 for num 1 to 4. A coin prize finds its base
// by its own position, so both lists must keep the same order. The writes go into conf itself,
// hence the private copy made in Awake.
void FortuneWheelManager::ItemAmoutJson(const JArray& conf, const JArray& base, int num) {
    for (size_t p = 0; p < conf.Count(); ++p) {
        const JToken prize = conf[p];
        if (IsCoins(prize)) {
            const int b = base[p]["amount"].OptInt(0);
            prize["amount"] = num <= 2 ? b : (num == 3 ? 2 * b : 4 * b);
        } else {
            prize["amount"] = num;
        }
    }
}

// Lays the weights end to end from 0 and looks for the band that holds r. Weights 10, 20 and 70
// give the bands 0-9, 10-29 and 30-99, so r = 25 returns 1. A weight of 0 has an empty band and is
// never returned; weights adding up to less than 100 leave a gap at the top that returns -1.
int FortuneWheelManager::getRandomValub(const JArray& conf, int r) {
    int sum = 0;
    for (size_t p = 0; p < conf.Count(); ++p) {
        const int weight = conf[p]["randomV"].OptInt(0);
        if (sum <= r && r < sum + weight) return static_cast<int>(p);
        sum += weight;
    }
    return -1;
}

// A stored [5, 5, 7, 10] is read as [5, 10]. Duplicates matter because GetBox counts the entries
// to see when the round is over, and a chest listed twice would end it one chest early.
JArray FortuneWheelManager::ReadBoxOn(std::string_view text) {
    JArray opened;
    std::vector<int> seen;
    for (const JToken& entry : JArray::OptParse(text)) {
        const int k = entry.OptInt(0);
        const bool isChest = std::find(kBoxTurns.begin(), kBoxTurns.end(), k) != kBoxTurns.end();
        if (!isChest || std::find(seen.begin(), seen.end(), k) != seen.end()) continue;
        seen.push_back(k);
        opened.Add(k);
    }
    return opened;
}

// Gives 0 at p = 0, 0.5 at p = 0.5 and 1 at p = 1, with no speed at either end, so the disc starts
// and stops softly.
float FortuneWheelManager::SpinCurve(float p) { return p * p * p * (p * (6 * p - 15) + 10); }

void FortuneWheelManager::Awake() {
    Handle<FortuneWheelManager> self(this);
    auto on = [self](void (FortuneWheelManager::*fn)()) {
        return [self, fn] {
            if (self) (self.Get()->*fn)();
        };
    };
    OnClick(freeBtn, on(&FortuneWheelManager::TurnWheel));
    OnClick(payBtn, on(&FortuneWheelManager::TurnWheel));
    OnClick(refreshBtn, on(&FortuneWheelManager::TurnWheelByCoin));
    OnClick(closeBtn, on(&FortuneWheelManager::CloseClick));
    OnClick(taskBtn, on(&FortuneWheelManager::OpenTaskDialog));
    // Buttons pair with chests by position: boxBtns[0] belongs to the 5-spin chest and boxBtns[4]
    // to the 50-spin one.
    for (size_t i = 0; i < boxBtns.size() && i < kBoxTurns.size(); ++i) {
        const int k = kBoxTurns[i];
        OnClick(boxBtns[i], [self, k] {
            if (self) self->GetBox(k);
        });
    }

    GameData* data = GameData::Ins();
    const JObject conf = data ? data->ConfigureJson : JObject();
    // Our own copy: refreshes rewrite the amounts in memory only.
    luckyConf = conf["LuckySpin"].OptArray(JArray()).Clone().AsArray();
    TurnCost = conf["LuckyCost"].OptInt(1);
    baseReward = conf["LuckyBaseReward"].OptObject(JObject());
    isFree = SafePrefs::GetLong(kTag, kLastFreeTime, 0) < TimeUtil::Todaystamp();
    boxOn = ReadBoxOn(SafePrefs::FindString(kTag, kBoxOn).value_or(""));
}

void FortuneWheelManager::Start() {
    // The level is stored, so a refresh paid for earlier still holds when the popup opens again.
    // It indexes kRefreshPrices and sets the amounts in DrawCells, so it is clamped to 0..3 and
    // restored before the shuffle draws the cells.
    refreshLevel = std::clamp(SafePrefs::GetInt(kTag, LastCostAddLevel, 0), 0, 3);
    refreshCoinCost = kRefreshPrices[static_cast<size_t>(refreshLevel)];
    RandomItemLocal();
    updateUI();
    Handle<FortuneWheelManager> self(this);
    freshListener_ = ClientEventListener([self](const ClientEvent&, const EventArgs&) {
        if (self) self->OnLuckyFresh();
    });
    EventManager::EventLuckyFresh.Register(freshListener_);
}

void FortuneWheelManager::OnDestroy() { EventManager::EventLuckyFresh.Remove(freshListener_); }

// Turns a sector of the disc into a position in luckyConf, by the same table that DrawCells uses
// to fill the cells.
int FortuneWheelManager::PrizeIndex(int sector) const { return ItemLocal[static_cast<size_t>(sector)]; }

// Swapping keeps ItemLocal a permutation of 0 to 7, so each position stands in exactly one sector.
// The cells are redrawn at once, or they would show the old order.
void FortuneWheelManager::RandomItemLocal() {
    for (size_t i = 0; i < ItemLocal.size(); ++i)
        std::swap(ItemLocal[i], ItemLocal[static_cast<size_t>(Random::Range(0, 8))]);
    DrawCells();
}

void FortuneWheelManager::DrawCells() {
    const JArray base = GameData::Ins() ? GameData::Ins()->ConfigureJson["LuckySpinBase"].OptArray(JArray()) : JArray();
    ItemAmoutJson(luckyConf, base, refreshLevel + 1);
    for (size_t i = 0; i < prizeCells.size() && i < ItemLocal.size(); ++i) {
        RewardItem* cell = prizeCells[i].Get();
        const JToken prize = luckyConf[static_cast<size_t>(ItemLocal[i])];
        if (cell) cell->SetData(prize["itemId"].OptInt(0), prize["amount"].OptInt(0));
    }
}

// GetItemPopup triggers this as each won cell arrives. EndSpin has put the level back to 0 by
// then, so the raised amounts stay on the wheel until the prize has flown in.
void FortuneWheelManager::OnLuckyFresh() {
    // A paid refresh keeps the amounts it bought; otherwise other prizes go back to their first level.
    if (refreshLevel > 0) return;
    const JArray base = GameData::Ins() ? GameData::Ins()->ConfigureJson["LuckySpinBase"].OptArray(JArray()) : JArray();
    for (size_t i = 0; i < prizeCells.size() && i < ItemLocal.size(); ++i) {
        const JToken prize = luckyConf[static_cast<size_t>(ItemLocal[i])];
        if (!IsCoins(prize)) prize["amount"] = 1;
        if (RewardItem* cell = prizeCells[i].Get()) cell->SetData(prize["itemId"].OptInt(0), prize["amount"].OptInt(0));
    }
}

void FortuneWheelManager::TurnWheel() {
    if (_isStarted) return;
    if (!isFree && Coupons() < TurnCost) {
        CommonTip::Show(LocalizedUtil::t("Lucky_No_Coupon"));
        return;
    }
    _currentLerpRotationTime = 0;
    // The result is used as a sector, fixed before the disc moves. A negative one returns with
    // _isStarted still false, so the wheel stays usable.
    currentIndex = getRandomValub(luckyConf, Random::Range(0, 100));
    if (currentIndex < 0) {
        CommonTip::Show(LocalizedUtil::t("Lucky_Config_Error"));
        return;
    }
    _isStarted = true;
    spinWasFree_ = isFree;
    // Five full turns of 360 plus the sector's angle, negative for the direction: sector 2 gives
    // -(112.5 + 1800) = -1912.5, which comes to rest at -112.5.
    _finalAngle = -(kSectorAngles[static_cast<size_t>(currentIndex)] + 1800);
    // The coupon, the turn and the prize are booked together when the wheel stops, so a spin cut off
    // by the end of the process has cost nothing and paid nothing.
}

void FortuneWheelManager::Update() {
    if (!_isStarted) return;
    _currentLerpRotationTime += static_cast<float>(Time::deltaTime());
    if (_currentLerpRotationTime <= maxLerpRotationTime) {
        const float p = _currentLerpRotationTime / maxLerpRotationTime;
        // From a rest at -112.5 to sector 0 at -1822.5, two of the four seconds give p = 0.5 and
        // an angle of -967.5.
        const float angle = _startAngle + (_finalAngle - _startAngle) * SpinCurve(p);
        if (wheel) wheel->SetLocalRotation(angle);
        if (angle != _finalAngle) return;
    }
    EndSpin();
}

void FortuneWheelManager::EndSpin() {
    _isStarted = false;
    if (wheel) wheel->SetLocalRotation(_finalAngle);
    // fmod keeps the sign, so -1912.5 becomes -112.5: the same position on screen, from which the
    // next spin starts without a jump or an ever larger angle.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    JArray prize;
    prize.Add(luckyConf[static_cast<size_t>(PrizeIndex(currentIndex))].Clone());
    GameData* data = GameData::Ins();
    // The ticket (or the day's free spin), the turn and the prize are kept together or not at all.
    const bool free = spinWasFree_;
    SafePrefs::Atomically(kTag, "a spin", [&] {
        // The stored time is what Awake compares with today, so writing it uses up the day's free
        // spin.
        if (free)
            SafePrefs::SetLong(kTag, kLastFreeTime, TimeUtil::Timestamp());
        else if (data)
            data->ChangeItem(RewardType::Coupon, -TurnCost);
        if (data) data->SetLuckyTurnNum(data->LuckyTurnNum() + 1);
        GetItemPopup::Show(prize, false);
    });
    if (free) isFree = false;
    refreshLevel = 0;
    SafePrefs::SetInt(kTag, LastCostAddLevel, 0);
    refreshCoinCost = kRefreshPrices[0];
    updateUI();
}

void FortuneWheelManager::TurnWheelByCoin() {
    if (_isStarted) return;
    GameData* data = GameData::Ins();
    if (!data || data->PlayerCoin() < refreshCoinCost) {
        CommonTip::Show(LocalizedUtil::t("Gold_Not_Enough"));
        return;
    }
    refreshLevel = std::min(refreshLevel + 1, 3);
    RandomItemLocal();
    if (getRandomValub(luckyConf, Random::Range(0, 100)) < 0) {
        CommonTip::Show(LocalizedUtil::t("Lucky_Config_Error"));
        return;
    }
    // The price charged is the one on show; only afterwards does refreshCoinCost move on. From
    // level 0 that is 20 now and 40 next, then 50 for every further refresh, as the level stops at
    // 3.
    data->ChangeItem(RewardType::PlayCoin, -refreshCoinCost);
    StatEvent::幸运转轮刷新.Trigger();
    refreshCoinCost = kRefreshPrices[static_cast<size_t>(refreshLevel)];
    SafePrefs::SetInt(kTag, LastCostAddLevel, refreshLevel);
    updateUI();
}

bool FortuneWheelManager::BoxIsOpen(int k) const {
    for (const JToken& entry : boxOn)
        if (entry.OptInt(0) == k) return true;
    return false;
}

// An open chest only gives a tip, one not yet earned shows its preview, and an earned one pays.
// Without GameData the turns count as 0, below the lowest chest, so nothing can be paid.
void FortuneWheelManager::GetBox(int k) {
    if (BoxIsOpen(k)) {
        CommonTip::Show(LocalizedUtil::t("Lucky_Box_Already_Open"));
        return;
    }
    const JArray rewards = baseReward[std::to_string(k)].OptArray(JArray());
    GameData* data = GameData::Ins();
    const int turns = data ? data->LuckyTurnNum() : 0;
    if (turns < k) {
        if (!_showTip) ShowPreview(k, rewards);
        return;
    }
    // The chest is marked open and pays in one step: never twice, never lost.
    SafePrefs::Atomically(kTag, fmt::format("chest {}", k), [&] {
        // With four chests already open this is the fifth and ends the round: the list empties and
        // 50 turns are used up, so 53 turns leave 3 towards the next round.
        if (static_cast<int>(boxOn.Count()) >= TurnNum - 1) {
            boxOn = JArray();
            if (data) data->SetLuckyTurnNum(std::max(0, turns - kBoxTurns.back()));
        } else {
            boxOn.Add(k);
        }
        SafePrefs::SetString(kTag, kBoxOn, boxOn.ToString());
        GetItemPopup::Show(rewards, true);
    });
    updateUI();
}

// _showTip blocks a second preview until the closing callback clears it. It is set only once the
// panel is known to exist, because without a panel no callback would run to clear it.
void FortuneWheelManager::ShowPreview(int k, const JArray& rewards) {
    if (!previewPanel) return;
    _showTip = true;
    const std::vector<RewardEntry> entries = RewardList::Read(rewards);
    for (size_t i = 0; i < previewCells.size(); ++i) {
        RewardItem* cell = previewCells[i].Get();
        if (!cell) continue;
        cell->gameObject()->SetActive(i < entries.size());
        if (i < entries.size()) cell->SetData(static_cast<int>(entries[i].itemId), entries[i].amount);
    }
    if (previewText) previewText->text = LocalizedUtil::t("Lucky_Box_Reward", k);
    GameObject* panel = previewPanel.Get();
    // Chests 5 and 10 place the panel on the left, 20 in the middle, 35 and 50 on the right. x is
    // set before the slide, so the motion is purely vertical.
    const float x = k <= 10 ? -250.0f : (k >= 35 ? 250.0f : 0.0f);
    Vector3 at = panel->LocalPosition();
    panel->SetLocalPosition({x, at.y, at.z});
    panel->SetActive(true);
    Handle<FortuneWheelManager> self(this);
    Tweens::Sequence()
        .Append(Tweens::MoveLocal(panel, {x, kPreviewShown, at.z}, kPreviewTime))
        .AppendInterval(kPreviewStay)
        .Append(Tweens::MoveLocal(panel, {x, kPreviewHidden, at.z}, kPreviewTime))
        .AppendCallback([self] {
            if (!self) return;
            for (const Handle<RewardItem>& cell : self->previewCells)
                if (cell) cell->gameObject()->SetActive(false);
            self->_showTip = false;
        })
        .SetTarget(panel);
}

void FortuneWheelManager::OpenTaskDialog() {
    ClickSound();
    if (taskPopup) taskPopup->OpenPopup(true, false);
}

void FortuneWheelManager::CloseClick() {
    ClickSound();
    // The prize is booked only when the disc stops, so closing during a spin could lose it.
    if (_isStarted) return;
    if (Popup* popup = gameObject()->GetComponent<Popup>()) popup->Close();
}

void FortuneWheelManager::updateUI() {
    if (costText) costText->text = std::to_string(TurnCost);
    SetShown(freeBtn, isFree);
    SetShown(payBtn, !isFree);
    if (couponText) couponText->text = "+" + std::to_string(Coupons());
    const int turns = GameData::Ins() ? GameData::Ins()->LuckyTurnNum() : 0;
    if (turnText) turnText->text = "*" + std::to_string(turns);
    if (refreshText) refreshText->text = "x " + std::to_string(refreshCoinCost);
    checkBox();
}

void FortuneWheelManager::checkBox() {
    const int turns = GameData::Ins() ? GameData::Ins()->LuckyTurnNum() : 0;
    for (size_t i = 0; i < kBoxTurns.size(); ++i) {
        const int k = kBoxTurns[i];
        Animator* box = i < boxes.size() ? boxes[i].Get() : nullptr;
        const Handle<GameObject> light = i < boxLights.size() ? boxLights[i] : Handle<GameObject>();
        const Handle<GameObject> opened = i < boxOpened.size() ? boxOpened[i] : Handle<GameObject>();
        // Each chest goes back to the locked look first, because it can return to that state: when
        // the fifth chest ends a round, the opened marks must vanish. Then an open chest gets its
        // mark, and an earned one its light and animation.
        if (box) {
            box->gameObject()->SetActive(true);
            box->SetEnabled(false);
        }
        SetShown(light, false);
        SetShown(opened, false);
        if (BoxIsOpen(k)) {
            if (box) box->gameObject()->SetActive(false);
            SetShown(opened, true);
        } else if (turns >= k) {
            if (box) {
                box->speed = 1.5f;
                box->SetEnabled(true);
            }
            SetShown(light, true);
        }
    }
}

} // namespace cw
