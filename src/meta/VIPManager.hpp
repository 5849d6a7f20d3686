#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Singleton.hpp"

namespace cw {

// Whether the player is a VIP this run, for the Parts that give VIP advantages. Nothing in the game
// sets it by itself: the three entry points are for whatever confirms a subscription.
class VIPManager : public PersistentSingleton<VIPManager> {
public:
    bool isVip = false;
    // The map's VIP button, while one is on screen.
    Handle<GameObject> vipButton;

    // A confirmed subscription: VIP, and the button that sells it is hidden.
    void SubscriptionInTheTime();
    // The subscription ended: no longer VIP, the button shows again.
    void SubscriptionObsolete();
    // Shows the button when the player is not a VIP.
    void CheckSubscription();

    // The instance, created on an object of its own when the game has none yet.
    static VIPManager* Ensure();
    static bool IsVip() { return Ins() && Ins()->isVip; }

    void Awake() override;

private:
    void ShowButton(bool shown);

    ScopedConnection vipAnswer_;
};

} // namespace cw
