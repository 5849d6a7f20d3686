/*
 * Offers the level chest's reward through two buttons that open up with the stars of the chest's
 * ten levels. Refresh reads the chest's level from the store, fills the reward items and sets both
 * buttons, at Start and again after a level change. A click checks the stars once more and ends in
 * Claim, directly or through the video, which pays, has MapScene switch the chest and closes the
 * popup. The star counts come from GameData's StarList, so that must be loaded first.
 */
#include "progress/LevelCheastPopup.hpp"

#include "client/StatEvent.hpp"
#include "foundations/SafePrefs.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/CheastPopup.hpp"
#include "progress/ChestClaim.hpp"
#include "progress/Configure.hpp"
#include "progress/EventManager.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/MapScene.hpp"
#include "progress/RewardList.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <string>

namespace cw {

CW_REGISTER_COMPONENT(LevelCheastPopup);

namespace {

constexpr std::string_view kTag = "LevelCheastPopup";

void SetButton(const Handle<Button>& button, const Handle<Text>& label, bool enabled,
               const std::string& text) {
    if (button) button->interactable = enabled;
    if (label) label->text = text;
}

} // namespace

void LevelCheastPopup::Bind(FieldBinder& b, LevelCheastPopup& p) {
    b.Ref("Normal", p.Normal);
    b.Ref("WatchAD", p.WatchAD);
    b.Ref("NormalText", p.NormalText);
    b.Ref("ADText", p.ADText);
    b.Ref("closeButton", p.closeButton);
    b.Ref("items", p.items);
}

// The chest at level 10 reads group 0, levels 1 to 10; the chest at level 20 reads group 1, levels
// 11 to 20.
int LevelCheastPopup::GroupStars(int chestLevel) {
    const GameData* data = GameData::Ins();
    const int group = chestLevel / 10 - 1;
    // The first chest stands at level 10; a chest moved past the last shipped level has no group.
    if (!data || chestLevel < 10 || group >= static_cast<int>(data->StarList.size())) return 0;
    return data->StarList[static_cast<size_t>(group)].StarNum;
}

void LevelCheastPopup::Awake() {
    Handle<LevelCheastPopup> self(this);
    if (Normal)
        Normal->onClick.AddListener([self] {
            if (self) self->OnNormalClick();
        });
    if (WatchAD)
        WatchAD->onClick.AddListener([self] {
            if (self) self->OnVideoClick();
        });
    ChestClaim::WireClose(this, closeButton);
}

void LevelCheastPopup::Start() {
    // The listener is kept in a member because OnDestroy must remove the same one that was
    // registered.
    levelListener_ =
        ClientEventListener([self = Handle<LevelCheastPopup>(this)](const ClientEvent&, const EventArgs&) {
            if (self) self->Refresh();
            if (MapScene* map = MapScene::Ins()) map->ChangeLevelCheastSwitch();
        });
    EventManager::EventLevelChange.Register(levelListener_);
    Refresh();
}

void LevelCheastPopup::OnDestroy() {
    EventManager::EventLevelChange.Remove(levelListener_);
}

void LevelCheastPopup::Refresh() {
    // currentLevel is the stored chest level, and 0 when none was stored; GroupStars gives 0 for
    // that, so both buttons stay off.
    currentLevel = SafePrefs::GetInt(kTag, Configure::CURRENT_LEVELCHEAST_LEVEL, 0);
    if (!items.empty() && items[0]) items[0]->SetData(CheastPopup::BoosterKind(currentLevel), 1);
    if (items.size() > 1 && items[1]) items[1]->SetData(static_cast<int>(RewardType::PlayCoin), kCoins);
    const int s = GroupStars(currentLevel);
    // A button that is not available yet shows the progress instead: with 12 stars the two read
    // 12/15 and 12/30. With 20 stars the video button is open and the other reads 20/30.
    SetButton(WatchAD, ADText, s >= kVideoStars,
              s >= kVideoStars ? LocalizedUtil::t("Go") : std::to_string(s) + "/15");
    SetButton(Normal, NormalText, s >= kFreeStars,
              s >= kFreeStars ? LocalizedUtil::t("Get") : std::to_string(s) + "/30");
}

void LevelCheastPopup::OnNormalClick() {
    // Checked again at the click, so the rule does not rest on the button's interactable state
    // alone.
    if (GroupStars(currentLevel) < kFreeStars) return;
    FeatureHooks::ButtonClick();
    Claim("正常获得");
}

void LevelCheastPopup::OnVideoClick() {
    if (GroupStars(currentLevel) < kVideoStars) return;
    ChestClaim::ForVideo(this, [this] { Claim("看广告获得"); });
}

void LevelCheastPopup::Claim(const char* how) {
    // Both buttons lead here, and a video can end after the other button was used. The flag lets a
    // single claim through per popup.
    if (claimed_) return;
    claimed_ = true;
    // The booster is picked from currentLevel just as in Refresh, so the player gets the one on
    // display.
    const JArray rewards =
        RewardList::Of({{RewardType::PlayCoin, kCoins},
                        {static_cast<RewardType>(CheastPopup::BoosterKind(currentLevel)), 1}});
    // The chest moves on with what it pays, in one step.
    SafePrefs::Atomically(kTag, "the level chest", [&] {
        // A missing manager costs the player the lives but does not hold back the coins and the
        // booster.
        if (ActionPointManager* lives = ActionPointManager::Ins())
            lives->AddAP(false, kLives, false);
        else
            Log::Error("[LevelCheastPopup] no action-point manager: {} lives not given", kLives);
        if (MapScene* map = MapScene::Ins()) map->ChangeLevelCheastSwitch();
        GetItemPopup::Show(rewards, false);
    });
    JObject param;
    // The way of claiming is the parameter's key, so the two ways are counted separately.
    param[how] = 1;
    StatEvent::阶段宝箱按钮.Trigger(param);
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

void LevelCheastPopup::ChangeCheastLevel() {
    SafePrefs::SetBool(kTag, Configure::IS_LEVELCHEAST_ON, false);
}

} // namespace cw
