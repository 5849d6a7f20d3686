#include "meta/ShopItem.hpp"

#include "meta/AudioManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/ShopProducts.hpp"
#include "meta/UIShopPopupMap.hpp"
#include "progress/RewardType.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"

#include "client/IAPModule.hpp"
#include "client/IAPProduct.hpp"
#include "client/StatEvent.hpp"
#include "engine/json/JObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace cw {

CW_REGISTER_COMPONENT(ShopItem);

void ShopItem::Bind(FieldBinder& b, ShopItem& s) {
    b.Ref("price", s.price);
    b.Ref("amount", s.amount);
    b.Ref("remove", s.remove);
    b.Ref("buyBtn", s.buyBtn);
    b.Field("storeId", s.storeId);
    b.Field("multiple", s.multiple);
}

void ShopItem::Awake() {
    Handle<ShopItem> self(this);
    auto wire = [](const Handle<GameObject>& object, std::function<void()> action) {
        if (Button* button = object ? object->GetComponent<Button>() : nullptr)
            button->onClick.AddListener(std::move(action));
    };
    wire(buyBtn, [self] {
        if (!self) return;
        if (self->multiple > 0)
            self->OnPropsClick(self->multiple);
        else
            self->OnCoinClick();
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
        amount->text = "*" + (first.IsInteger() ? first.OptString() : first["amount"].OptString());
    }
    if (price) price->text = ShopProducts::PriceText(p);
}

IAPProduct* ShopItem::Product() const {
    IAPModule* iap = ShopProducts::Module();
    return iap && product ? iap->Find(product) : nullptr;
}

void ShopItem::Buy(std::function<void(const std::optional<JArray>&)> paid) {
    if (buying_) return;
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    IAPProduct* p = Product();
    if (!p) {
        CommonTip::Show(LocalizedUtil::t(ShopProducts::kUnavailable));
        return;
    }
    UIShopPopupMap::BuyClick(p->StoreID);
    buying_ = true;
    p->Consumable(
        [self = Handle<ShopItem>(this), paid = std::move(paid)](const std::optional<JArray>& goods) {
            if (self) self->buying_ = false;
            paid(goods);
        },
        true);
}

void ShopItem::OnCoinClick() {
    Buy([](const std::optional<JArray>& goods) {
        const JArray rewards = ShopProducts::Rewards(goods.value_or(JArray()));
        if (rewards.Count() == 0) {
            CommonTip::Show(LocalizedUtil::t(LString::Purchase_Fail));
            return;
        }
        GetItemPopup::Show(rewards, false);
    });
}

JArray ShopItem::PropsRewards(int multiple) {
    JArray rewards;
    auto add = [&rewards](RewardType type, int n) {
        JObject entry;
        entry["itemId"] = static_cast<int>(type);
        entry["amount"] = n;
        rewards.Add(entry);
    };
    add(RewardType::PlayCoin, multiple * 100);
    for (RewardType type : {RewardType::SingleBreaker, RewardType::RowBreaker, RewardType::ColumnBreaker,
                            RewardType::RainbowBreaker})
        add(type, 2 * multiple);
    return rewards;
}

void ShopItem::OnPropsClick(int n) {
    Buy([n](const std::optional<JArray>& goods) {
        if (!goods || goods->Count() == 0) {
            CommonTip::Show(LocalizedUtil::t(LString::Purchase_Fail));
            return;
        }
        GetItemPopup::Show(PropsRewards(n), false);
    });
}

void ShopItem::OnReADClick() {
    if (IAPModule* iap = ShopProducts::Module(); iap && iap->isADRemoved) return;
    // The store's confirmation is the purchase: the product's goods may well be empty.
    Buy([self = Handle<ShopItem>(this)](const std::optional<JArray>& goods) {
        if (!goods) {
            CommonTip::Show(LocalizedUtil::t(LString::Purchase_Fail));
            return;
        }
        if (IAPModule* iap = ShopProducts::Module()) iap->SetADRemoved(true);
        if (const JArray rewards = ShopProducts::Rewards(*goods); rewards.Count() > 0)
            GetItemPopup::Show(rewards, false);
        else
            CommonTip::Show(LocalizedUtil::t(LString::Purchase_Success));
        if (self) self->ShowAdsRemoved();
        StatEvent::移除广告.Trigger();
    });
}

void ShopItem::ShowAdsRemoved() {
    if (!remove) return;
    if (Button* button = remove->GetComponent<Button>()) button->interactable = false;
    for (Image* image : remove->GetComponentsInChildren<Image>())
        image->greyed = true;
}

} // namespace cw
