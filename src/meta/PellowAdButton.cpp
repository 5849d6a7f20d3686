/*
 * Offers a house ad on the map and pays coins once it is granted. Wanted decides whether the
 * button shows, first in Awake and again at each click; OnClick then shows the ad, and its answer
 * opens the reward popup.
 */
#include "meta/PellowAdButton.hpp"

#include "client/AdsModule.hpp"
#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "meta/GetItemPopup.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/RewardType.hpp"

#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(PellowAdButton);

void PellowAdButton::Bind(FieldBinder& b, PellowAdButton& p) {
    b.Field("coins", p.coins);
}

bool PellowAdButton::Wanted() {
    const Client* c = Client::Ins();
    // A missing client, configuration or ads module counts as not wanted.
    return c && c->Config && c->Config->TVMode && c->Ads && c->Ads->IsPellowAdReady();
}

void PellowAdButton::Awake() {
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener([self = Handle<PellowAdButton>(this)] {
            if (self) self->OnClick();
        });
    gameObject()->SetActive(Wanted());
}

void PellowAdButton::OnClick() {
    // The hiding window may have begun while the map was open.
    if (!Wanted()) {
        gameObject()->SetActive(false);
        return;
    }
    FeatureHooks::ButtonClick();
    // Copied, so the answer can pay without touching the button, which may be gone by then.
    const int amount = coins;
    // Wanted has just checked the client and its ads module, so neither is tested again.
    Client::Ins()->Ads->ShowPellowAd([amount](bool granted) {
        if (!granted) return;
        JObject entry;
        entry["itemId"] = static_cast<int>(RewardType::PlayCoin);
        entry["amount"] = amount;
        JArray rewards;
        rewards.Add(entry);
        GetItemPopup::Show(rewards, false);
    });
}

} // namespace cw
