/*
 * Shows one product in a shop cell and starts its purchase. SetData stores the product's id and
 * fills the texts; a tap then goes through Product(), which looks the id up afresh, into
 * ShopProducts::Buy. Both purchase handlers share buying_, which holds from the tap until the
 * store's callback, so one cell runs one purchase at a time.
 */
#include "meta/ShopItem.hpp"

#include "meta/ShopProducts.hpp"

#include "client/IAPModule.hpp"
#include "client/IAPProduct.hpp"
#include "client/StatEvent.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <functional>

namespace cw {

CW_REGISTER_COMPONENT(ShopItem);

void ShopItem::Bind(FieldBinder& b, ShopItem& s) {
    b.Ref("price", s.price);
    b.Ref("amount", s.amount);
    b.Ref("remove", s.remove);
    b.Ref("buyBtn", s.buyBtn);
    b.Field("storeId", s.storeId);
}

void ShopItem::Awake() {
    // The listeners hold a Handle and test it before the call, so a tap that arrives after the
    // cell is gone does nothing.
    Handle<ShopItem> self(this);
    auto wire = [](const Handle<GameObject>& object, std::function<void()> action) {
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            button->onClick.AddListener(std::move(action));
    };
    wire(buyBtn, [self] {
        if (self) self->OnCoinClick();
    });
    wire(remove, [self] {
        if (self) self->OnReADClick();
    });
}

void ShopItem::SetData(const IAPProduct& p) {
    product = p.ID;
    if (amount && p.Type == IAPProductType::Consumable && p.Goods.Count() > 0) {
        // A coin pack's goods are its coins; a reward entry shows its amount.
        const JToken first = p.Goods[0];
        // A plain integer entry is the amount itself: 500 gives "*500", while an entry whose
        // "amount" is 3 gives "*3".
        amount->text = "*" + (first.IsInteger() ? first.OptString() : first["amount"].OptString());
    }
    if (price) price->text = ShopProducts::PriceText(p);
}

IAPProduct* ShopItem::Product() const {
    IAPModule* iap = ShopProducts::Module();
    // Null while product is still 0 or when there is no module; Buy answers a null product with
    // the unavailable tip.
    return iap && product ? iap->Find(product) : nullptr;
}

void ShopItem::OnCoinClick() {
    if (buying_) return;
    auto done = [self = Handle<ShopItem>(this)](bool) {
        if (self) self->buying_ = false;
    };
    // Set before Buy, so a callback that runs inside the call can still clear it. When Buy returns
    // false, done is never called and the flag is cleared here.
    buying_ = true;
    if (!ShopProducts::Buy(Product(), done)) buying_ = false;
}

void ShopItem::OnReADClick() {
    IAPModule* iap = ShopProducts::Module();
    if (buying_ || (iap && iap->isADRemoved)) return;
    auto done = [self = Handle<ShopItem>(this)](bool paid) {
        if (self) self->buying_ = false;
        // The removal is recorded even if the cell is gone by now; only the greying needs the
        // cell.
        if (!paid) return;
        // What the platform confirmed for this product is the removal, whatever its goods say.
        if (IAPModule* module = ShopProducts::Module()) module->SetADRemoved(true);
        StatEvent::移除广告.Trigger();
        if (self) self->ShowAdsRemoved();
    };
    buying_ = true;
    if (!ShopProducts::Buy(Product(), done)) buying_ = false;
}

void ShopItem::ShowAdsRemoved() {
    if (!remove) return;
    if (Button* button = remove->GetComponent<Button>()) button->interactable = false;
    for (Image* image : remove->GetComponentsInChildren<Image>())
        image->greyed = true;
}

} // namespace cw
