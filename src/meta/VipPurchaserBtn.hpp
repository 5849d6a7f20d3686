#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class Client;
class FieldBinder;
class PopupOpener;

// The map's VIP button: shown to a player who is not a VIP where the build sells (also when the
// configuration changes while it is on screen); it opens the VIP popup. It is the button VIPManager
// shows and hides as the subscription comes and goes.
class VipPurchaserBtn : public Component {
public:
    Handle<PopupOpener> vipPopup;
    Handle<GameObject> btn;

    void Awake() override;
    void OnDestroy() override;
    // Shown when `active` and the build sells.
    void SetBtnState(bool active);
    void OnClick();

    static void Bind(FieldBinder& b, VipPurchaserBtn& v);

private:
    Handle<Client> configClient_;
    int configListener_ = 0;
};

} // namespace cw
