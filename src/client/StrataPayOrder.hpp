#pragma once

#include "client/NativeDelegate.hpp"

#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// One product as the platform (or the packaged offline list) sells it, and the platform's order
// calls: the list, order creation and the paid orders.
class StrataPayOrder {
public:
    // The host's store call ("order" or "restore"): the order's JSON, answered once.
    using PayFunc = std::function<void(const JObject& order, NativeCallback cb)>;

    // Absent when `json` is no object or has no integer "id".
    static std::optional<StrataPayOrder> FromJson(const JToken& json, bool offline);
    // {"id", "name", "storeID", "uid", "usPrice", "cnPrice"}.
    JObject ToJson() const;

    // `offlineList` non-empty: its orders, no request; else "Order.GetList". Absent on failure.
    static void GetOrderList(std::function<void(std::optional<std::vector<StrataPayOrder>>)> cb,
                             std::string_view offlineList);
    // Creates the order on the platform (offline orders skip that) and pays it through `pay`;
    // `cb` gets the host's answer, absent when any step failed or the host said "Status": false.
    void StartPay(int count, const JObject& otherInfo, const PayFunc& pay,
                  std::function<void(const std::optional<JObject>&)> cb) const;
    // The paid orders the platform has not delivered yet, as it sends them; absent on failure.
    // `delivered` names the orders of earlier replies that are safely kept, so the platform may
    // forget them; until it hears that, it names an order again.
    static void GetPayResult(const JArray& delivered, std::function<void(const std::optional<JArray>&)> cb);
    // Each paid order's payload repeated "count" times, in order.
    static JArray Goods(const JArray& paidOrders);
    // A host answer that reports success: an object whose "Status" is not false.
    static bool HostSucceeded(const std::optional<JObject>& answer);

    int ID = 0;
    std::string Name;
    JArray Payload;
    JObject Info;
    float UsPrice = 0;
    float CnPrice = 0;
    int OrderIndex = 0;
    std::string StoreID;
    bool isOffine = false;
};

} // namespace cw
