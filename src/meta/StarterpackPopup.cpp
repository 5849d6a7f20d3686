/*
 * Gives out the starter pack for money or for watched videos. Whether timesTip is bound decides
 * the variant: with it the button plays a video and the text counts down; without it Start waits
 * for the product list, FindProduct stores the product's id and a tap buys it. Both ways set the
 * stored mark that StarterpackBtn reads and then call Obtained, which hides that button and closes
 * the popup.
 */
#include "meta/StarterpackPopup.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/AudioManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardedVideo.hpp"
#include "meta/ShopProducts.hpp"
#include "meta/StarterpackBtn.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "client/Defines.hpp"
#include "client/IAPModule.hpp"
#include "client/IAPProduct.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(StarterpackPopup);

namespace {
constexpr std::string_view kTag = "StarterpackPopup";
}

void StarterpackPopup::Bind(FieldBinder& b, StarterpackPopup& p) {
    b.Ref("timesTip", p.timesTip);
    b.Ref("price", p.price);
    b.Ref("buyBtn", p.buyBtn);
    b.Ref("closeBtn", p.closeBtn);
}

void StarterpackPopup::Awake() {
    Handle<StarterpackPopup> self(this);
    if (Button* b = buyBtn ? buyBtn->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (!self) return;
            if (self->timesTip)
                self->OnVideoClick();
            else
                self->OnBuyClick();
        });
    if (Button* b = closeBtn ? closeBtn->GetComponent<Button>() : nullptr)
        b->onClick.AddListener([self] {
            if (!self) return;
            if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
            self->Close();
        });
}

void StarterpackPopup::Start() {
    RefreshTimes();
    // The video variant needs neither the product list nor a price.
    if (timesTip) return;
    ShopProducts::WhenListed([self = Handle<StarterpackPopup>(this)] {
        if (self) self->FindProduct();
    });
}

void StarterpackPopup::FindProduct() {
    const IAPProduct* p = ShopProducts::Find(GameData::product_gift_new);
    // With id 0 a later tap passes null to Buy, which shows the unavailable tip instead of buying.
    product = p ? p->ID : 0;
    if (price) price->text = p ? ShopProducts::PriceText(*p) : std::string();
}

void StarterpackPopup::RefreshTimes() {
    if (!timesTip) return;
    const GameData* data = GameData::Ins();
    // The number is the videos still to go: 2 watched gives 5 - 2 = 3, and without game data it is
    // the full 5.
    timesTip->text =
        LocalizedUtil::t(LString::StartPack_Times_Tip, kVideos - (data ? data->StartPackNum() : 0));
}

void StarterpackPopup::OnBuyClick() {
    if (buying_) return;
    auto done = [self = Handle<StarterpackPopup>(this)](bool paid) {
        if (self) self->buying_ = false;
        // From here on a paid purchase is marked even if the popup is gone; self guards only what
        // touches the popup.
        if (!paid) return;
        // Paid for is obtained, also when the product's goods do not say so.
        SafePrefs::SetBool(kTag, Defines::hadAlreadyPayStarterpack, true);
        if (self) self->Obtained();
    };
    IAPModule* iap = ShopProducts::Module();
    // Set before Buy, so a callback inside the call can clear it; a false return means no callback
    // will come, and the flag is cleared below.
    buying_ = true;
    // The product is looked up by id at the tap, because a pointer kept from an earlier list could
    // be stale after a rebuild.
    if (!ShopProducts::Buy(iap && product ? iap->Find(product) : nullptr, done)) buying_ = false;
}

void StarterpackPopup::OnVideoClick() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    RewardedVideo::Show([self = Handle<StarterpackPopup>(this)] {
        // The count lives in the game data, not in the popup, so it advances even when the popup
        // was closed in the meantime.
        GameData* data = GameData::Ins();
        if (!data) return;
        CommonTip::Show(LocalizedUtil::t(LString::Watch_Ad_Complete));
        const int watched = data->StartPackNum() + 1;
        // Counts 1 to 4 are stored, shown and done with; with 4 stored, 4 + 1 = 5 falls through to
        // the reward.
        if (watched < kVideos) {
            data->SetStartPackNum(watched);
            if (self) self->RefreshTimes();
            return;
        }
        if (self && self->button) self->button->Hide();
        const JArray rewards = data->GetProduct(GameData::product_gift_new);
        if (rewards.Count() == 0) {
            data->SetStartPackNum(watched);
            CommonTip::Show(LocalizedUtil::t("订单参数错误！"));
            return;
        }
        // The fifth video, the pack and its mark land together: a kill can neither lose nor repeat it.
        SafePrefs::Atomically(kTag, "the starter pack", [&] {
            data->SetStartPackNum(watched);
            GetItemPopup::Show(rewards, false);
            SafePrefs::SetBool(kTag, Defines::hadAlreadyPayStarterpack, true);
        });
        // Follows the atomic block, so the pack and its mark are written before the popup closes.
        if (self) self->Obtained();
    });
}

void StarterpackPopup::Obtained() {
    // The handle is set only by StarterpackBtn::OnClick, so a popup opened another way has no
    // button to hide.
    if (button) button->Hide();
    Close();
}

void StarterpackPopup::Close() {
    if (Popup* popup = gameObject()->GetComponent<Popup>()) popup->Close();
}

} // namespace cw
