/*
 * Gives the shop screens one route to the purchase module. A screen waits in WhenListed, finds its
 * product by store id and passes it to Buy, which plays the click, reports the tap, runs the store
 * purchase and turns the answer into one paid flag. No state is kept here: the module is looked up
 * again on each call.
 */
#include "meta/ShopProducts.hpp"

#include "meta/AudioManager.hpp"
#include "meta/IAPGoodsGranter.hpp"
#include "meta/UIShopPopupMap.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LString.hpp"
#include "ui/Localization.hpp"
#include "ui/LocalizedUtil.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/IAPModule.hpp"
#include "client/IAPProduct.hpp"

#include <fmt/format.h>

namespace cw {

bool ShopProducts::Supported() {
    const Client* client = Client::Ins();
    return client && client->Config && client->Config->SupportIAP && client->IAP;
}

IAPModule* ShopProducts::Module() {
    return Client::Ins() ? Client::Ins()->IAP : nullptr;
}

IAPProduct* ShopProducts::Find(std::string_view storeId) {
    IAPModule* iap = Module();
    if (!iap || storeId.empty()) return nullptr;
    for (IAPProduct* product : iap->GetProductList())
        if (product->StoreID == storeId) return product;
    return nullptr;
}

void ShopProducts::WhenListed(std::function<void()> cb) {
    IAPModule* iap = Module();
    // With no module the callback still runs, at once, so callers must cope with finding no
    // product.
    if (!iap || iap->productListLength() > 0) {
        cb();
        return;
    }
    iap->UpdateProducts(std::move(cb));
}

bool ShopProducts::Buy(IAPProduct* product, std::function<void(bool paid)> done) {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    if (!product) {
        CommonTip::Show(LocalizedUtil::t(kUnavailable));
        // False means that done was dropped uncalled, so the caller has to reset its own busy
        // flag.
        return false;
    }
    UIShopPopupMap::BuyClick(product->StoreID);
    product->Consumable(
        [done = std::move(done)](const std::optional<JArray>& goods) {
            // Paid needs at least one goods entry: a missing value and an empty array both count
            // as a failed purchase.
            const bool paid = goods && goods->Count() > 0;
            if (!paid)
                CommonTip::Show(LocalizedUtil::t(LString::Purchase_Fail));
            else if (IAPModule* iap = Module(); iap && !iap->HasGoodsHandler())
                // Nobody granted them on the way (no granter in this scene): they are ours to credit.
                IAPGoodsGranter::Grant(*goods);
            // Comes last, so the tip or the grant above is already done when the screen reacts.
            done(paid);
        },
        true);
    return true;
}

std::string ShopProducts::PriceText(const IAPProduct& product) {
    const LanguageEnum lang = Localization::Language();
    // The float's own shortest text: 0.99, not its double's 0.9900000095.
    if (lang == LanguageEnum::zh || lang == LanguageEnum::zht) return fmt::format("￥{}", product.CNPrice);
    return fmt::format("$ {}", product.USPrice);
}

} // namespace cw
