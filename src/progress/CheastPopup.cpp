#include "progress/CheastPopup.hpp"

#include "client/StatEvent.hpp"
#include "meta/DailyTask.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(CheastPopup);

namespace {

JObject Entry(int itemId, int amount) {
    JObject entry;
    entry["itemId"] = itemId;
    entry["amount"] = amount;
    return entry;
}

int SecondKind(int level) {
    return (level / 10 + 1) % 5;
}

} // namespace

void CheastPopup::Bind(FieldBinder& b, CheastPopup& p) {
    b.Ref("Items", p.Items);
    b.Ref("videoButton", p.videoButton);
    b.Ref("closeButton", p.closeButton);
}

int CheastPopup::BoosterKind(int level) {
    return level / 10 - 5 * (level / 50);
}

void CheastPopup::Awake() {
    Handle<CheastPopup> self(this);
    if (videoButton)
        videoButton->onClick.AddListener([self] {
            if (self) self->OnVideoClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            if (!self) return;
            FeatureHooks::ButtonClick();
            if (Popup* popup = self->GetComponent<Popup>()) popup->Close();
        });
}

void CheastPopup::Start() {
    currentLevel = GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 1;
    if (!Items.empty() && Items[0]) Items[0]->SetData(BoosterKind(currentLevel), 1);
    if (Items.size() > 1 && Items[1]) Items[1]->SetData(SecondKind(currentLevel), 1);
}

void CheastPopup::OnVideoClick() {
    FeatureHooks::ButtonClick();
    RewardedVideo::Show([self = Handle<CheastPopup>(this)] {
        if (self) self->Grant();
    });
}

void CheastPopup::Grant() {
    if (granted_) return;
    granted_ = true;
    CommonTip::Show(LocalizedUtil::t(LString::Watch_Ad_Complete));
    if (ActionPointManager* lives = ActionPointManager::Ins())
        lives->SetInfiniteAP(true);
    else
        Log::Error("[CheastPopup] no action-point manager: the unlimited lives are not given");
    JArray rewards;
    rewards.Add(Entry(BoosterKind(currentLevel), 1));
    rewards.Add(Entry(SecondKind(currentLevel), 1));
    GetItemPopup::Show(rewards, false);
    if (DailyTask* tasks = DailyTask::Ins()) tasks->AddProgress(TaskType::GetChease, 1);
    FeatureHooks::Track("降落伞宝箱领取");
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

} // namespace cw
