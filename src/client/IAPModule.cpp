#include "client/IAPModule.hpp"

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

JArray KeptOrders() {
    try {
        return JArray::OptParse(PlayerPrefsAES::GetString(IAPModule::PAID_ORDERS, "[]"));
    } catch (const std::exception& e) {
        Log::Error("[IAP] kept paid orders unreadable: {}", e.what());
        return JArray();
    }
}

NativeModule* Native() { return Client::Ins() ? Client::Ins()->Native : nullptr; }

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
    NativeDelegate& delegate = Client::Ins()->Native->Delegate();
    priceListener_ = delegate.AddListener(Defines::IAPUpdateEvent, [](const std::optional<JObject>& prices) {
        Client* client = Client::Ins();
        if (!client) return;
        if (!prices) {
            client->Config->UpdateNativeConfig(std::nullopt);
            return;
        }
        JObject layer;
        layer["IAPPrice"] = *prices;
        client->Config->UpdateNativeConfig(layer);
    });
    resultListener_ = delegate.AddListener(Defines::IAPResultEvent, [this](const std::optional<JObject>&) {
        QueryResults(handler_);
    });
    cb();
}

void IAPModule::Ready() {
    try {
        isADRemoved = PlayerPrefsAES::GetBool(IS_REMOVE_AD, false);
    } catch (const std::exception& e) {
        Log::Error("[IAP] stored remove-ads flag unreadable: {}", e.what());
    }
    // Orders paid while the game was not running (or killed before granting) are granted now.
    QueryResults(handler_);
    UpdateProducts([this] {
        NativeModule* native = Native();
        if (!native) return;
        JObject types;
        for (const auto& [id, product] : Products)
            if (!product.StoreID.empty()) types[product.StoreID] = static_cast<int>(product.Type);
        if (types.Count() > 0) native->UpdatePrice(types);
    });
}

void IAPModule::Destroy() {
    NativeModule* native = Native();
    if (native && priceListener_) native->Delegate().RemoveListener(Defines::IAPUpdateEvent, priceListener_);
    if (native && resultListener_) native->Delegate().RemoveListener(Defines::IAPResultEvent, resultListener_);
    priceListener_ = resultListener_ = 0;
}

std::vector<IAPProduct*> IAPModule::GetProductList() {
    std::vector<IAPProduct*> list;
    for (auto& [id, product] : Products)
        list.push_back(&product);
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
            if (orders) {
                const std::string payType = Client::Ins() && Client::Ins()->Config ? Client::Ins()->Config->TypeName : "";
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
    StrataPayOrder::GetPayResult([this, cb = std::move(cb)](const std::optional<JArray>& paid) {
        if (paid && paid->Count() > 0) {
            // Kept before anything is granted: the platform will not send these again.
            JArray kept = KeptOrders();
            std::set<std::string> known;
            for (const JToken& order : kept)
                known.insert(order["orderId"].OptString());
            for (const JToken& order : *paid) {
                const std::string id = order["orderId"].OptString();
                if (!id.empty() && !known.insert(id).second) continue;
                kept.Add(order.Clone());
            }
            PlayerPrefsAES::SetString(PAID_ORDERS, kept.ToString());
        }
        GrantKept(cb);
    });
}

void IAPModule::GrantKept(const std::function<void(const JArray&)>& cb) {
    if (!cb) return;
    const JArray kept = KeptOrders();
    const JArray goods = StrataPayOrder::Goods(kept);
    // The grant and the forgetting land together, or neither does.
    KeyValueStore::Transaction transaction(KeyValueStore::Default());
    PlayerPrefsAES::SetString(PAID_ORDERS, "[]");
    cb(goods);
    transaction.Commit();
}

void IAPModule::SetGoodsHandler(std::function<void(const JArray& goods)> handler) {
    handler_ = std::move(handler);
    if (KeptOrders().Count() > 0) GrantKept(handler_);
}

void IAPModule::SetADRemoved(bool removed) {
    isADRemoved = removed;
    PlayerPrefsAES::SetBool(IS_REMOVE_AD, removed);
}

StrataPayOrder::PayFunc IAPModule::OrderFunc() const { return order_ ? order_ : NativeCall(&NativeModule::Order); }
StrataPayOrder::PayFunc IAPModule::RestoreFunc() const { return restore_ ? restore_ : NativeCall(&NativeModule::Restore); }
StrataPayOrder::PayFunc IAPModule::CheckFunc() const {
    return check_ ? check_ : NativeCall(&NativeModule::CheckSubscription);
}

void IAPModule::SetHostStore(StrataPayOrder::PayFunc order, StrataPayOrder::PayFunc restore,
                             StrataPayOrder::PayFunc check) {
    order_ = std::move(order);
    restore_ = std::move(restore);
    check_ = std::move(check);
}

} // namespace cw
