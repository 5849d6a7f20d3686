#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace cw {

class FieldBinder;
class PopupOpener;
class ShopItem;

// The shop: coin packs, booster bundles and the remove-ads purchase with its restore button. Each
// cell shows the product its store id names; a cell whose product is not on sale is hidden, and a
// shop with no products at all says the store is unavailable.
class UIShopPopupMap : public Component {
public:
    std::vector<Handle<GameObject>> hideObjects;
    // The more button.
    Handle<GameObject> go;
    Handle<PopupOpener> adPopup;
    // The restore button.
    Handle<GameObject> ResumeButton;
    std::vector<Handle<ShopItem>> ShopItems;
    // The cell of the remove-ads purchase.
    Handle<ShopItem> remove;
    // Shown instead of the cells while the store has no products.
    Handle<GameObject> unavailable;
    Handle<GameObject> closeBtn;
    int removeAdsProduct = 0;

    void Awake() override;
    void Start() override;

    void GoClick();
    void OnRestoreClick();
    void CloseClick();
    bool Filled() const { return filled_; }
    bool Restoring() const { return restoring_; }

    // The analytics of a purchase tapped in the shop.
    static void BuyClick(std::string_view productId);

    static void Bind(FieldBinder& b, UIShopPopupMap& p);

private:
    void Fill();
    void AdsRemoved();

    bool filled_ = false;
    bool restoring_ = false;
};

} // namespace cw
