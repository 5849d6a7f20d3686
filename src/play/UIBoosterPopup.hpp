#pragma once

#include "board/BoardTypes.hpp"

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"
#include "engine/sequence/Sequence.hpp"

#include <string>
#include <vector>

namespace cw {

class Button;
class FieldBinder;
class Image;
class PopupOpener;
class Text;

// Sells one booster kind (the one GameData.NowBoosterType names) for coins in two pack sizes, from
// the play scene's panel or the map's level popup.
class UIBoosterPopup : public Component {
public:
    Handle<Text> cost1;
    Handle<Text> cost2;
    Handle<Image> boosterImg;
    Handle<Text> title;
    Handle<Text> description; // what the booster does
    // What each pack holds, shown beside its price.
    Handle<Text> amount1;
    Handle<Text> amount2;
    Handle<Button> buy1Button;
    Handle<Button> buy2Button;
    Handle<Button> closeButton;
    bool clicking = false;
    Handle<PopupOpener> shopPopup;
    // The picture of each booster kind, by its inventory number.
    std::vector<std::string> boosterSprites;

    void Awake() override;
    void Start() override;

    // `package` 1 is the first pack; any other value the second.
    void BuyButtonClick(int package);
    void CloseButtonClick();

    BOOSTER_TYPE Kind() const { return _type; }
    int Cost(int package) const { return package == 1 ? _cost1 : _cost2; }
    int PackSize(int package) const { return package == 1 ? _amount1 : _amount2; }

    static void Bind(FieldBinder& b, UIBoosterPopup& p);

private:
    // Coins ran short: the shop, where the build sells coins.
    void OpenShopForCoins();
    Sequence ClearClicking();
    void BackToBoard();

    BOOSTER_TYPE _type = BOOSTER_TYPE::NONE;
    int _cost1 = 0;
    int _cost2 = 0;
    int _amount1 = 0;
    int _amount2 = 0;
};

} // namespace cw
