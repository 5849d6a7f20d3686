/*
 * Fills the club popup's texts with a price and runs the purchase behind its join button. Awake
 * wires the buttons and shows the texts at once, then again when the product list arrives.
 * OnTrialClick starts the purchase, whose callback sets the VIP flag through VIPManager and closes
 * the popup. The callbacks hold a Handle to the popup, because it can be gone by the time they
 * run.
 */
#include "meta/VIPPopup.hpp"

#include "meta/AudioManager.hpp"
#include "meta/ShopProducts.hpp"
#include "meta/VIPManager.hpp"
#include "progress/GameData.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "client/Client.hpp"
#include "client/IAPProduct.hpp"
#include "client/KelvoLogin.hpp"
#include "client/NativeModule.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(VIPPopup);

namespace {

void OpenPage(const std::string& address) {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    if (Client* client = Client::Ins(); client && client->Native) client->Native->OpenWebView(address);
}

} // namespace

void VIPPopup::Bind(FieldBinder& b, VIPPopup& p) {
    b.Ref("btnText", p.btnText);
    b.Ref("longText", p.longText);
    b.Ref("trialBtn", p.trialBtn);
    b.Ref("privacyBtn", p.privacyBtn);
    b.Ref("termsBtn", p.termsBtn);
    b.Ref("closeBtn", p.closeBtn);
}

void VIPPopup::Awake() {
    Handle<VIPPopup> self(this);
    // An unwired reference or an object without a Button is skipped, and the rest are still wired.
    auto wire = [](const Handle<GameObject>& object, std::function<void()> action) {
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            button->onClick.AddListener(std::move(action));
    };
    wire(trialBtn, [self] {
        if (self) self->OnTrialClick();
    });
    wire(privacyBtn, [] { OpenPage(KelvoLogin::Privacy()); });
    wire(termsBtn, [] { OpenPage(KelvoLogin::UserAgreement()); });
    wire(closeBtn, [self] {
        if (!self) return;
        if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
        if (Popup* popup = self->gameObject()->GetComponent<Popup>()) popup->Close();
    });
    ShowTexts();
    // The store's own price once the list is there.
    ShopProducts::WhenListed([self] {
        if (self) self->ShowTexts();
    });
}

void VIPPopup::ShowTexts() {
    const IAPProduct* product = ShopProducts::Find(GameData::product_vip_1);
    // The store's own price text where it sent one, as the club's texts quote it ("$2.99").
    const std::string price = product ? product->LocalPrice() : std::string(kDefaultPrice);
    if (btnText) btnText->text = LocalizedUtil::t(LString::VipPopup_BtnTip_Android, price);
    if (longText) longText->text = LocalizedUtil::t(LString::VipPopup_LongText_Android, price);
}

void VIPPopup::OnTrialClick() {
    if (VIPManager::IsVip()) {
        CommonTip::Show(LocalizedUtil::t(LString::Vip_Already));
        return;
    }
    // One purchase at a time: clicks are ignored until the callback or a refused start clears the
    // flag.
    if (buying_) return;
    auto done = [self = Handle<VIPPopup>(this)](bool paid) {
        if (self) self->buying_ = false;
        if (!paid) return;
        // The store's confirmation is the membership for this run, also when the goods carry no days.
        VIPManager::Ensure()->SubscriptionInTheTime();
        // The membership is granted above this check, so it counts even when the popup went away
        // during the purchase.
        if (!self) return;
        if (Popup* popup = self->gameObject()->GetComponent<Popup>()) popup->Close();
    };
    // Set before Buy: a callback that ran inside the call would otherwise clear the flag first and
    // leave it stuck at true.
    buying_ = true;
    if (!ShopProducts::Buy(ShopProducts::Find(GameData::product_vip_1), done)) buying_ = false;
}

} // namespace cw
