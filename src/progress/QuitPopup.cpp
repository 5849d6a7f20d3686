/*
 * Wires the two buttons of the quit prompt to OnYes and OnNo. Both play the click sound and close
 * the popup; OnYes then asks the client's native module to quit.
 */
#include "progress/QuitPopup.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "meta/AudioManager.hpp"
#include "ui/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Button.hpp"

namespace cw {

CW_REGISTER_COMPONENT(QuitPopup);

void QuitPopup::Bind(FieldBinder& b, QuitPopup& p) {
    b.Ref("yesButton", p.yesButton);
    b.Ref("noButton", p.noButton);
}

void QuitPopup::Awake() {
    // The listeners hold a handle and test it, so a click arriving after the component is gone
    // does nothing.
    Handle<QuitPopup> self(this);
    if (yesButton)
        yesButton->onClick.AddListener([self] {
            if (self) self->OnYes();
        });
    if (noButton)
        noButton->onClick.AddListener([self] {
            if (self) self->OnNo();
        });
}

void QuitPopup::OnYes() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
    Client* client = Client::Ins();
    // The popup has already been closed by now, so without a client or native module the answer
    // only dismisses it.
    if (!client || !client->Native) return;
    Log::Info("[QuitPopup] the player leaves the game");
    client->Native->Quit();
}

void QuitPopup::OnNo() {
    if (AudioManager* audio = AudioManager::instance()) audio->ButtonClickAudio();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

} // namespace cw
