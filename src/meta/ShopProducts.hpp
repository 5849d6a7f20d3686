#pragma once

#include "engine/json/JArray.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace cw {

class IAPModule;
class IAPProduct;

// The purchase module as the shop, VIP and starter-pack screens use it: whether this build sells at
// all, its products found by their store id, and a purchase from a tap.
class ShopProducts {
public:
    // The tip of a shop that could not get its products.
    static constexpr std::string_view kUnavailable = "Shop_Unavailable";

    // The client configuration sells (SupportIAP) and there is a purchase module.
    static bool Supported();
    static IAPModule* Module();
    // The listed product whose store id is `storeId`; nullptr when the list has none.
    static IAPProduct* Find(std::string_view storeId);
    // Runs `cb` once the product list is there: at once when it is, after fetching it otherwise
    // (also when the fetch failed: the list is then still empty).
    static void WhenListed(std::function<void()> cb);
    // Buys one `product` as the shop screens do, from the tap's click: its analytics, then the
    // store. What the platform confirms is credited once by the goods granter, which tells the
    // player. A declined, failed or empty purchase tells the player "Purchase_Fail"; `done` hears
    // which it was. No product (the store has not listed it): the store is unavailable, false.
    static bool Buy(IAPProduct* product, std::function<void(bool paid)> done);
    // "￥" and the yuan price in Chinese, "$ " and the dollar price otherwise.
    static std::string PriceText(const IAPProduct& product);
};

} // namespace cw
