/*
 * Turns product records, from the platform or from a packaged list, into orders and takes them
 * through creation, payment and the query for paid ones. Results come back through callbacks: an
 * empty optional stands for failure, and the callback may run before the call returns when no
 * request is needed. StartPay joins two parties: the platform creates the order and supplies its
 * price and order id, then the host's store call charges for it. GetPayResult later fetches what
 * was paid, and Goods expands such a reply into single items.
 */
#include "client/StrataPayOrder.hpp"

#include "client/StrataCenter.hpp"
#include "client/StrataConfig.hpp"

#include "engine/core/Log.hpp"

#include <memory>

namespace cw {
namespace {

// A paid order never repeats its goods more often than the platform lets one order hold.
constexpr int kMaxCount = 99;

// Empty while no StrataCenter exists.
std::string Uid() {
    return StrataCenter::Ins() ? StrataCenter::Ins()->CurUid : std::string();
}

// The game's and the player's values every order call carries.
JObject Caller() {
    // Missing config gives empty strings, so the request keeps the same set of keys.
    JObject p;
    const StrataCenter* center = StrataCenter::Ins();
    const StrataConfig* config = center ? center->GameConfig() : nullptr;
    p["appId"] = config ? config->AppID() : std::string();
    p["pkgType"] = config ? config->PkgType() : std::string();
    p["udid"] = config ? config->UDID() : std::string();
    p["uid"] = Uid();
    return p;
}

// Offline the order calls fail at once, without asking the host for the call's values.
bool Online() {
    return StrataCenter::Ins() && StrataCenter::Ins()->Reachable();
}

} // namespace

std::optional<StrataPayOrder> StrataPayOrder::FromJson(const JToken& json, bool offline) {
    // Only the id is required. The other fields fall back to zero or empty values, so a sparse
    // record still becomes an order.
    if (!json.GetObject() || !json["id"].IsInteger()) return std::nullopt;
    StrataPayOrder o;
    o.ID = json["id"].OptInt(0);
    o.Name = json["name"].OptString();
    o.Payload = json["payload"].OptArray(JArray());
    o.Info = json["info"].OptObject(JObject());
    o.UsPrice = json["usPrice"].OptFloat(0);
    o.CnPrice = json["cnPrice"].OptFloat(0);
    o.OrderIndex = json["order"].OptInt(0);
    o.StoreID = json["googlePlayID"].OptString();
    o.isOffine = offline;
    return o;
}

JObject StrataPayOrder::ToJson() const {
    JObject j;
    j["id"] = ID;
    j["name"] = Name;
    j["storeID"] = StoreID;
    j["uid"] = Uid();
    j["usPrice"] = UsPrice;
    j["cnPrice"] = CnPrice;
    return j;
}

void StrataPayOrder::GetOrderList(std::function<void(std::optional<std::vector<StrataPayOrder>>)> cb,
                                  std::string_view offlineList) {
    // Drops a bad entry instead of failing the list; the rest keep their order. The lambda
    // captures nothing, so the reply handler below can hold a copy after this function has
    // returned.
    auto fill = [](const JToken& list, bool offline) {
        std::vector<StrataPayOrder> orders;
        for (const JToken& item : list.OptArray(JArray()))
            if (auto order = FromJson(item, offline))
                orders.push_back(std::move(*order));
            else
                Log::Warning("[IAP] product without an id skipped: {}", item.ToString());
        return orders;
    };
    // A packaged list wins even when the platform is reachable, and `cb` then runs before this
    // function returns.
    if (!offlineList.empty()) {
        const JToken list = JToken::OptParse(offlineList);
        if (!list.GetArray()) {
            Log::Error("[IAP] the offline product list is no JSON array");
            cb(std::nullopt);
            return;
        }
        cb(fill(list, true));
        return;
    }
    if (!Online()) {
        cb(std::nullopt);
        return;
    }
    StrataCenter::RequestAPI(
        "Order.GetList", Caller(),
        [cb = std::move(cb), fill](const auto& netErr, const auto& err, const JToken& ret) {
            if (netErr || err || !ret.GetArray()) {
                // With neither error set, the reply itself had the wrong shape, and "format" is
                // logged.
                Log::Warning("[IAP] product list failed: {}", netErr ? *netErr : err.value_or("format"));
                cb(std::nullopt);
                return;
            }
            cb(fill(ret, false));
        });
}

// A boolean "Status" decides directly and a number counts as success unless it is 0. When neither
// can be read, as with no "Status" at all, the answer counts as success; only an absent answer
// fails outright.
bool StrataPayOrder::HostSucceeded(const std::optional<JObject>& answer) {
    if (!answer) return false;
    const JToken status = (*answer)["Status"];
    if (auto b = status.GetBool()) return *b;
    if (auto n = status.GetInt()) return *n != 0;
    return true;
}

void StrataPayOrder::StartPay(int count, const JObject& otherInfo, const PayFunc& pay,
                              std::function<void(const std::optional<JObject>&)> cb) const {
    // The product's fields are copied here and no closure below captures `this`, so the
    // StrataPayOrder need not outlive the request. The object is shared because the reply handler
    // completes it after StartPay has returned.
    auto order = std::make_shared<JObject>(ToJson());
    (*order)["count"] = count;
    (*order)["desc"] = otherInfo["desc"].OptString();
    (*order)["type"] = otherInfo["productType"].OptInt(0);
    // The outcomes of StartPay pass through here, so `cb` sees either a successful answer or
    // nothing, and a refusal by the host looks the same as a failed request.
    auto answered = [cb](const std::optional<JObject>& answer) {
        if (!HostSucceeded(answer)) {
            cb(std::nullopt);
            return;
        }
        cb(answer);
    };
    // An offline order goes to the store with the product's own prices and without "orderId" or
    // "ext", which only the platform's reply supplies.
    if (isOffine) {
        pay(*order, answered);
        return;
    }
    if (!Online()) {
        answered(std::nullopt);
        return;
    }
    // The platform gets the caller's values plus id, count and payment type. The fuller `order`
    // object is meant for the host.
    JObject p = Caller();
    p["id"] = ID;
    p["count"] = count;
    p["payType"] = otherInfo["payType"].OptString();
    StrataCenter::RequestAPI("Order.CreateOrder", p,
                             [order, pay, answered](const auto& netErr, const auto& err, const JToken& ret) {
                                 if (netErr || err || !ret.GetObject()) {
                                     Log::Warning("[IAP] order not created: {}",
                                                  netErr ? *netErr : err.value_or("format"));
                                     answered(std::nullopt);
                                     return;
                                 }
                                 (*order)["usPrice"] = ret["usPrice"].OptFloat(0);
                                 (*order)["cnPrice"] = ret["cnPrice"].OptFloat(0);
                                 (*order)["orderId"] = ret["orderId"].OptString();
                                 (*order)["ext"] = ret["ext"].OptObject(JObject());
                                 // The host is called only once the platform has created the
                                 // order. The prices it sees are those of the reply, 0 where the
                                 // reply has none, in place of the product's own.
                                 pay(*order, answered);
                             });
}

// An absent result means the state is unknown, while an empty array means the platform named no
// paid orders. Callers need to keep the two apart.
void StrataPayOrder::GetPayResult(const JArray& delivered,
                                  std::function<void(const std::optional<JArray>&)> cb) {
    if (!Online()) {
        cb(std::nullopt);
        return;
    }
    JObject p = Caller();
    p["delivered"] = delivered;
    StrataCenter::RequestAPI("Order.GetPayResult", p,
                             [cb = std::move(cb)](const auto& netErr, const auto& err, const JToken& ret) {
                                 if (netErr || err || !ret.GetArray()) {
                                     cb(std::nullopt);
                                     return;
                                 }
                                 cb(ret.AsArray());
                             });
}

// For example, an order with payload [a, b] and count 2 adds a, b, a, b. An order without a
// payload adds nothing.
JArray StrataPayOrder::Goods(const JArray& paidOrders) {
    JArray goods;
    for (const JToken& order : paidOrders) {
        const JArray payload = order["payload"].OptArray(JArray());
        // A missing count reads as 0 and is rejected by the range check below, so it never
        // defaults to one delivery. The bad order is skipped and the others still count.
        const int count = order["count"].OptInt(0);
        if (count < 1 || count > kMaxCount) {
            Log::Error("[IAP] paid order with count {} skipped", count);
            continue;
        }
        // Items are cloned on every repetition, so the entries of the result are separate tokens
        // and not several references to one.
        for (int i = 0; i < count; ++i)
            for (const JToken& item : payload)
                goods.Add(item.Clone());
    }
    return goods;
}

} // namespace cw
