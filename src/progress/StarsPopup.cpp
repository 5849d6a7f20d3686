/*
 * Runs the star rewards popup, where unspent stars are traded for coins. Awake wires the buttons,
 * then Start draws the progress and builds the list of level groups. OnReceiveClick spends one
 * reward's worth of stars, shows the coins and calls Progress again, while the list is built only
 * once. The native ad is hidden when the popup closes and while the reward is on show.
 */
#include "progress/StarsPopup.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/ShowFloatNativeAds.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/LevelStar.hpp"
#include "progress/RewardList.hpp"
#include "progress/StarsItem.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <string>

namespace cw {

CW_REGISTER_COMPONENT(StarsPopup);

void StarsPopup::Bind(FieldBinder& b, StarsPopup& p) {
    b.Ref("starProgress", p.starProgress);
    b.Ref("needText", p.needText);
    b.Ref("progressText", p.progressText);
    b.Ref("receiveBtn", p.receiveBtn);
    b.Ref("needBtn", p.needBtn);
    b.Ref("closeButton", p.closeButton);
    b.Ref("levelList", p.levelList);
    b.Field("itemTemplate", p.itemTemplate);
    b.Field("rowHeight", p.rowHeight);
    b.Ref("needStar", p.needStar);
    b.Ref("ads", p.ads);
}

void StarsPopup::Awake() {
    // The override replaces the singleton's Awake, so the base version has to be called
    // explicitly.
    Singleton<StarsPopup>::Awake();
    Handle<StarsPopup> self(this);
    if (receiveBtn)
        receiveBtn->onClick.AddListener([self] {
            if (self) self->OnReceiveClick();
        });
    if (needBtn)
        needBtn->onClick.AddListener([self] {
            if (self) self->OnNeedClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            if (self->ads) self->ads->Hide();
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
}

void StarsPopup::Start() {
    Progress();
    FillList();
}

void StarsPopup::Progress() {
    // Counts only the stars not yet spent on a reward; without player data it is 0 and the popup
    // shows the "need" state.
    const int n = GameData::Ins() ? GameData::Ins()->NoReceiveStar() : 0;
    if (progressText) progressText->text = std::to_string(n);
    const bool enough = n >= kStarsPerReward;
    if (receiveBtn) receiveBtn->gameObject()->SetActive(enough);
    if (needBtn) needBtn->gameObject()->SetActive(!enough);
    // With 9 unspent stars the text asks for 6 more.
    if (needText)
        needText->text = enough ? LocalizedUtil::t(LString::StarsPopup_CanGetReward)
                                : LocalizedUtil::t(LString::StarsPopup_NeedStar, kStarsPerReward - n);
    if (Slider* slider = starProgress.Get()) {
        // The bar runs from 0 to 1: 6 stars of 15 give 0.4, anything from 15 up gives a full bar,
        // and a negative count is held at 0.
        const float to = enough ? 1.0f : static_cast<float>(std::max(n, 0)) / kStarsPerReward;
        // The tween outlives this call, so its getter and setter hold a handle and check it in
        // case the slider is destroyed midway. It starts from the value the bar shows at the time,
        // so a later refresh moves on from there.
        Handle<Slider> s(slider);
        Tweens::To([s] { return s ? s->Value() : 0.0f; },
                   [s](float v) {
                       if (s) s->SetValueWithoutNotify(v);
                   },
                   to, kSliderTime)
            .SetTarget(slider->gameObject())
            .SetUpdate(true);
    }
}

void StarsPopup::FillList() {
    const GameData* data = GameData::Ins();
    // An empty template name leaves the list empty.
    if (!data || !levelList || itemTemplate.empty()) return;
    int row = 0;
    for (const LevelStar& group : data->StarList) {
        GameObject* item = Templates::Instantiate(itemTemplate, levelList.Get());
        if (!item) return;
        // Rows follow StarList's order; the position uses the row's centre, so at a rowHeight of
        // 180 the first is at -90 and the second at -270.
        if (StarsItem* cell = item->GetComponent<StarsItem>()) cell->Set(group);
        if (RectTransform* r = item->GetComponent<RectTransform>())
            r->SetAnchoredPosition({0, -rowHeight * (static_cast<float>(row) + 0.5f)});
        ++row;
    }
    // The content's height is set to the rows' total, which is 900 for five rows of 180.
    if (RectTransform* r = levelList->GetComponent<RectTransform>())
        r->sizeDelta.y = rowHeight * static_cast<float>(row);
}

void StarsPopup::OnReceiveClick() {
    GameData* data = GameData::Ins();
    // The count is checked again here rather than relying on the button's visibility, which dates
    // from the last Progress call.
    if (!data || data->NoReceiveStar() < kStarsPerReward) return;
    FeatureHooks::ButtonClick();
    if (ads) ads->Hide();
    // Built as a JSON reward list because that is the form GetItemPopup::Show is given.
    const JArray rewards = RewardList::Of({{RewardType::PlayCoin, kCoins}});
    // The stars are spent before the coins show, so no path gives them twice.
    SafePrefs::Atomically("StarsPopup", "a star reward", [&] {
        // ReceiveStar is a running total of spent stars, so a claim raises it by 15, for example
        // from 30 to 45, and leaves the earned stars untouched.
        data->SetReceiveStar(data->ReceiveStar() + kStarsPerReward);
        // The callback copies the ad handle instead of capturing this, so it does not depend on
        // the popup still existing.
        GetItemPopup::Show(rewards, true, [ads = ads] {
            if (ads) ads->Show();
        });
    });
    // One claim may leave enough for another: 35 unspent stars become 20, and the receive button
    // stays.
    Progress();
}

void StarsPopup::OnNeedClick() {
    FeatureHooks::ButtonClick();
    // A popup that is already open is not opened a second time.
    if (needStar && !needStar->insPopup) needStar->OpenPopup(true, false);
}

} // namespace cw
