#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;
class IAPProduct;
class Text;

// One product of the shop: a coin pack, a booster bundle or the remove-ads purchase. The cell names
// its product by store id; the shop fills it from the product list. What a purchase gives is what
// the platform confirms for it, credited by the goods granter.
class ShopItem : public Component {
public:
    Handle<Text> price;
    Handle<Text> amount;
    // The remove-ads button, made unclickable and grey once ads are gone.
    Handle<GameObject> remove;
    // The buy button of a coin pack or a booster bundle.
    Handle<GameObject> buyBtn;
    std::string storeId;
    // The product shown, by id: the module's list is rebuilt after each purchase.
    int product = 0;

    void Awake() override;
    void SetData(const IAPProduct& p);
    IAPProduct* Product() const;

    // Buys a coin pack or a booster bundle.
    void OnCoinClick();
    void OnReADClick();
    // Greys the remove-ads button and takes no more taps on it.
    void ShowAdsRemoved();
    bool Buying() const { return buying_; }

    static void Bind(FieldBinder& b, ShopItem& s);

private:
    bool buying_ = false;
};

} // namespace cw
