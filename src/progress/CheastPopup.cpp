/*
 * Shows two boosters picked from the opened level and pays them out, with unlimited lives, after a
 * finished video. Start reads the level once into currentLevel, and both the display and Grant
 * compute the kinds from it, so what is paid matches what was shown. The video, the closing and
 * the payout run through ChestClaim.
 */
#include "progress/CheastPopup.hpp"

#include "client/StatEvent.hpp"
#include "meta/DailyTask.hpp"
#include "meta/RewardItem.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/ChestClaim.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/RewardList.hpp"

#include "engine/core/Log.hpp"
#include "engine/json/JArray.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(CheastPopup);

namespace {

int SecondKind(int level) {
    // The kind after BoosterKind's, wrapping at 5, so the two boosters differ: level 37 gives 3
    // and 4, level 45 gives 4 and 0.
    return (level / 10 + 1) % 5;
}

} // namespace

void CheastPopup::Bind(FieldBinder& b, CheastPopup& p) {
    b.Ref("Items", p.Items);
    b.Ref("videoButton", p.videoButton);
    b.Ref("closeButton", p.closeButton);
}

int CheastPopup::BoosterKind(int level) {
    // Integer division drops the units, and each full 50 levels takes off 5: level 73 gives 7 - 5
    // = 2.
    return level / 10 - 5 * (level / 50);
}

void CheastPopup::Awake() {
    if (videoButton)
        videoButton->onClick.AddListener([self = Handle<CheastPopup>(this)] {
            if (self) self->OnVideoClick();
        });
    ChestClaim::WireClose(this, closeButton);
}

void CheastPopup::Start() {
    currentLevel = GameData::Ins() ? GameData::Ins()->GetOpendedLevel() : 1;
    if (!Items.empty() && Items[0]) Items[0]->SetData(BoosterKind(currentLevel), 1);
    if (Items.size() > 1 && Items[1]) Items[1]->SetData(SecondKind(currentLevel), 1);
}

void CheastPopup::OnVideoClick() {
    // The bare this is used only after ForVideo has checked its handle to the popup.
    ChestClaim::ForVideo(this, [this] { Grant(); });
}

void CheastPopup::Grant() {
    if (granted_) return;
    // Set before anything is paid, so a second call cannot pay again.
    granted_ = true;
    if (ActionPointManager* lives = ActionPointManager::Ins())
        lives->SetInfiniteAP(true);
    else
        Log::Error("[CheastPopup] no action-point manager: the unlimited lives are not given");
    if (DailyTask* tasks = DailyTask::Ins()) tasks->AddProgress(TaskType::GetChease, 1);
    FeatureHooks::Track("降落伞宝箱领取");
    ChestClaim::Pay(this, RewardList::Of({{static_cast<RewardType>(BoosterKind(currentLevel)), 1},
                                          {static_cast<RewardType>(SecondKind(currentLevel)), 1}}));
}

} // namespace cw
