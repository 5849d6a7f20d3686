/*
 * Shows the calendar that DailyRewards keeps and takes the day's gift on a press. Start copies the
 * status and day number and fills the cells; SignInClick decides by those copies, brings them up
 * to date after a taking and lets the popup close a little later. If the scene has no
 * DailyRewards, the status stays None and the sign-in button does nothing.
 */
#include "meta/DailyRewardsInterface.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/DailyRewards.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(DailyRewardsInterface);

void DailyRewardsInterface::Bind(FieldBinder& b, DailyRewardsInterface& d) {
    b.Ref("signBtn", d.signBtn);
    b.Ref("signButton", d.signButton);
    b.Ref("closeButton", d.closeButton);
    b.Ref("days", d.days);
}

void DailyRewardsInterface::Awake() {
    _popup = GetComponent<Popup>();
    Handle<DailyRewardsInterface> self(this);
    if (signButton)
        signButton->onClick.AddListener([self] {
            if (self) self->SignInClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            if (self->_popup) self->_popup->Close();
        });
}

void DailyRewardsInterface::Start() {
    DailyRewards* logic = DailyRewards::instance();
    if (!logic) {
        Log::Error("[DailyRewardsInterface] no daily rewards in this scene");
        return;
    }
    // This Start may run before that of DailyRewards, so the data is asked for here; a second Load
    // returns at once. The week is checked again because one loaded earlier may have run out
    // since.
    logic->Load();
    logic->CheckMakeList();
    // Read after the check. A new week made after a gap resets the day number but not the time of
    // the last taking, so the status can still be Break, which SignInClick pays just like CanGet.
    signStatus = logic->dailyStatus();
    if (signStatus == DailyStatus::AlreadyGet) Grey();
    dayNum = logic->DayNum();
    for (size_t k = 0; k < days.size(); ++k) {
        RewardItem* cell = days[k].Get();
        if (!cell) continue;
        const JToken entry = logic->Cell(static_cast<int>(k));
        cell->SetData(entry["itemId"].OptInt(0), entry["amount"].OptInt(0));
        // The seventh day has two cells: k = 6 gives 7, and k = 7 gives min(8, 7), also 7.
        if (cell->dayOutline)
            cell->dayOutline->text =
                LocalizedUtil::t("DailyRewards_Day", std::min<int>(static_cast<int>(k) + 1, 7));
        if (static_cast<int>(k) < dayNum || dayNum == DailyRewards::kDays) cell->SetTick(false);
    }
}

void DailyRewardsInterface::Grey() {
    for (const Handle<Image>& image : signBtn)
        if (image) image->greyed = true;
}

void DailyRewardsInterface::SignInClick() {
    DailyRewards* logic = DailyRewards::instance();
    if (!logic || signStatus == DailyStatus::None) return;
    FeatureHooks::ButtonClick();
    JArray rewards;
    if (signStatus == DailyStatus::AlreadyGet) {
        CommonTip::Show(LocalizedUtil::t(LString::DailyReward_Already_Sign));
    } else {
        // Marked taken and paid in one step: an end of the process in between neither repeats nor loses it.
        SafePrefs::Atomically("DailyRewardsInterface", "today's gift", [&] {
            // The count of days taken doubles as the 0-based index of the next one: after three
            // days it is 3, the fourth day.
            rewards = logic->getReward(dayNum);
            if (rewards.Count() > 0) GetItemPopup::Show(rewards, true);
        });
        if (static_cast<size_t>(dayNum) < days.size() && days[dayNum]) days[dayNum]->SetTick(true);
        dayNum += 1;
        // Read again from the store, so after a taking a second press before the popup closes
        // finds AlreadyGet and brings only the tip.
        signStatus = logic->dailyStatus();
        Grey();
        // Taking the seventh day moves dayNum from 6 to 7: cell 6 was ticked above, and the extra
        // cell 7 follows here.
        if (dayNum == DailyRewards::kDays && days.size() > DailyRewards::kDays && days[DailyRewards::kDays])
            days[DailyRewards::kDays]->SetTick(true);
    }
    // Reached from both branches, so a press on an already taken day closes the popup too.
    StartSequence(CloseLater());
}

Sequence DailyRewardsInterface::CloseLater() {
    co_await WaitRealtime(kCloseDelay);
    // Tested after the wait, as the popup may be gone by then.
    if (_popup) _popup->Close();
}

} // namespace cw
