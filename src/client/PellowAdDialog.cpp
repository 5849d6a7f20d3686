/*
 * Runs the house-ad dialog from opening to reward. Show puts it on the dialogs' stack if an ad is
 * current; OnUIShowArgs then resets the state and asks the ad for its picture, and OnPicture
 * either fills in the content or closes with a failure. A reward click goes to the ad source, and
 * a grant closes the dialog. The ad itself belongs to that source and may be replaced, so the code
 * looks it up again at each step. Callbacks that may arrive late hold a handle to the dialog and
 * test it first.
 */
#include "client/PellowAdDialog.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "ui/BackKey.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/UIMod.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RawImage.hpp"

namespace cw {

CW_REGISTER_COMPONENT(PellowAdDialog);

namespace {

// The current client's ad source, or nullptr when the client, its ads module or the source itself
// is absent.
cw::PellowAds* Source() {
    Client* c = Client::Ins();
    return c && c->Ads ? c->Ads->PellowAds.get() : nullptr;
}

} // namespace

void PellowAdDialog::Bind(FieldBinder& b, PellowAdDialog& d) {
    b.Ref("content", d.content);
    b.Ref("picture", d.picture);
    b.Ref("qrImage", d.qrImage);
    b.Ref("installText", d.installText);
    b.Ref("viewText", d.viewText);
    b.Ref("rewardBtn", d.rewardBtn);
    b.Ref("backBtn", d.backBtn);
}

// The pointer leads into the source's optional, so use it at once and do not keep it across a
// request that can replace the ad.
const PellowAdInfo* PellowAdDialog::Ad() {
    cw::PellowAds* ads = Source();
    return ads && ads->current ? &*ads->current : nullptr;
}

PellowAdDialog* PellowAdDialog::Current() {
    return current_;
}

bool PellowAdDialog::Show(std::function<void(bool)> onReward) {
    if (!Ad()) {
        Log::Warning("[PellowAds] no house ad to show");
        return false;
    }
    UIMod* stack = UIMod::Dialogs();
    if (!stack) {
        Log::Error("[PellowAds] no dialog stack for the house ad");
        return false;
    }
    // An empty group from the stack means nothing was opened, and is reported as false.
    return !stack->Overlay({BG_NAME, ITEM_NAME}, {std::move(onReward)})->empty();
}

void PellowAdDialog::Awake() {
    Handle<PellowAdDialog> self(this);
    if (rewardBtn)
        rewardBtn->onClick.AddListener([self] {
            if (self) self->OnRewardClick();
        });
    if (backBtn)
        if (Button* b = backBtn->GetComponent<Button>())
            b->onClick.AddListener([self] {
                if (self) self->Close();
            });
    // The back key belongs to the dialog while it is open, and closes it once its button shows.
    gameObject()->AddComponent<BackKey>()->onBack = [self] {
        if (self && self->backBtn && self->backBtn->ActiveSelf()) self->Close();
    };
}

void PellowAdDialog::OnDestroy() {
    // Another dialog may have become the current one meanwhile, and its entry must stay.
    if (current_ == this) current_ = nullptr;
}

void PellowAdDialog::OnUIShowArgs(const std::function<void(bool)>& onReward) {
    current_ = this;
    onReward_ = onReward;
    shown_ = true;
    claiming_ = false;
    // Content and back button start hidden; OnPicture shows the first, ShowBackLater the second.
    if (content) content->SetActive(false);
    if (backBtn) backBtn->SetActive(false);
    cw::PellowAds* ads = Source();
    if (!ads || !ads->current) return OnPicture(false);
    Handle<PellowAdDialog> self(this);
    ads->current->LoadADTextureAysnc([self](bool loaded) {
        // The handle alone is not enough: a dialog that was closed but still exists must not react
        // to a late picture.
        if (self && self->shown_) self->OnPicture(loaded);
    });
}

void PellowAdDialog::OnPicture(bool loaded) {
    const PellowAdInfo* ad = Ad();
    if (!loaded || !ad) {
        CommonTip::Show(LocalizedUtil::T("PellowAd_LoadFail"));
        // Taken out before Close, because OnUIClose empties onReward_. The caller thus hears false
        // only after the dialog has been told to leave.
        const std::function<void(bool)> cb = std::move(onReward_);
        Close();
        if (cb) cb(false);
        return;
    }
    if (RawImage* p = picture.Get()) p->texture = ad->ADTexture;
    if (RawImage* q = qrImage.Get()) q->texture = ad->QRCodeTexture;
    const bool install = ad->ADType == PellowAdType::Install;
    if (installText) installText->SetActive(install);
    if (viewText) viewText->SetActive(!install);
    if (content) content->SetActive(true);
    // The handle is kept so that OnUIClose can stop the wait; otherwise the back button could
    // appear after closing.
    backLater_ = StartSequence(ShowBackLater());
}

Sequence PellowAdDialog::ShowBackLater() {
    // Counts real time, so the 3 seconds do not depend on the game's time scale.
    co_await WaitRealtime(kBackDelay);
    if (backBtn) backBtn->SetActive(true);
}

void PellowAdDialog::OnRewardClick() {
    const PellowAdInfo* ad = Ad();
    cw::PellowAds* ads = Source();
    if (claiming_ || !ad || !ads) return;
    if (ad->IsRewarded) {
        CommonTip::Show(LocalizedUtil::T("PellowAd_Rewarded"));
        return;
    }
    // Blocks further clicks until the reply, so one claim is under way at a time.
    claiming_ = true;
    Handle<PellowAdDialog> self(this);
    // The callback is copied, not moved: after a refusal the dialog stays open with onReward_
    // intact, and a further claim reports again. The caller can therefore hear false more than
    // once before a true.
    ads->GetReward([self, cb = onReward_](bool granted) {
        if (self) {
            self->claiming_ = false;
            if (granted) {
                self->onReward_ = nullptr;
                self->Close();
            } else if (const PellowAdInfo* now = Ad(); now && now->IsRewarded) {
                // The service answered but had granted this ad's reward before.
                CommonTip::Show(LocalizedUtil::T("PellowAd_Rewarded"));
            }
        }
        // A granted reward reaches the caller even when the dialog went meanwhile.
        if (cb) cb(granted);
    });
}

void PellowAdDialog::Close() {
    // Once OnUIClose has run, a second call must not take another dialog off the stack.
    if (!shown_) return;
    if (UIMod* stack = UIMod::Dialogs()) stack->Back(true);
}

void PellowAdDialog::OnUIClose() {
    shown_ = false;
    onReward_ = nullptr;
    StopSequence(backLater_);
    if (current_ == this) current_ = nullptr;
    const Client* c = Client::Ins();
    // In TV mode closing already requests the next ad, without waiting for the outcome.
    if (c && c->Config && c->Config->TVMode)
        if (cw::PellowAds* ads = Source()) ads->GetAd(nullptr);
}

} // namespace cw
