#pragma once

#include "engine/core/Handle.hpp"
#include "engine/json/JArray.hpp"
#include "engine/scene/Component.hpp"

#include <functional>
#include <optional>
#include <string>

namespace cw {

class FieldBinder;
class IAPProduct;
class Text;

// One product of the shop: a coin pack, a booster bundle (`multiple` > 0) or the remove-ads purchase.
// The cell names its product by store id; the shop fills it from the product list.
class ShopItem : public Component {
public:
    Handle<Text> price;
    Handle<Text> amount;
    // The remove-ads button, made unclickable and grey once ads are gone.
    Handle<GameObject> remove;
    // The buy button of a coin pack or a booster bundle.
    Handle<GameObject> buyBtn;
    std::string storeId;
    int multiple = 0;
    // The product shown, by id: the module's list is rebuilt after each purchase.
    int product = 0;

    void Awake() override;
    void SetData(const IAPProduct& p);
    IAPProduct* Product() const;

    void OnCoinClick();
    void OnPropsClick(int multiple);
    void OnReADClick();
    // Greys the remove-ads button and takes no more taps on it.
    void ShowAdsRemoved();
    bool Buying() const { return buying_; }

    // The reward list of booster bundle `multiple`.
    static JArray PropsRewards(int multiple);

    static void Bind(FieldBinder& b, ShopItem& s);

private:
    // Buys the product; `paid` gets the goods of a purchase the store confirmed, failures tell the
    // player. A tap while a purchase runs does nothing.
    void Buy(std::function<void(const std::optional<JArray>&)> paid);

    bool buying_ = false;
};

} // namespace cw
