#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class FieldBinder;
class StarterpackBtn;
class Text;

// The starter pack: bought once (the purchase variant), or earned with the fifth rewarded video (the
// video variant, the one with a times text). The product is the one whose store id is
// "product_gift_new", wherever the list has it; what it gives is what the platform confirms for it.
class StarterpackPopup : public Component {
public:
    static constexpr int kVideos = 5;

    // The product on sale, by id; 0 while the list has none.
    int product = 0;
    Handle<Text> timesTip;
    Handle<Text> price;
    Handle<GameObject> buyBtn;
    Handle<GameObject> closeBtn;
    // The button that opened the popup, hidden once the pack is obtained.
    Handle<StarterpackBtn> button;

    void Awake() override;
    void Start() override;
    void OnBuyClick();
    void OnVideoClick();
    bool Buying() const { return buying_; }

    static void Bind(FieldBinder& b, StarterpackPopup& p);

private:
    void FindProduct();
    void RefreshTimes();
    // The button goes and the popup closes.
    void Obtained();
    void Close();

    bool buying_ = false;
};

} // namespace cw
