/*
 * Checks that a single VIPManager stays in place through duplicates and scene changes, and that
 * its three subscription entry points keep the VIP flag and the button's visibility in step.
 */
#include "meta/VIPManager.hpp"
#include "support/AppTest.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

#include <gtest/gtest.h>

using namespace cw;

namespace {

class VIPManagerTest : public test::AppTest {};

TEST_F(VIPManagerTest, OneInstanceSurvivesSceneChangesAndASecondRemovesItself) {
    VIPManager* first = VIPManager::Ensure();
    GameObject* other = GameObject::Create("another");
    other->AddComponent<VIPManager>();
    // The duplicate's object is expected to be gone after one frame, so look it up only after
    // that.
    Frames(1);
    EXPECT_EQ(VIPManager::Ins(), first);
    EXPECT_EQ(world().Find("another"), nullptr);
    world().DestroyScene();
    Frames(1);
    EXPECT_EQ(VIPManager::Ins(), first);
    EXPECT_FALSE(VIPManager::IsVip());
}

TEST_F(VIPManagerTest, EntryPointsSetTheFlagAndTheButton) {
    VIPManager* vip = VIPManager::Ensure();
    GameObject* button = GameObject::Create("VipButton");
    // Starting hidden makes the first check below prove that CheckSubscription shows the button to
    // a non-VIP.
    button->SetActive(false);
    vip->vipButton = button;

    vip->CheckSubscription();
    EXPECT_TRUE(button->ActiveSelf());
    vip->SubscriptionInTheTime();
    EXPECT_TRUE(VIPManager::IsVip());
    EXPECT_FALSE(button->ActiveSelf());
    vip->CheckSubscription(); // a VIP keeps the button hidden
    EXPECT_FALSE(button->ActiveSelf());
    vip->SubscriptionObsolete();
    EXPECT_FALSE(VIPManager::IsVip());
    EXPECT_TRUE(button->ActiveSelf());
}

} // namespace
