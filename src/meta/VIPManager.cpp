/*
 * Holds the VIP flag on a persistent singleton, answers the scene change from it and switches the
 * map's button whenever the flag is set or cleared.
 */
#include "meta/VIPManager.hpp"

#include "startup/SceneTransition.hpp"

#include "engine/templates/ComponentRegistry.hpp"

namespace cw {

CW_REGISTER_COMPONENT(VIPManager);

void VIPManager::Awake() {
    PersistentSingleton<VIPManager>::Awake();
    // A duplicate instance leaves here, so the scene change gets its answer from the registered
    // one.
    if (Ins() != this) return;
    // The scene change leaves the level's banner out for a VIP.
    vipAnswer_ = SceneTransition::isVip.Connect([this] { return isVip; });
}

void VIPManager::SubscriptionInTheTime() {
    isVip = true;
    ShowButton(false);
}

void VIPManager::SubscriptionObsolete() {
    isVip = false;
    ShowButton(true);
}

void VIPManager::CheckSubscription() {
    if (!isVip) ShowButton(true);
}

VIPManager* VIPManager::Ensure() {
    if (Ins()) return Ins();
    return GameObject::Create("VIPManager")->AddComponent<VIPManager>();
}

void VIPManager::ShowButton(bool shown) {
    if (GameObject* button = vipButton.Get()) button->SetActive(shown);
}

} // namespace cw
