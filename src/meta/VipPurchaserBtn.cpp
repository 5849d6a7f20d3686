/*
 * Wires the map's VIP button to its popup and decides when it is visible. Awake registers the
 * object with VIPManager, which can then show or hide it, and listens for configuration changes;
 * OnDestroy undoes both.
 */
#include "meta/VipPurchaserBtn.hpp"

#include "meta/AudioManager.hpp"
#include "meta/ShopProducts.hpp"
#include "meta/VIPManager.hpp"
#include "ui/Popup.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/StatEvent.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(VipPurchaserBtn);

void VipPurchaserBtn::Bind(FieldBinder& b, VipPurchaserBtn& v) {
    b.Ref("vipPopup", v.vipPopup);
    b.Ref("btn", v.btn);
}

void VipPurchaserBtn::Awake() {
    // Without a separate click target the component's own object has to carry the Button.
    GameObject* target = btn ? btn.Get() : gameObject();
    if (Button* button = target->GetComponent<Button>())
        button->onClick.AddListener([self = Handle<VipPurchaserBtn>(this)] {
            if (self) self->OnClick();
        });
    if (VIPManager* vip = VIPManager::Ensure()) vip->vipButton = Handle<GameObject>(gameObject());
    SetBtnState(!VIPManager::IsVip());
    if (Client* client = Client::Ins(); client && client->Config) {
        // The client is remembered with the listener id, so OnDestroy removes the listener from
        // the same client it was added to.
        configClient_ = client;
        configListener_ = client->Config->OnChange.AddListener([self = Handle<VipPurchaserBtn>(this)] {
            if (self) self->SetBtnState(!VIPManager::IsVip());
        });
    }
}

void VipPurchaserBtn::OnDestroy() {
    if (Client* client = configClient_.Get(); client && client->Config && configListener_)
        client->Config->OnChange.RemoveListener(configListener_);
    configListener_ = 0;
    // Only its own registration is cleared; a newer button that has taken the place keeps it.
    if (VIPManager* vip = VIPManager::Ins(); vip && vip->vipButton.Get() == gameObject())
        vip->vipButton.Reset();
}

void VipPurchaserBtn::SetBtnState(bool active) {
    gameObject()->SetActive(active && ShopProducts::Supported());
}

void VipPurchaserBtn::OnClick() {
    if (!ShopProducts::Supported()) return;
    PopupOpener* opener = vipPopup.Get();
    // While the opener has a popup, a click neither opens another nor triggers the event again.
    if (!opener || opener->insPopup) return;
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    opener->OpenPopup(true, false);
    StatEvent::VipClub.Trigger();
}

} // namespace cw
