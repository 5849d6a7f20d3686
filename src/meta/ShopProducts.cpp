#include "meta/ShopProducts.hpp"

#include "progress/RewardType.hpp"
#include "ui/Localization.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/IAPModule.hpp"
#include "engine/core/Log.hpp"
#include "engine/json/JObject.hpp"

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
    if (!iap || iap->productListLength() > 0) {
        cb();
        return;
    }
    iap->UpdateProducts(std::move(cb));
}

JArray ShopProducts::Rewards(const JArray& goods) {
    JArray rewards;
    int64_t coins = 0;
    for (const JToken& g : goods)
        if (g.IsInteger()) coins += g.OptLong(0);
    if (coins > 0 && coins <= kMaxAmount) {
        JObject entry;
        entry["itemId"] = static_cast<int>(RewardType::PlayCoin);
        entry["amount"] = static_cast<int>(coins);
        rewards.Add(entry);
    } else if (coins != 0) {
        Log::Warning("[ShopProducts] goods with {} coins cannot be credited", coins);
    }
    for (const JToken& g : goods) {
        if (g.IsInteger()) continue;
        const int id = g["itemId"].OptInt(-1);
        const int amount = g["amount"].OptInt(0);
        if (RewardTypeName(static_cast<RewardType>(id)).empty() || amount <= 0 || amount > kMaxAmount) {
            Log::Warning("[ShopProducts] goods that cannot be credited are left out: {}", g.ToString());
            continue;
        }
        JObject entry;
        entry["itemId"] = id;
        entry["amount"] = amount;
        rewards.Add(entry);
    }
    return rewards;
}

std::string ShopProducts::PriceText(const IAPProduct& product) {
    const LanguageEnum lang = Localization::Language();
    // The float's own shortest text: 0.99, not its double's 0.9900000095.
    if (lang == LanguageEnum::zh || lang == LanguageEnum::zht) return fmt::format("￥{}", product.CNPrice);
    return fmt::format("$ {}", product.USPrice);
}

} // namespace cw
