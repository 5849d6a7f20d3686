/*
 * Opens the starter pack from a button, or hides the button when the stored mark says the pack was
 * obtained. OnClick picks the opener by whether the build sells and gives the popup a handle back
 * to this component, so that the popup can call Hide once the pack is obtained.
 */
#include "meta/StarterpackBtn.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/ShopProducts.hpp"
#include "meta/StarterpackPopup.hpp"
#include "ui/Popup.hpp"

#include "client/Defines.hpp"
#include "client/StatEvent.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(StarterpackBtn);

void StarterpackBtn::Bind(FieldBinder& b, StarterpackBtn& s) {
    b.Ref("starterpackPopup", s.starterpackPopup);
    b.Ref("starterpackPopupIap", s.starterpackPopupIap);
    b.Ref("btn", s.btn);
}

bool StarterpackBtn::Obtained() {
    return SafePrefs::GetBool("StarterpackBtn", Defines::hadAlreadyPayStarterpack, false);
}

void StarterpackBtn::Awake() {
    // Checked before the wiring, so an obtained pack gets no click listener at all.
    if (Obtained()) {
        Hide();
        return;
    }
    // Without a btn, the component's own object is taken as the button.
    GameObject* target = btn ? btn.Get() : gameObject();
    if (Button* button = target->GetComponent<Button>())
        button->onClick.AddListener([self = Handle<StarterpackBtn>(this)] {
            if (self) self->OnClick();
        });
}

void StarterpackBtn::OnClick() {
    PopupOpener* opener = ShopProducts::Supported() ? starterpackPopupIap.Get() : starterpackPopup.Get();
    // A tap while the opener still has an insPopup is ignored, and no event is sent for it.
    if (!opener || opener->insPopup) return;
    GameObject* popup = opener->OpenPopup(true, false);
    if (StarterpackPopup* pack = popup ? popup->GetComponent<StarterpackPopup>() : nullptr)
        pack->button = Handle<StarterpackBtn>(this);
    StatEvent::新手礼包.Trigger();
}

void StarterpackBtn::Hide() {
    gameObject()->SetActive(false);
}

} // namespace cw
