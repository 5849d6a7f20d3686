#pragma once

#include "engine/json/JArray.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace cw {

class IAPModule;
class IAPProduct;

// The purchase module as the shop, VIP and starter-pack screens use it: whether this build sells at
// all, its products found by their store id, and the rewards a purchase's goods give.
class ShopProducts {
public:
    // The tip of a shop that could not get its products.
    static constexpr std::string_view kUnavailable = "Shop_Unavailable";
    // No reward entry of a purchase may give more than this of one kind.
    static constexpr int kMaxAmount = 1000000;

    // The client configuration sells (SupportIAP) and there is a purchase module.
    static bool Supported();
    static IAPModule* Module();
    // The listed product whose store id is `storeId`; nullptr when the list has none.
    static IAPProduct* Find(std::string_view storeId);
    // Runs `cb` once the product list is there: at once when it is, after fetching it otherwise
    // (also when the fetch failed: the list is then still empty).
    static void WhenListed(std::function<void()> cb);
    // What goods give: the integer elements are coins (one entry with their sum), then each reward
    // entry of a known kind with a positive amount; anything else is logged and left out.
    static JArray Rewards(const JArray& goods);
    // "￥" and the yuan price in Chinese, "$ " and the dollar price otherwise.
    static std::string PriceText(const IAPProduct& product);
};

} // namespace cw
