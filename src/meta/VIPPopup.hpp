#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

#include <string>

namespace cw {

class FieldBinder;
class Text;

// What the VIP club gives, its weekly price and the button that joins it: the subscription whose
// store id is "product_vip_1". A confirmed purchase makes the player a VIP at once.
class VIPPopup : public Component {
public:
    // The price the texts show while the store has not said its own.
    static constexpr std::string_view kDefaultPrice = "$2.99";

    Handle<Text> btnText;
    Handle<Text> longText;
    Handle<GameObject> trialBtn;
    Handle<GameObject> privacyBtn;
    Handle<GameObject> termsBtn;
    Handle<GameObject> closeBtn;

    void Awake() override;
    void OnTrialClick();
    bool Buying() const { return buying_; }

    static void Bind(FieldBinder& b, VIPPopup& p);

private:
    void ShowTexts();

    bool buying_ = false;
};

} // namespace cw
