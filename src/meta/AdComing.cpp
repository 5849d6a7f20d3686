/*
 * Plays a video from a popup and closes the popup afterwards. The OK button asks the ads module
 * for the video; the end callback and a time-out then race to restore the music and close the
 * popup, and a shared flag lets just the first of them act.
 */
#include "meta/AdComing.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/RewardedVideo.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"

#include <memory>

namespace cw {

CW_REGISTER_COMPONENT(AdComing);

namespace {

// Accepts null, because a callback may come after the popup is gone and its handle then gives no
// component.
void ClosePopup(Component* c) {
    if (Popup* popup = c ? c->GetComponent<Popup>() : nullptr) popup->Close();
}

} // namespace

void AdComing::Bind(FieldBinder& b, AdComing& a) {
    b.Field("BeforePlay", a.BeforePlay);
    b.Ref("okButton", a.okButton);
    b.Ref("closeButton", a.closeButton);
}

void AdComing::Awake() {
    Handle<AdComing> self(this);
    if (okButton)
        okButton->onClick.AddListener([self] {
            if (self) self->OnOkClick();
        });
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            FeatureHooks::ButtonClick();
            ClosePopup(self.Get());
        });
}

void AdComing::OnOkClick() {
    FeatureHooks::ButtonClick();
    // No client, no ads module and no ready video all end alike: a tip, then the popup closes.
    AdsModule* ads = Client::Ins() ? Client::Ins()->Ads : nullptr;
    if (!ads || !ads->IsVideoReady("")) {
        CommonTip::Show(LocalizedUtil::t(LString::WatchAd_NoVideo));
        ClosePopup(this);
        return;
    }
    // The popup closes when the video ends, whatever its end; the music comes back then, or after the
    // time-out when the host never answers.
    auto answered = std::make_shared<bool>(false);
    Handle<AdComing> self(this);
    ads->ShowVideo(
        "",
        [](const std::optional<JObject>&) {
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADStart();
        },
        [self, answered](const std::optional<JObject>&) {
            if (*answered) return;
            *answered = true;
            if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADFinish();
            ClosePopup(self.Get());
        });
    // The wait counts from the request, not from the start of the video. If it runs out first, a
    // later end callback finds the flag set and does nothing, so ADFinish is not called twice.
    Tweens::DelayedCall(RewardedVideo::kTimeout, [self, answered] {
        if (*answered) return;
        *answered = true;
        if (BackgroundMusic* music = BackgroundMusic::Ins()) music->ADFinish();
        ClosePopup(self.Get());
    }).SetUpdate(true);
}

} // namespace cw
