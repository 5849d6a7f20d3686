#pragma once

#include "client/BaseModule.hpp"
#include "client/IAPProduct.hpp"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace cw {

// In-app purchases: the products, the purchase through the platform and the host's store, the
// paid goods, the host's store prices and the remove-ads flag.
//
// Paid goods are kept in the encrypted store from the moment the platform reports them until the
// game has granted them, so a kill in between grants them at the next start, once.
class IAPModule : public BaseModule {
public:
    // Store key of the remove-ads purchase.
    static constexpr std::string_view IS_REMOVE_AD = "IS_REMOVE_AD";
    // Store key of the paid orders not granted yet: [{"orderId", "goods"}].
    static constexpr std::string_view PAID_ORDERS = "IAP_PAID_ORDERS";
    // Store key of the ids of paid orders kept or granted whose receipt the platform has not
    // confirmed yet: they are named again at the next look-up, so a reply lost on its way costs
    // nothing and a repeated order is never granted twice.
    static constexpr std::string_view ACK_ORDERS = "IAP_ACK_ORDERS";
    static constexpr std::size_t kMaxDelivered = 50;

    // Listens for the host's store prices ("IAP.Update", kept under "IAPPrice" in the host layer)
    // and for "IAP.Result", which looks up the paid orders.
    void Init(std::function<void()> cb) override;
    // Reads the stored remove-ads flag, looks up the paid orders, then the products.
    void Ready() override;
    void Destroy() override;

    // Products sorted by OrderIndex.
    std::vector<IAPProduct*> GetProductList();
    IAPProduct* Find(int id);
    std::size_t productListLength() const { return Products.size(); }
    // Reloads the products ("OfflineIAP" when packaged, else the platform); `cb` runs either way.
    void UpdateProducts(std::function<void()> cb);
    // Looks up the paid orders; `cb` gets all goods not granted yet (also those kept from an
    // earlier run) and must grant them: they are forgotten once it returns.
    void QueryResults(std::function<void(const JArray& goods)> cb);
    // As QueryResults; `after` gets the same goods once their grant is stored.
    void QueryResults(std::function<void(const JArray& goods)> cb,
                      std::function<void(const JArray& goods)> after);
    // Looks up the paid orders and hands everything kept to the goods handler of the moment the
    // reply arrives (kept for later when there is none); `after` gets what it was handed.
    void GrantPaid(std::function<void(const JArray& goods)> after);
    // Who grants paid goods: those found at start or on "IAP.Result", and those of a purchase, which
    // it grants before the purchase's callback runs. Goods kept from an earlier run go to it at once.
    void SetGoodsHandler(std::function<void(const JArray& goods)> handler);
    bool HasGoodsHandler() const { return static_cast<bool>(handler_); }
    // Hands `goods` of a finished purchase to the goods handler; false when there is none.
    bool GrantPurchase(const JArray& goods) const;
    // Who applies what a successful restore gives back, before the restore's callback runs.
    void SetRestoreHandler(std::function<void(const JArray& goods)> handler);
    const std::function<void(const JArray&)>& RestoreHandler() const { return restoreHandler_; }
    // Stores the remove-ads flag and tells the ads module (and through it the host).
    void SetADRemoved(bool removed);

    // The host's store calls; the native bridge's by default, a test's own when set.
    StrataPayOrder::PayFunc OrderFunc() const;
    StrataPayOrder::PayFunc RestoreFunc() const;
    StrataPayOrder::PayFunc CheckFunc() const;
    void SetHostStore(StrataPayOrder::PayFunc order, StrataPayOrder::PayFunc restore,
                      StrataPayOrder::PayFunc check);

    std::map<int, IAPProduct> Products;
    bool isADRemoved = false;

private:
    JArray GrantKept(const std::function<void(const JArray&)>& cb);
    // Asks for the paid orders, keeps them, then runs `then` (also when the call failed).
    void LookUp(std::function<void()> then);
    void KeepPaid(const JArray& paid);
    void TellAds() const;

    StrataPayOrder::PayFunc order_;
    StrataPayOrder::PayFunc restore_;
    StrataPayOrder::PayFunc check_;
    std::function<void(const JArray&)> handler_;
    std::function<void(const JArray&)> restoreHandler_;
    int priceListener_ = 0;
    int resultListener_ = 0;
};

} // namespace cw
