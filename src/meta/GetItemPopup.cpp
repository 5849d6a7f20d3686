/*
 * Pays a reward list and then plays its arrival. Show credits the whole list before anything is
 * drawn, so the flight and the counter are display only and closing early loses nothing. Start
 * lays out the cells, OnGetClick sends them to the coin counter or the package, and the popup then
 * either closes or, when asked to, offers a video that credits the same list once more. Show hands
 * its data over after opening the popup, so Start must not run before that.
 */
#include "meta/GetItemPopup.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/AudioManager.hpp"
#include "meta/RewardItem.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/EventManager.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardList.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(GetItemPopup);

namespace {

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

} // namespace

void GetItemPopup::Bind(FieldBinder& b, GetItemPopup& p) {
    b.Ref("coinAmount", p.coinAmount);
    b.Ref("package", p.package);
    b.Ref("getBtn", p.getBtn);
    b.Ref("adBtn", p.adBtn);
    b.Ref("closeBtn", p.closeBtn);
    b.Ref("adTip", p.adTip);
    b.Ref("items", p.items);
    b.Field("cellSpacing", p.cellSpacing);
}

PopupOpener* GetItemPopup::Opener() {
    GameData* data = GameData::Ins();
    if (!data) return nullptr;
    if (!data->getItemPopup) {
        // A scene that names no opener still shows rewards with the shipped popup.
        auto* opener = data->gameObject()->AddComponent<PopupOpener>();
        opener->popupPrefab = std::string(kPrefab);
        data->getItemPopup = opener;
    }
    return data->getItemPopup.Get();
}

// The balance is read before the credit so that the counter can start at the old figure and jump
// when the cells arrive. If no popup opens, the reward stays credited, closeCb runs at once and
// the result is nullptr, so a caller waiting for the close is not left hanging.
GetItemPopup* GetItemPopup::Show(const JArray& rewards, bool showAd, std::function<void()> closeCb) {
    // Our own copy: callers go on editing the lists they hand over (doubling, the next week).
    const JArray list = rewards.Clone().AsArray();
    GameData* data = GameData::Ins();
    const int coinsBefore = data ? data->PlayerCoin() : 0;
    // The whole list or nothing of it reaches the store.
    SafePrefs::Atomically("GetItemPopup", "a reward", [&list] { RewardList::Credit(list); });
    PopupOpener* opener = Opener();
    GameObject* object = opener ? opener->OpenPopup(true, false) : nullptr;
    GetItemPopup* popup = object ? object->GetComponent<GetItemPopup>() : nullptr;
    if (!popup) {
        Log::Error("[GetItemPopup] no reward popup to show {}: credited without it", list.ToString());
        if (closeCb) closeCb();
        return nullptr;
    }
    popup->_rewards = list;
    popup->_showAd = showAd;
    popup->_closeCb = std::move(closeCb);
    popup->coinsBefore_ = coinsBefore;
    return popup;
}

void GetItemPopup::Awake() {
    Handle<GetItemPopup> self(this);
    OnClick(getBtn, [self] {
        if (self) self->OnGetClick();
    });
    OnClick(adBtn, [self] {
        if (self) self->OnAdClick();
    });
    OnClick(closeBtn, [self] {
        if (!self) return;
        ClickSound();
        self->Close();
    });
}

void GetItemPopup::Start() {
    SetCoins(coinsBefore_ >= 0 ? coinsBefore_ : (GameData::Ins() ? GameData::Ins()->PlayerCoin() : 0));
    SetShown(getBtn, true);
    SetShown(adBtn, false);
    SetShown(adTip, false);
    SetShown(closeBtn, false);
    ShowCells();
}

void GetItemPopup::SetCoins(int coins) {
    if (coinAmount) coinAmount->text = std::to_string(coins);
}

// Fills the cells from the front, so afterwards the first _count entries of items are in use and
// not null; the flight indexes them on that basis. Centring comes before the positions are
// recorded, because OfferVideo puts the cells back to those.
void GetItemPopup::ShowCells() {
    for (const Handle<RewardItem>& cell : items)
        if (cell) cell->gameObject()->SetActive(false);
    const std::vector<RewardEntry> entries = RewardList::Read(_rewards);
    _count = 0;
    cellPositions_.clear();
    cellScales_.clear();
    for (const RewardEntry& entry : entries) {
        if (static_cast<size_t>(_count) >= items.size()) {
            Log::Info("[GetItemPopup] {} rewards and {} cells: the rest is credited unseen", entries.size(),
                      items.size());
            break;
        }
        RewardItem* cell = items[static_cast<size_t>(_count)].Get();
        if (!cell) break;
        cell->SetData(static_cast<int>(entry.itemId), entry.amount);
        GameObject* o = cell->gameObject();
        o->SetActive(true);
        if (GameObject* parent = o->Parent()) {
            parent->SetActive(true);
            if (GameObject* grand = parent->Parent()) grand->SetActive(true);
        }
        ++_count;
    }
    // The used cells of each row stand centred in it.
    for (int k = 0; k < _count;) {
        GameObject* row = items[static_cast<size_t>(k)]->gameObject()->Parent();
        int n = 0;
        // A row is a run of neighbouring entries with the same parent, so the cells of one row
        // must follow each other in items.
        while (k + n < _count && items[static_cast<size_t>(k + n)]->gameObject()->Parent() == row)
            ++n;
        for (int i = 0; i < n; ++i) {
            GameObject* o = items[static_cast<size_t>(k + i)]->gameObject();
            // Three cells with a spacing of 100 stand at -100, 0 and 100; two stand at -50 and 50.
            const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * cellSpacing;
            if (RectTransform* r = o->GetComponent<RectTransform>())
                r->SetAnchoredPosition({x, r->AnchoredPosition().y});
        }
        k += n;
    }
    for (int k = 0; k < _count; ++k) {
        GameObject* o = items[static_cast<size_t>(k)]->gameObject();
        cellPositions_.push_back(o->LocalPosition());
        cellScales_.push_back(o->LocalScale());
    }
}

void GetItemPopup::OnGetClick() {
    // The first click hides the button, and its active state is the guard, so a second click
    // cannot start the flight again.
    if (closed_ || !getBtn || !getBtn->ActiveSelf()) return;
    ClickSound();
    SetShown(getBtn, false);
    // With a video on offer the flight must not close the popup, since OfferVideo brings the cells
    // back afterwards.
    FlyAll(!_showAd);
    if (_showAd) StartSequence(OfferVideo());
}

void GetItemPopup::FlyAll(bool closeAfter) {
    bool coin = false;
    bool bag = false;
    for (size_t k = 0; k < static_cast<size_t>(_count); ++k) {
        (items[k]->_type == static_cast<int>(RewardType::PlayCoin) ? coin : bag) = true;
        // All cells fly together for the same time, so letting only the last one close the popup
        // cuts none of them short.
        StartSequence(Fly(k, closeAfter && k + 1 == static_cast<size_t>(_count)));
    }
    // One sequence serves all cells, so a target bounces once however many land on it.
    StartSequence(PunchTargets(coin, bag));
    // An empty list has nothing to fly: it closes at once.
    if (_count == 0 && closeAfter) Close();
}

// Shrinks the cell while it moves to its target, coins to the counter and other rewards to the
// package; without a target it shrinks in place. The first wait equals the tween time, so the cell
// is hidden on arrival and the counter takes the new balance at that moment. EventLuckyFresh then
// lets the wheel redraw its prizes.
Sequence GetItemPopup::Fly(size_t index, bool closeAfter) {
    RewardItem* cell = items[index].Get();
    if (!cell) co_return;
    ++flying_;
    GameObject* o = cell->gameObject();
    if (cell->tickHide) cell->tickHide->SetActive(false);
    const bool isCoin = cell->_type == static_cast<int>(RewardType::PlayCoin);
    GameObject* target = isCoin ? (coinAmount ? coinAmount->gameObject() : nullptr) : package.Get();
    Tweens::Scale(o, kFlyScale, kFlyTime).SetEase(Ease::InQuint).SetUpdate(true);
    if (target) Tweens::Move(o, target->Position(), kFlyTime).SetEase(Ease::InBack).SetUpdate(true);
    co_await WaitRealtime(kFlyTime);
    o->SetActive(false);
    if (GameData* data = GameData::Ins()) SetCoins(data->PlayerCoin());
    EventManager::EventLuckyFresh.Trigger();
    co_await WaitRealtime(kArriveWait);
    --flying_;
    if (closeAfter) Close();
}

Sequence GetItemPopup::PunchTargets(bool coin, bool bag) {
    co_await WaitRealtime(kFlyTime);
    GameObject* targets[] = {coin && coinAmount ? coinAmount->gameObject() : nullptr,
                             bag ? package.Get() : nullptr};
    for (GameObject* target : targets) {
        if (!target) continue;
        // Read before the change, because the tween has to end at the target's own scale.
        const Vector3 own = target->LocalScale();
        target->SetLocalScale({own.x * kPunchFrom, own.y * kPunchFrom, own.z});
        Tweens::Scale(target, own, kPunchTime).SetUpdate(true);
    }
}

Sequence GetItemPopup::OfferVideo() {
    co_await WaitRealtime(kOfferDelay);
    for (size_t k = 0; k < static_cast<size_t>(_count) && k < cellPositions_.size(); ++k) {
        RewardItem* cell = items[k].Get();
        if (!cell) continue;
        GameObject* o = cell->gameObject();
        // Fly left the cell shrunk and at its target. Running tweens must end first, or they would
        // go on overwriting the restored place and size.
        Tweens::Kill(o);
        o->SetLocalPosition(cellPositions_[k]);
        o->SetLocalScale(cellScales_[k]);
        if (cell->tickHide) cell->tickHide->SetActive(true);
        o->SetActive(true);
        if (GameObject* parent = o->Parent()) {
            const Vector3 own = parent->LocalScale();
            parent->SetLocalScale({0, 0, own.z});
            Tweens::Scale(parent, own, kCellGrowTime).SetUpdate(true);
        }
    }
    SetShown(adTip, true);
    SetShown(adBtn, true);
    // The close button follows later than the video button, and not at all if the popup closed
    // during the wait.
    co_await WaitRealtime(kOfferDelay);
    if (!closed_) SetShown(closeBtn, true);
}

void GetItemPopup::OnAdClick() {
    if (closed_ || videoPending_) return;
    ClickSound();
    Handle<GetItemPopup> self(this);
    const JArray rewards = _rewards;
    // The result of Show becomes the pending flag: true blocks further clicks, false leaves the
    // button usable.
    videoPending_ = RewardedVideo::Show([self, rewards] {
        // A finished video pays even when the player closed the popup meanwhile.
        RewardList::Credit(rewards);
        CommonTip::Show(LocalizedUtil::t(LString::DailyReward_DoubleBonus));
        // The list has now been paid twice in all, so 50 coins have become 100. What follows is
        // display and needs an open popup.
        if (!self || self->closed_) return;
        self->videoPending_ = false;
        SetShown(self->adBtn, false);
        SetShown(self->adTip, false);
        SetShown(self->closeBtn, false);
        self->FlyAll(true);
    });
}

void GetItemPopup::Close() {
    // Reached from the close button, from the last cell's flight and from an empty list; the flag
    // keeps closeCb to a single run.
    if (closed_) return;
    closed_ = true;
    for (int k = 0; k < gameObject()->ChildCount(); ++k)
        gameObject()->GetChild(k)->SetActive(false);
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
    if (std::function<void()> cb = std::move(_closeCb)) cb();
}

} // namespace cw
