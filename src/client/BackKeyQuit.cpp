#include "client/BackKeyQuit.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"

#include "engine/input/Input.hpp"

namespace cw {

void BackKeyQuit::LateUpdate() {
    // The screen is judged as it was before this frame: by now a dialog may already have closed on
    // this very press.
    const bool taken = screenTookBack_;
    screenTookBack_ = screenTakesBack && screenTakesBack();
    if (taken || !Input::GetKeyUp(KeyCode::Escape)) return;
    if (Client* client = Client::Ins(); client && client->Native) client->Native->OnBackKey();
}

} // namespace cw
