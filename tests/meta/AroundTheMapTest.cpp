#include "meta/MetaFixture.hpp"

#include "meta/AdButton.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/DailyRewardsInterface.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/Package.hpp"
#include "meta/RewardItem.hpp"
#include "meta/SettingPopup.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/CheastPopup.hpp"
#include "progress/MapScene.hpp"
#include "ui/Popup.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class AroundTheMapTest : public MetaFixture {
protected:
    MapScene& Map() { return *MapScene::Ins(); }
    // Taps the object where the player sees it and lets the popup come up.
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->name;
        input.Tap(ScreenCenterOf(o));
        Frames(2);
    }
    template <typename T> T* Open(const Handle<PopupOpener>& opener) {
        return opener && opener->insPopup ? opener->insPopup->GetComponent<T>() : nullptr;
    }
    GetItemPopup* RewardPopup() {
        PopupOpener* opener = GameData::Ins()->getItemPopup.Get();
        return opener && opener->insPopup ? opener->insPopup->GetComponent<GetItemPopup>() : nullptr;
    }
    void CollectRewards() {
        Handle<GetItemPopup> reward(RewardPopup());
        ASSERT_TRUE(reward);
        Tap(reward->getBtn.Get());
        clock.Advance(2.2);
        // Without the video offer it has closed by itself.
        if (reward && reward->closeBtn && reward->closeBtn->ActiveInHierarchy()) Tap(reward->closeBtn.Get());
        clock.Advance(0.6);
    }
};

// A new player's first visit: the calendar opens by itself, the gift goes to the bag, the bag shows it,
// settings open and close, the air-drop chest and the map video pay through the reward popup, and the
// map is usable again after each.
TEST_F(AroundTheMapTest, FromTheMapThroughEveryPopupAndBack) {
    StartGame(30, true);
    OpenMap();
    DailyRewardsInterface* calendar = Open<DailyRewardsInterface>(Map().dailyRewardPopup);
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(Map().dailyRewardRedPoint->ActiveSelf());
    const int giftKind = calendar->days[0]->_type;
    const int before = GameData::Ins()->GetItemAmount(static_cast<RewardType>(giftKind));
    Tap(calendar->signButton->gameObject());
    EXPECT_GT(GameData::Ins()->GetItemAmount(static_cast<RewardType>(giftKind)), before);
    clock.Advance(1.7);
    EXPECT_FALSE(Map().dailyRewardPopup->insPopup);
    EXPECT_FALSE(Map().dailyRewardRedPoint->ActiveSelf());
    CollectRewards();

    // The bag: a booster gift shows its frame, coins are counted on the map instead.
    Tap(Map().inventoryBtn.Get());
    Package* bag = Open<Package>(Map().inventoryPopup);
    ASSERT_NE(bag, nullptr);
    const bool inBag = giftKind != static_cast<int>(RewardType::PlayCoin);
    EXPECT_EQ(bag->VisibleFrames(), inBag ? 1 : 0);
    EXPECT_EQ(bag->nothing->ActiveSelf(), !inBag);
    Tap(bag->closeButton->gameObject());
    clock.Advance(0.6);

    // Settings open over the map and close again.
    Tap(Map().settingsBtn.Get());
    SettingPopup* settings = Open<SettingPopup>(Map().settingsPopup);
    ASSERT_NE(settings, nullptr);
    Tap(settings->musicOn->gameObject());
    EXPECT_FALSE(BackgroundMusic::MusicOn());
    Tap(settings->musicOff->gameObject());
    EXPECT_TRUE(BackgroundMusic::MusicOn());
    Tap(settings->closeButton->gameObject());
    clock.Advance(0.6);
    EXPECT_FALSE(Map().settingsPopup->insPopup);

    // The air-drop chest for a video.
    Tap(Map().cheastBtn.Get());
    CheastPopup* chest = Open<CheastPopup>(Map().cheastPopup);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(Map().cheastBtn->ActiveSelf());
    Tap(chest->videoButton->gameObject());
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_TRUE(ActionPointManager::Ins()->IsInfiniteAP());
    CollectRewards();
    clock.Advance(0.6);

    // The map video: ten coins, then the countdown.
    const int coins = GameData::Ins()->PlayerCoin();
    Tap(Map().mapAdBtn.Get());
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins + 10);
    CollectRewards();
    EXPECT_FALSE(Map().mapAdBtn->GetComponent<AdButton>()->CanWatchAd());
    // The counter follows the coins.
    clock.Advance(0.6);
    EXPECT_EQ(Map().coinText->text, std::to_string(GameData::Ins()->PlayerCoin()));

    // Back on the map: a level opens as before.
    Tap(Map().LevelButton(1));
    EXPECT_TRUE(UILevel::nowLevelPopup);
}

} // namespace
