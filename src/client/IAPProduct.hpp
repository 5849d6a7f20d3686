#pragma once

#include "client/StrataPayOrder.hpp"

#include <functional>
#include <optional>
#include <string>

namespace cw {

class IAPModule;

enum class IAPProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// What the shop sells: one platform order with its display values.
class IAPProduct {
public:
    using GoodsCallback = std::function<void(const std::optional<JArray>&)>;

    IAPProduct(IAPModule& owner, StrataPayOrder order, std::string payType);

    // Buys one unit; `callback` gets the goods (taken from the platform's paid orders for platform
    // products; an empty array without `isOnline`), or absent on failure. With a goods handler the
    // handler has granted them before `callback` runs, so callers only show the outcome; without
    // one, goods given to `callback` are the caller's to grant.
    void Consumable(GoodsCallback callback, bool isOnline);
    // Not for consumables. Absent when the host failed or answered "Status": false; otherwise the
    // restore handler has applied the goods first.
    void Restore(GoodsCallback callback);
    void CheckSubscription(std::function<void(bool)> callback);
    // "$" + the US price, "￥" + the yuan price in Chinese, or the store's own text for StoreID.
    std::string LocalPrice() const;

    int ID = 0;
    std::string Name;
    std::string Desc;
    std::string ImgName;
    IAPProductType Type = IAPProductType::Consumable;
    JArray Goods;
    float CNPrice = 0;
    float USPrice = 0;
    int OrderIndex = 0;
    std::string StoreID;
    bool IsAvailable = false;
    StrataPayOrder PayOrder;
    JObject OtherInfo;

private:
    IAPModule* owner_;
};

} // namespace cw
