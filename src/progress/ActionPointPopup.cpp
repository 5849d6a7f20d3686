/*
 * Offers lives for coins or for a watched video. A click goes to OnClickGetAP, which either buys
 * at once or plays the video; a finished video returns through OnVideoWatched, so both ways end in
 * Buy. The number of videos left is kept in the store together with the time of the last one.
 * While the popup is open its texts follow the events of the action point manager, and OnDestroy
 * has to take the two listeners off again.
 */
#include "progress/ActionPointPopup.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "client/StatEvent.hpp"
#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/BackgroundMusic.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/EventManager.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(ActionPointPopup);

namespace {

constexpr std::string_view kTag = "ActionPointPopup";

} // namespace

void ActionPointPopup::Bind(FieldBinder& b, ActionPointPopup& p) {
    // A list in the data replaces the offers already held, and without the key these stay. A value
    // that is not a list is logged and leaves no offers at all, because the clearing comes first.
    if (const nlohmann::ordered_json* offers = b.Has("ApType") ? &b.Raw()["ApType"] : nullptr) {
        p.ApType.clear();
        if (offers->is_array()) {
            for (const auto& entry : *offers) {
                FieldBinder offer(entry, "ActionPointPopup ApType", nullptr, nullptr);
                ActionPointProps props;
                offer.Field("Type", props.Type);
                offer.Field("cost", props.cost);
                offer.Field("add", props.add);
                p.ApType.push_back(props);
            }
        } else {
            Log::Error("[ActionPointPopup] \"ApType\" must be a list of offers");
        }
    }
    b.Ref("timestext", p.timestext);
    b.Ref("aPText", p.aPText);
    b.Ref("growthTimeText", p.growthTimeText);
    b.Ref("slider", p.slider);
    b.Ref("WatchADButton", p.WatchADButton);
    b.Ref("offerButtons", p.offerButtons);
    b.Ref("offerAddTexts", p.offerAddTexts);
    b.Ref("offerCostTexts", p.offerCostTexts);
    b.Ref("closeButton", p.closeButton);
    b.Field("MaxwatchADTimes", p.MaxwatchADTimes);
}

void ActionPointPopup::Awake() {
    Handle<ActionPointPopup> self(this);
    // The button's index is the offer's index, so both lists must be in the same order.
    for (size_t i = 0; i < offerButtons.size(); ++i)
        if (Button* button = offerButtons[i].Get())
            button->onClick.AddListener([self, i] {
                if (self) self->OnClickGetAP(static_cast<int>(i));
            });
    if (Button* close = closeButton.Get())
        close->onClick.AddListener([self] {
            if (Popup* popup = self ? self->GetComponent<Popup>() : nullptr) popup->Close();
        });
}

void ActionPointPopup::Start() {
    // A new allowance on the first opening after the midnight that follows a watched video.
    if (SafePrefs::GetLong(kTag, kLastWatchAD, 0) < TimeUtil::Todaystamp()) {
        remainADTimes = MaxwatchADTimes;
        SafePrefs::SetInt(kTag, kWatchADTimes, MaxwatchADTimes);
    }
    // Read back from the store, which holds either the fresh allowance or what earlier videos left
    // of it.
    remainADTimes = SafePrefs::GetInt(kTag, kWatchADTimes, 0);
    SetVideoButtonUsable(remainADTimes > 0);
    if (timestext) timestext->text = std::to_string(remainADTimes);

    // An offer that adds 0 stands for a period of unlimited lives, so its label shows the length:
    // 1800 seconds read 30:00. The same rule decides in Buy.
    const int64_t period = ActionPointManager::Ins() ? ActionPointManager::Ins()->infiniteTime : 1800;
    for (size_t i = 0; i < ApType.size(); ++i) {
        if (i < offerAddTexts.size() && offerAddTexts[i])
            offerAddTexts[i]->text = ApType[i].add != 0 ? "+" + std::to_string(ApType[i].add)
                                                        : TimeUtil::FormatTime(period, "mm:ss");
        if (i < offerCostTexts.size() && offerCostTexts[i])
            offerCostTexts[i]->text = std::to_string(ApType[i].cost);
    }
    RefreshAP();
    RefreshGrowthTime();

    Handle<ActionPointPopup> self(this);
    growthListener_ = ClientEventListener([self](const ClientEvent&, const EventArgs&) {
        if (self) self->RefreshGrowthTime();
    });
    // A change of the count can reach or leave the cap, which switches the growth text too, so
    // both are refreshed.
    apListener_ = ClientEventListener([self](const ClientEvent&, const EventArgs&) {
        if (!self) return;
        self->RefreshAP();
        self->RefreshGrowthTime();
    });
    // The listeners are members because OnDestroy must remove the same ones.
    EventManager::EventGrowthTimeChange.Register(growthListener_);
    EventManager::EventAPChange.Register(apListener_);
}

void ActionPointPopup::OnDestroy() {
    EventManager::EventGrowthTimeChange.Remove(growthListener_);
    EventManager::EventAPChange.Remove(apListener_);
}

void ActionPointPopup::RefreshAP() {
    ActionPointManager* m = ActionPointManager::Ins();
    if (!m) return;
    if (aPText) aPText->text = std::to_string(m->CurrentAP()) + "/" + std::to_string(m->_MaxAP);
    // The test keeps a cap of 0 out of the division.
    if (slider && m->_MaxAP > 0)
        slider->SetValueWithoutNotify(static_cast<float>(m->CurrentAP()) / static_cast<float>(m->_MaxAP));
}

void ActionPointPopup::RefreshGrowthTime() {
    ActionPointManager* m = ActionPointManager::Ins();
    if (!m || !growthTimeText) return;
    // Full lives have no next one to wait for.
    if (m->CurrentAP() >= m->_MaxAP) {
        growthTimeText->text = LocalizedUtil::t("Growth_Full");
        return;
    }
    // The countdown of the timer that gives the point, so it reaches 0:00 when the point arrives.
    growthTimeText->text =
        LocalizedUtil::t("Growth_Time", TimeUtil::FormatTime(m->SecondsToNextPoint(), "mm:ss"));
}

// Reports the click before its outcome is known, so a refused purchase counts too; the third
// button sends "offer_2". Apart from the video offer, indexes up to 4 can buy, and higher ones do
// no more than report.
void ActionPointPopup::OnClickGetAP(int type) {
    if (type < 0 || type >= static_cast<int>(ApType.size())) return;
    // Named by offer so the reports tell the offers apart.
    JObject param;
    param["offer_" + std::to_string(type)] = 1;
    StatEvent::每种体力药水.Trigger(param);
    if (type == kVideoOffer)
        WatchVideo(ApType[type]);
    else if (type <= 4)
        Buy(ApType[type].cost, ApType[type].add);
}

// Checks the managers and the coins before changing anything, so a refusal costs nothing. The gain
// is not held to the regeneration cap: 29 lives plus 5 become 34 with a cap of 30.
void ActionPointPopup::Buy(int cost, int add) {
    GameData* data = GameData::Ins();
    ActionPointManager* m = ActionPointManager::Ins();
    if (!data || !m) {
        Log::Error("[ActionPointPopup] no player data or action-point manager: nothing bought");
        return;
    }
    if (data->PlayerCoin() < cost) {
        CommonTip::Show(LocalizedUtil::t("Gold_Not_Enough"));
        return;
    }
    if (cost != 0) data->ChangeItem(RewardType::PlayCoin, -cost);
    if (add != 0)
        m->AddAP(false, add, false);
    else
        m->SetInfiniteAP(true);
    // SetInfiniteAP triggers no change event, so the texts are refreshed by hand.
    RefreshAP();
    RefreshGrowthTime();
}

void ActionPointPopup::WatchVideo(const ActionPointProps& offer) {
    AdsModule* ads = Client::Ins() ? Client::Ins()->Ads : nullptr;
    if (!ads || !ads->IsVideoReady("")) {
        CommonTip::Show(LocalizedUtil::t("WatchAd_NoVideo"));
        return;
    }
    // The result callback copies the offer, because it can run after this call has returned and
    // `offer` is a reference.
    Handle<ActionPointPopup> self(this);
    ads->ShowVideo(
        "",
        [](const std::optional<JObject>&) {
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADStart();
        },
        [self, offer](const std::optional<JObject>& result) {
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADFinish();
            const bool watched = result && (*result)["Status"].OptBool(false);
            if (!watched) {
                CommonTip::Show(LocalizedUtil::t("Watch_Ad_Not_Complete"));
                return;
            }
            if (self) self->OnVideoWatched(offer);
        });
}

void ActionPointPopup::OnVideoWatched(const ActionPointProps& offer) {
    // Tested again when the video ends, so a result past the allowance pays nothing.
    if (remainADTimes <= 0) return;
    Buy(offer.cost, offer.add);
    remainADTimes -= 1;
    if (timestext) timestext->text = std::to_string(remainADTimes);
    // This timestamp is what stops Start from refilling the allowance until the next midnight.
    SafePrefs::SetLong(kTag, kLastWatchAD, TimeUtil::Timestamp());
    SafePrefs::SetInt(kTag, kWatchADTimes, remainADTimes);
    if (remainADTimes <= 0) SetVideoButtonUsable(false);
}

void ActionPointPopup::SetVideoButtonUsable(bool usable) {
    // A disabled button greys its own image and everything under it.
    if (Button* button = WatchADButton.Get()) button->interactable = usable;
}

} // namespace cw
