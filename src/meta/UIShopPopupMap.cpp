/*
 * Runs the shop popup. Awake wires the buttons and hides the cells, Start waits for the product
 * list, and Fill then matches products to cells or shows the unavailable state. Fill runs again
 * after a successful restore, so that the remove-ads cell is greyed. The id in removeAdsProduct,
 * found by Fill, serves both that cell and the restore button.
 */
#include "meta/UIShopPopupMap.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/AudioManager.hpp"
#include "meta/ShopItem.hpp"
#include "meta/ShopProducts.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "client/Defines.hpp"
#include "client/IAPModule.hpp"
#include "client/IAPProduct.hpp"
#include "client/StatEvent.hpp"
#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(UIShopPopupMap);

namespace {
constexpr std::string_view kTag = "UIShopPopupMap";

// Skips an empty handle, so callers can pass objects that were left unbound.
void Show(const Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void UIShopPopupMap::Bind(FieldBinder& b, UIShopPopupMap& p) {
    b.Ref("hideObjects", p.hideObjects);
    b.Ref("go", p.go);
    b.Ref("adPopup", p.adPopup);
    b.Ref("ResumeButton", p.ResumeButton);
    b.Ref("ShopItems", p.ShopItems);
    b.Ref("remove", p.remove);
    b.Ref("unavailable", p.unavailable);
    b.Ref("closeBtn", p.closeBtn);
}

void UIShopPopupMap::Awake() {
    Handle<UIShopPopupMap> self(this);
    // Takes a member function pointer, so one lambda wires all three buttons; the handle test
    // drops a tap on a popup that is gone.
    auto wire = [self](const Handle<GameObject>& object, void (UIShopPopupMap::*action)()) {
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            button->onClick.AddListener([self, action] {
                if (self) (self.Get()->*action)();
            });
    };
    wire(go, &UIShopPopupMap::GoClick);
    wire(ResumeButton, &UIShopPopupMap::OnRestoreClick);
    wire(closeBtn, &UIShopPopupMap::CloseClick);
    // Nothing shows before the products are known.
    for (const Handle<ShopItem>& item : ShopItems)
        if (item) item->gameObject()->SetActive(false);
    Show(unavailable, false);
}

void UIShopPopupMap::Start() {
    ShopProducts::WhenListed([self = Handle<UIShopPopupMap>(this)] {
        if (self) self->Fill();
    });
}

void UIShopPopupMap::Fill() {
    filled_ = true;
    // Null where the build does not sell, even if a module exists: no cell then finds a product
    // and the unavailable branch runs.
    IAPModule* iap = ShopProducts::Supported() ? ShopProducts::Module() : nullptr;
    // Reset before the search, so a refill does not keep an id that the current list lacks.
    removeAdsProduct = 0;
    if (iap)
        for (const IAPProduct* p : iap->GetProductList())
            if (p->Type == IAPProductType::NonConsumable) {
                // The first non-consumable in the list is taken as the remove-ads purchase; later
                // ones are not looked at.
                removeAdsProduct = p->ID;
                break;
            }
    int onSale = 0;
    for (const Handle<ShopItem>& item : ShopItems) {
        if (!item) continue;
        // The remove cell goes by removeAdsProduct and not by its own storeId; the other cells are
        // matched by store id.
        const IAPProduct* p = !iap                         ? nullptr
                              : item.Get() == remove.Get() ? iap->Find(removeAdsProduct)
                                                           : ShopProducts::Find(item->storeId);
        item->gameObject()->SetActive(p != nullptr);
        if (p) item->SetData(*p);
        onSale += p != nullptr;
    }
    Show(unavailable, onSale == 0);
    if (onSale == 0) {
        // Said, not left blank: a player would take empty shelves for a broken game.
        CommonTip::Show(LocalizedUtil::t(ShopProducts::kUnavailable));
        Show(go, false);
        Show(ResumeButton, false);
        for (const Handle<GameObject>& o : hideObjects)
            Show(o, false);
        return;
    }
    // iap cannot be null here: without it no cell gets a product, onSale stays 0 and the branch
    // above has returned.
    if (iap->isADRemoved) AdsRemoved();
}

void UIShopPopupMap::AdsRemoved() {
    if (remove) remove->ShowAdsRemoved();
}

void UIShopPopupMap::GoClick() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    Show(go, false);
    for (const Handle<GameObject>& o : hideObjects)
        Show(o, true);
    // Comes after the loop, so a restore button that is already used up stays hidden even if
    // hideObjects contains it.
    if (SafePrefs::GetBool(kTag, Defines::HasResumed, false)) Show(ResumeButton, false);
}

void UIShopPopupMap::OnRestoreClick() {
    // One restore at a time: further taps are dropped until the store has answered.
    if (restoring_) return;
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    IAPModule* iap = ShopProducts::Module();
    // The id is 0 until Fill has found a non-consumable product, so an earlier tap ends in the
    // abnormal tip.
    IAPProduct* product = iap && removeAdsProduct ? iap->Find(removeAdsProduct) : nullptr;
    if (!product) {
        CommonTip::Show(LocalizedUtil::t(LString::RESTORE_ABNORMAL));
        return;
    }
    // Ads are already gone, so the store is not asked. The mark makes GoClick hide the restore
    // button from then on.
    if (iap->isADRemoved) {
        SafePrefs::SetBool(kTag, Defines::HasResumed, true);
        CommonTip::Show(LocalizedUtil::t(LString::RESTORE_NONE));
        return;
    }
    restoring_ = true;
    product->Restore([self = Handle<UIShopPopupMap>(this)](const std::optional<JArray>& goods) {
        if (self) self->restoring_ = false;
        // A store that failed or found nothing leaves the button, so the player can try again.
        if (!goods) {
            CommonTip::Show(LocalizedUtil::t(LString::RESTORE_NONE));
            return;
        }
        // Only a missing value counts as failure here: unlike in ShopProducts::Buy, an empty goods
        // array still restores the removal.
        if (IAPModule* module = ShopProducts::Module()) module->SetADRemoved(true);
        SafePrefs::SetBool(kTag, Defines::HasResumed, true);
        CommonTip::Show(LocalizedUtil::t(LString::RESUME_PURCHASES));
        // The removal and the mark are already recorded, so a popup closed during the restore
        // loses only the display update.
        if (!self) return;
        Show(self->ResumeButton, false);
        self->Fill();
    });
}

void UIShopPopupMap::CloseClick() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    // An opener without a prefab is skipped; otherwise the ad popup is opened before this one
    // closes.
    if (PopupOpener* opener = adPopup.Get(); opener && !opener->popupPrefab.empty())
        opener->OpenPopup(true, false);
    if (Popup* popup = gameObject()->GetComponent<Popup>()) popup->Close();
}

// Static, because ShopProducts::Buy reports purchases through it without having a shop popup at
// hand.
void UIShopPopupMap::BuyClick(std::string_view productId) {
    JObject param;
    param["产品ID"] = std::string(productId);
    StatEvent::商店商品购买.Trigger(param);
}

} // namespace cw
