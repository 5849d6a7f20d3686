#include "client/BackKeyQuit.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "ui/BackKey.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace cw {

void BackKeyQuit::LateUpdate() {
    // The screen is judged as it was before this frame: by now a dialog may already have closed on
    // this very press.
    const bool taken = screenTookBack_;
    screenTookBack_ = screenTakesBack && screenTakesBack();
    if (!Input::GetKeyUp(KeyCode::Escape) || taken) return;
    // A window or the scene answered this press (a popup closed, the map asked before quitting).
    if (BackKey::Poll()) return;
    Client* client = Client::Ins();
    if (!client || !client->Native) return;
    Log::Info("[BackKeyQuit] the back key leaves the game");
    client->Native->OnBackKey();
}

} // namespace cw
