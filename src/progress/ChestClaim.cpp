/*
 * Carries a chest popup from its video to its payout. Callers pass their own component as owner,
 * and the popup to close is looked up on that component. Callbacks that run later hold the owner
 * by handle, so they do nothing once it is gone.
 */
#include "progress/ChestClaim.hpp"

#include "meta/GetItemPopup.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/json/JArray.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

namespace {

void Close(Component* owner) {
    if (Popup* popup = owner ? owner->GetComponent<Popup>() : nullptr) popup->Close();
}

} // namespace

void ChestClaim::WireClose(Component* owner, const Handle<Button>& closeButton) {
    if (!closeButton) return;
    closeButton->onClick.AddListener([self = Handle<Component>(owner)] {
        if (!self) return;
        FeatureHooks::ButtonClick();
        Close(self.Get());
    });
}

void ChestClaim::ForVideo(Component* owner, std::function<void()> claim) {
    FeatureHooks::ButtonClick();
    RewardedVideo::Show([self = Handle<Component>(owner), claim = std::move(claim)] {
        // If the chest went away during the video, neither the tip nor the claim runs.
        if (!self) return;
        CommonTip::Show(LocalizedUtil::t(LString::Watch_Ad_Complete));
        claim();
    });
}

void ChestClaim::Pay(Component* owner, const JArray& rewards) {
    GetItemPopup::Show(rewards, false);
    Close(owner);
}

} // namespace cw
