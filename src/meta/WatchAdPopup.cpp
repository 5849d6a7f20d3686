/*
 * Offers a rewarded video and, in the callback given to RewardedVideo::Show, closes itself and
 * shows the coins in a GetItemPopup. The close button leaves without a reward.
 */
#include "meta/WatchAdPopup.hpp"

#include "meta/GetItemPopup.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/RewardList.hpp"
#include "progress/RewardType.hpp"
#include "ui/Popup.hpp"

#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(WatchAdPopup);

namespace {

// Accepts null, so callers can pass a Handle's Get() directly.
void ClosePopup(Component* c) {
    if (Popup* popup = c ? c->GetComponent<Popup>() : nullptr) popup->Close();
}

} // namespace

void WatchAdPopup::Bind(FieldBinder& b, WatchAdPopup& p) {
    b.Ref("goBtn", p.goBtn);
    b.Ref("closeButton", p.closeButton);
}

void WatchAdPopup::Awake() {
    Handle<WatchAdPopup> self(this);
    if (goBtn)
        goBtn->onClick.AddListener([self] {
            if (self) self->OnGoClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            FeatureHooks::ButtonClick();
            ClosePopup(self.Get());
        });
}

void WatchAdPopup::OnGoClick() {
    FeatureHooks::ButtonClick();
    RewardedVideo::Show([self = Handle<WatchAdPopup>(this)] {
        // Only the hiding and closing need this popup. The reward below stands outside the check
        // and is still shown when the popup was destroyed while the video ran.
        if (self) {
            if (self->goBtn) self->goBtn->gameObject()->SetActive(false);
            ClosePopup(self.Get());
        }
        const JArray rewards = RewardList::Of({{RewardType::PlayCoin, kCoins}});
        GetItemPopup::Show(rewards, false);
    });
}

} // namespace cw
