/*
 * Turns a platform order into a shop product and runs its purchase, restore and subscription check
 * through the host's store calls, which the owning IAPModule supplies. A purchase waits for the
 * host's answer; an offline order then uses its own payload as the goods, while other orders go
 * back through the module's look-up of paid orders. The answer callbacks hold the module pointer
 * and copies of the goods or id instead of the product, so the module has to outlive pending
 * answers.
 */
#include "client/IAPProduct.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/IAPModule.hpp"
#include "ui/Localization.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>

namespace cw {
namespace {

// Whole amounts lose their decimals: 6 gives "6.00" and then "6", while 4.5 stays "4.50" because
// just ".00" is cut.
std::string Price(float value) {
    std::string text = fmt::format("{:.2f}", value);
    if (text.ends_with(".00")) text.resize(text.size() - 3);
    return text;
}

} // namespace

IAPProduct::IAPProduct(IAPModule& owner, StrataPayOrder order, std::string payType)
    : PayOrder(std::move(order)), owner_(&owner) {
    // `order` has been moved from by now, so the fields are read from PayOrder.
    ID = PayOrder.ID;
    Name = PayOrder.Info["name"].OptString();
    Desc = PayOrder.Info["desc"].OptString();
    ImgName = PayOrder.Info["img"].OptString();
    const int type = PayOrder.Info["type"].OptInt(0);
    // A number outside 0 to 2, such as 3 or -1, becomes Consumable, so Type holds a declared
    // enumerator.
    Type = type >= 0 && type <= 2 ? static_cast<IAPProductType>(type) : IAPProductType::Consumable;
    Goods = PayOrder.Payload;
    CNPrice = PayOrder.CnPrice;
    USPrice = PayOrder.UsPrice;
    OrderIndex = PayOrder.OrderIndex;
    StoreID = PayOrder.StoreID;
    OtherInfo["productType"] = static_cast<int>(Type);
    OtherInfo["desc"] = Desc;
    OtherInfo["payType"] = std::move(payType);
}

void IAPProduct::Consumable(GoodsCallback callback, bool isOnline) {
    IAPModule* owner = owner_;
    const bool offline = PayOrder.isOffine;
    const JArray payload = Goods;
    PayOrder.StartPay(1, OtherInfo, owner->OrderFunc(),
                      [owner, offline, payload, isOnline, callback](const std::optional<JObject>& answer) {
                          if (!answer) {
                              callback(std::nullopt);
                              return;
                          }
                          if (offline) {
                              // The host alone confirms an offline order.
                              owner->GrantPurchase(payload);
                              // The payload is passed on whether or not a handler took it;
                              // `isOnline` plays no part for offline orders.
                              callback(payload);
                              return;
                          }
                          // The product reload is started but not waited for. Without `isOnline`
                          // the callback gets an empty array, which still differs from the absent
                          // value that means failure.
                          auto done = [owner, isOnline, callback](const JArray& goods) {
                              owner->UpdateProducts([] {});
                              callback(isOnline ? goods : JArray());
                          };
                          // Goods come only from what the platform says was paid.
                          if (owner->HasGoodsHandler()) {
                              owner->GrantPaid(done);
                              return;
                          }
                          if (!isOnline) {
                              // Nobody to grant them now: they wait for the next look-up.
                              callback(JArray());
                              return;
                          }
                          // Here `done` is the granting callback: the kept orders are forgotten
                          // once it returns, so the goods must be granted inside `callback`.
                          owner->QueryResults(done);
                      });
}

void IAPProduct::Restore(GoodsCallback callback) {
    if (Type == IAPProductType::Consumable) {
        Log::Warning("This Product is Consumable, can not restore!");
        return;
    }
    const JArray goods = Goods;
    IAPModule* owner = owner_;
    owner_->RestoreFunc()(PayOrder.ToJson(), [owner, goods, callback](const std::optional<JObject>& answer) {
        if (!StrataPayOrder::HostSucceeded(answer)) {
            callback(std::nullopt);
            return;
        }
        // The handler is read when the answer arrives, so one set after the call still applies the
        // goods.
        if (const auto& restore = owner->RestoreHandler()) restore(goods);
        callback(goods);
    });
}

void IAPProduct::CheckSubscription(std::function<void(bool)> callback) {
    if (Type != IAPProductType::Subscription) {
        Log::Warning("This Product is Subscription, can not check!");
        return;
    }
    // The list may be refilled before the host answers: the product is found again by its id.
    IAPModule* owner = owner_;
    const int id = ID;
    owner_->CheckFunc()(PayOrder.ToJson(), [owner, id, callback](const std::optional<JObject>& answer) {
        // A missing answer or a missing "IsAvailable" counts as not available and overwrites an
        // earlier true.
        const bool available = answer && (*answer)["IsAvailable"].OptBool(false);
        if (IAPProduct* product = owner->Find(id)) product->IsAvailable = available;
        callback(available);
    });
}

std::string IAPProduct::LocalPrice() const {
    if (!StoreID.empty() && Client::Ins() && Client::Ins()->Config) {
        const JToken store = (*Client::Ins()->Config)["IAPPrice"][StoreID];
        // An absent or empty store text falls through to the built-in prices, so a USPrice of 4.99
        // shows "$4.99".
        if (auto text = store.GetString(); text && !text->empty()) return *text;
    }
    if (Localization::Language() == LanguageEnum::zh) return "￥" + Price(CNPrice);
    return "$" + Price(USPrice);
}

} // namespace cw
