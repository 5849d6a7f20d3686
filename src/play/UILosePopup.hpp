#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class Button;
class FieldBinder;
class PopupOpener;
class Text;

// The lose popup: five more moves for coins (dearer by 50 with every continue of the attempt, and
// with a rainbow piece from the second one on) or for a video, or give up to the final lose popup.
class UILosePopup : public Component {
public:
    static constexpr int kExtraCostStep = 50;
    static constexpr int kContinueMoves = 5;
    // Reward pictures of the flying icons.
    static constexpr int kFiveMovesPicture = 5;
    static constexpr int kRainbowPicture = 3;

    Handle<Text> keepCost;
    // Scene openers; found in the play scene by name when the template leaves them empty.
    Handle<PopupOpener> shopPopup, finalLosePopup;
    std::string flyPrefab = "Prefabs/PlayScene/FlyItem";
    Handle<GameObject> rainbow, fiveMoves;
    Handle<Button> keepButton, adButton, exitButton;

    static constexpr const char* kFinalLoseOpener = "Popups/FinalLosePopup";
    static constexpr const char* kShopOpener = "Popups/ShopPopup";

    int extraCost() const;
    // What the next continue for coins costs.
    int Price() const;

    static void Bind(FieldBinder& b, UILosePopup& p);
    void Awake() override;
    void Start() override;

    void KeepButtonClick();
    void WatchAd();
    void ExitButtonClick();

private:
    // Steps shared by both continues: the icons fly, the moves are given, the popup closes.
    void GiveContinue();
};

} // namespace cw
