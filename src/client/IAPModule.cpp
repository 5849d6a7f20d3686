/*
 * Keeps the product list and sees that paid orders are granted once. LookUp confirms the orders
 * stored earlier and asks the platform for paid ones, KeepPaid stores the reply, and GrantKept
 * hands the goods to a handler and empties the stored list in one transaction. The two lists in
 * the store, PAID_ORDERS and ACK_ORDERS, carry this state across restarts. Host events trigger
 * look-ups and bring prices, while the pay functions go to the native module unless SetHostStore
 * replaced them.
 */
#include "client/IAPModule.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/NativeModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <algorithm>
#include <exception>
#include <set>

namespace cw {
namespace {

// A list never stored reads as "[]", and one that cannot be decrypted is logged and read as empty,
// so a look-up can go on.
JArray StoredList(std::string_view key) {
    try {
        return JArray::OptParse(PlayerPrefsAES::GetString(key, "[]"));
    } catch (const std::exception& e) {
        Log::Error("[IAP] stored {} unreadable: {}", key, e.what());
        return JArray();
    }
}

JArray KeptOrders() {
    return StoredList(IAPModule::PAID_ORDERS);
}

NativeModule* Native() {
    return Client::Ins() ? Client::Ins()->Native : nullptr;
}

// The native module is looked up when the order is placed, not when the function is made. Without
// one the callback still gets an answer, nullopt, so the caller is not left waiting.
StrataPayOrder::PayFunc NativeCall(void (NativeModule::*call)(const JObject&, NativeCallback)) {
    return [call](const JObject& order, NativeCallback cb) {
        if (NativeModule* native = Native())
            (native->*call)(order, std::move(cb));
        else
            cb(std::nullopt);
    };
}

} // namespace

void IAPModule::Init(std::function<void()> cb) {
    // The client and its Native are used unchecked: the native module must be in place before this
    // one starts.
    NativeDelegate& delegate = Client::Ins()->Native->Delegate();
    priceListener_ = delegate.AddListener(Defines::IAPUpdateEvent, [](const std::optional<JObject>& prices) {
        Client* client = Client::Ins();
        if (!client) return;
        if (!prices) {
            // No prices arrived: nothing is merged, but OnChange still runs for screens that wait
            // for them.
            client->Config->UpdateNativeConfig(std::nullopt);
            return;
        }
        JObject layer;
        layer["IAPPrice"] = *prices;
        client->Config->UpdateNativeConfig(layer);
    });
    // This listener captures `this`, which is why Destroy has to remove it.
    resultListener_ = delegate.AddListener(Defines::IAPResultEvent,
                                           [this](const std::optional<JObject>&) { GrantPaid(nullptr); });
    cb();
}

void IAPModule::Ready() {
    try {
        isADRemoved = PlayerPrefsAES::GetBool(IS_REMOVE_AD, false);
    } catch (const std::exception& e) {
        Log::Error("[IAP] stored remove-ads flag unreadable: {}", e.what());
    }
    // The host starts with ads on: it hears only of a removal.
    if (isADRemoved) TellAds();
    // Orders paid while the game was not running (or killed before granting) are granted now.
    GrantPaid(nullptr);
    // The callback also runs when the list could not be fetched; Products is then as it was
    // before.
    UpdateProducts([this] {
        NativeModule* native = Native();
        if (!native) return;
        // Maps store id to product type; products without a store id are unknown to the store and
        // left out.
        JObject types;
        for (const auto& [id, product] : Products)
            if (!product.StoreID.empty()) types[product.StoreID] = static_cast<int>(product.Type);
        if (types.Count() > 0) native->UpdatePrice(types);
    });
}

void IAPModule::Destroy() {
    NativeModule* native = Native();
    if (native && priceListener_) native->Delegate().RemoveListener(Defines::IAPUpdateEvent, priceListener_);
    if (native && resultListener_)
        native->Delegate().RemoveListener(Defines::IAPResultEvent, resultListener_);
    // Zeroed so that a second Destroy removes nothing.
    priceListener_ = resultListener_ = 0;
}

// The pointers lead into Products and die when UpdateProducts receives a new list, so callers
// should not hold them across an update. The same goes for Find.
std::vector<IAPProduct*> IAPModule::GetProductList() {
    std::vector<IAPProduct*> list;
    for (auto& [id, product] : Products)
        list.push_back(&product);
    // Stable, so products with an equal OrderIndex stay in the order Products gives them.
    std::stable_sort(list.begin(), list.end(),
                     [](const IAPProduct* a, const IAPProduct* b) { return a->OrderIndex < b->OrderIndex; });
    return list;
}

IAPProduct* IAPModule::Find(int id) {
    auto it = Products.find(id);
    return it == Products.end() ? nullptr : &it->second;
}

void IAPModule::UpdateProducts(std::function<void()> cb) {
    const std::string offline = Resources::LoadText("OfflineIAP").value_or("");
    StrataPayOrder::GetOrderList(
        [this, cb = std::move(cb)](std::optional<std::vector<StrataPayOrder>> orders) {
            // Without a reply the previous products stay usable; they are cleared only once a
            // replacement is there.
            if (orders) {
                const std::string payType =
                    Client::Ins() && Client::Ins()->Config ? Client::Ins()->Config->TypeName : "";
                Products.clear();
                for (auto& order : *orders) {
                    const int id = order.ID;
                    // A repeated id is the list's fault: the first one stays.
                    if (!Products.try_emplace(id, *this, std::move(order), payType).second)
                        Log::Error("[IAP] product id {} listed twice", id);
                }
            }
            cb();
        },
        offline);
}

void IAPModule::QueryResults(std::function<void(const JArray& goods)> cb) {
    QueryResults(std::move(cb), nullptr);
}

// Here `cb` takes the place of the stored handler for this look-up. `after` then gets the goods
// granted, an empty list when the grant failed.
void IAPModule::QueryResults(std::function<void(const JArray& goods)> cb,
                             std::function<void(const JArray& goods)> after) {
    LookUp([this, cb = std::move(cb), after = std::move(after)] {
        const JArray goods = GrantKept(cb);
        if (after) after(goods);
    });
}

// With no handler set, the orders are still fetched and stored; they wait for SetGoodsHandler or a
// later look-up.
void IAPModule::GrantPaid(std::function<void(const JArray& goods)> after) {
    // The handler of the moment the reply arrives: the granter may have come meanwhile.
    LookUp([this, after = std::move(after)] {
        const JArray goods = GrantKept(handler_);
        if (after) after(goods);
    });
}

void IAPModule::LookUp(std::function<void()> then) {
    // The platform hears of at most kMaxDelivered a call; the rest it names again, and they are named
    // back at the next call.
    JArray delivered;
    for (const JToken& id : StoredList(ACK_ORDERS))
        if (delivered.Count() < kMaxDelivered) delivered.Add(id);
    StrataPayOrder::GetPayResult(delivered,
                                 [this, then = std::move(then)](const std::optional<JArray>& paid) {
                                     // `then` runs even without a reply, so orders kept from an
                                     // earlier session are granted offline too.
                                     if (paid) KeepPaid(*paid);
                                     then();
                                 });
}

// Example: with A kept, B awaiting confirmation and A, B, C in the reply, the kept list becomes A,
// C and the confirmations A, B, C. B was taken over earlier and is not granted again.
void IAPModule::KeepPaid(const JArray& paid) {
    JArray kept = KeptOrders();
    std::set<std::string> known;
    for (const JToken& order : kept)
        known.insert(order["orderId"].OptString());
    for (const JToken& id : StoredList(ACK_ORDERS))
        known.insert(id.OptString());
    // The platform names again only what it has not heard us confirm; everything it named is
    // confirmed at the next look-up.
    JArray ack;
    for (const JToken& order : paid) {
        const std::string id = order["orderId"].OptString();
        if (!id.empty()) ack.Add(JToken(id));
        // An order without an id cannot be recognised as a repeat or confirmed, so it is kept as
        // it comes.
        if (!id.empty() && !known.insert(id).second) continue;
        kept.Add(order.Clone());
    }
    // Kept before anything is granted, both lists in one step. Not kept, nothing is confirmed either,
    // and the platform sends the orders again.
    try {
        KeyValueStore::Transaction transaction(KeyValueStore::Default());
        PlayerPrefsAES::SetString(PAID_ORDERS, kept.ToString());
        // Replaces the old confirmations: an id the platform no longer names needs no further one.
        PlayerPrefsAES::SetString(ACK_ORDERS, ack.ToString());
        transaction.Commit();
    } catch (const std::exception& e) {
        Log::Error("[IAP] paid orders not stored: {}", e.what());
    }
}

JArray IAPModule::GrantKept(const std::function<void(const JArray&)>& cb) {
    // Nobody to grant to: the stored orders stay untouched.
    if (!cb) return JArray();
    const JArray kept = KeptOrders();
    const JArray goods = StrataPayOrder::Goods(kept);
    // `cb` is called even with nothing to grant, so a caller of QueryResults gets its answer. No
    // transaction is needed, and an exception from `cb` passes through to the caller.
    if (kept.Count() == 0) {
        cb(goods);
        return goods;
    }
    // The grant and the forgetting land together, or neither does.
    try {
        KeyValueStore::Transaction transaction(KeyValueStore::Default());
        // Emptied inside the transaction: when `cb` throws, Commit is not reached and the orders
        // remain stored.
        PlayerPrefsAES::SetString(PAID_ORDERS, "[]");
        cb(goods);
        transaction.Commit();
    } catch (const std::exception& e) {
        Log::Error("[IAP] paid goods not stored, kept for the next look-up: {}", e.what());
        // Empty, so that `after` does not announce goods that were not granted.
        return JArray();
    }
    return goods;
}

void IAPModule::SetGoodsHandler(std::function<void(const JArray& goods)> handler) {
    handler_ = std::move(handler);
    // The handler may run within this call, so its owner must be ready before setting it. It is
    // not called when no order is waiting.
    if (KeptOrders().Count() > 0) GrantKept(handler_);
}

// For goods handed over directly, past the stored lists and without a transaction here. False
// means no handler was there and nothing was granted.
bool IAPModule::GrantPurchase(const JArray& goods) const {
    if (!handler_) return false;
    handler_(goods);
    return true;
}

void IAPModule::SetRestoreHandler(std::function<void(const JArray& goods)> handler) {
    restoreHandler_ = std::move(handler);
}

void IAPModule::SetADRemoved(bool removed) {
    isADRemoved = removed;
    // Stored before the ads module is told, so a failed write throws before ads are switched.
    PlayerPrefsAES::SetBool(IS_REMOVE_AD, removed);
    TellAds();
}

void IAPModule::TellAds() const {
    Client* client = Client::Ins();
    if (client && client->Ads) client->Ads->SetRemoveAds(isADRemoved);
}

// A function from SetHostStore takes precedence; the same choice is made separately for restoring
// and checking.
StrataPayOrder::PayFunc IAPModule::OrderFunc() const {
    return order_ ? order_ : NativeCall(&NativeModule::Order);
}
StrataPayOrder::PayFunc IAPModule::RestoreFunc() const {
    return restore_ ? restore_ : NativeCall(&NativeModule::Restore);
}
StrataPayOrder::PayFunc IAPModule::CheckFunc() const {
    return check_ ? check_ : NativeCall(&NativeModule::CheckSubscription);
}

// An empty function returns that one call to the native module: given just `order`, restoring and
// checking still go there.
void IAPModule::SetHostStore(StrataPayOrder::PayFunc order, StrataPayOrder::PayFunc restore,
                             StrataPayOrder::PayFunc check) {
    order_ = std::move(order);
    restore_ = std::move(restore);
    check_ = std::move(check);
}

} // namespace cw
