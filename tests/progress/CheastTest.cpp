/*
 * Covers the air-drop chest, the level chest, the star rewards and the chest button's cool-down on
 * the map. Tests start a game, pass levels to earn stars, open the popup through a real opener and
 * press its buttons. Claims behind a video are completed by FinishVideo, and the outcome is read
 * from the player record, the action points, the preferences and the reported events. The level
 * chest takes its level from a preference, which has to be set before the popup opens.
 */
#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/CheastButton.hpp"
#include "progress/CheastPopup.hpp"
#include "progress/Constants.hpp"
#include "progress/LevelCheastPopup.hpp"
#include "progress/StarsItem.hpp"
#include "progress/StarsPopup.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class CheastTest : public MetaFixture {
protected:
    CheastTest() { MakeCanvas(); }
    // Opens the prefab through a PopupOpener on a throwaway object and runs one frame before
    // returning the requested component. The result is null if no popup was made or it lacks a T,
    // so callers assert on it where that matters.
    template <typename T> T* Open(const char* prefab) {
        GameObject* object = GameObject::Create("Opener");
        PopupOpener* opener = object->AddComponent<PopupOpener>();
        opener->popupPrefab = prefab;
        GameObject* popup = opener->OpenPopup(true, false);
        Frames(1);
        return popup ? popup->GetComponent<T>() : nullptr;
    }
    static GameData& Data() { return *GameData::Ins(); }
};

TEST_F(CheastTest, TheAirDropChestOffersTwoBoostersOfTheOpenedLevel) {
    StartGame(100, true);
    // Passing levels 1 to 56 makes 57 the opened level, the one the popup is expected to offer
    // boosters for.
    PassLevels(1, 56, 1);
    CheastPopup* popup = Open<CheastPopup>("Prefabs/Map/CheastPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentLevel, 57);
    EXPECT_EQ(popup->Items[0]->_type, static_cast<int>(RewardType::SingleBreaker));
    EXPECT_EQ(popup->Items[1]->_type, static_cast<int>(RewardType::RowBreaker));
    popup->videoButton->Press();
    // The reward depends on the video's answer, so nothing below can be checked before the video
    // is finished.
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_TRUE(ActionPointManager::Ins()->IsInfiniteAP());
    EXPECT_EQ(Data().GetItemAmount(RewardType::SingleBreaker), 1);
    EXPECT_EQ(Data().GetRowBreaker(), 1);
    EXPECT_TRUE(Reported("降落伞宝箱领取"));
    EXPECT_TRUE(popup->GetComponent<Popup>()->Closing());
}

TEST_F(CheastTest, AnUnfinishedVideoOpensNoChest) {
    StartGame(30, true);
    CheastPopup* popup = Open<CheastPopup>("Prefabs/Map/CheastPopup");
    popup->videoButton->Press();
    ASSERT_TRUE(FinishVideo(R"({"Status":false})"));
    EXPECT_FALSE(ActionPointManager::Ins()->IsInfiniteAP());
    EXPECT_EQ(Data().GetItemAmount(RewardType::SingleBreaker), 0);
}

// One state of the level chest and the buttons expected for it. The video claim needs 15 stars in
// the group and the normal claim 30; a label shows progress towards its own threshold until that
// is reached.
struct LevelChestCase {
    int chestLevel;
    int maxLevel;
    int starsInGroup; // of the ten levels ending at the chest
    bool video;
    bool normal;
    const char* adLabel;
    const char* normalLabel;
};

class LevelChest : public CheastTest, public ::testing::WithParamInterface<LevelChestCase> {};

TEST_P(LevelChest, ButtonsFollowTheStarsOfItsTenLevels) {
    const LevelChestCase& c = GetParam();
    StartGame(c.maxLevel, true);
    // A chest closes a group of ten: chest 30 covers levels 21 to 30. Chest 0 gives -9 and chest
    // 40 lies beyond a maximum of 30, so the condition below passes no levels for either.
    const int first = c.chestLevel - 9;
    if (first >= 1 && c.chestLevel <= c.maxLevel && c.starsInGroup > 0) {
        // Three stars a level, the last ones making up the count.
        int left = c.starsInGroup;
        // With 17 stars, five levels get three each and the sixth gets two, and the remaining four
        // stay unplayed.
        for (int level = first; level <= c.chestLevel && left > 0; ++level) {
            PassLevels(level, level, std::min(left, 3));
            left -= std::min(left, 3);
        }
    }
    SafePrefs::SetInt("test", Configure::CURRENT_LEVELCHEAST_LEVEL, c.chestLevel);
    LevelCheastPopup* popup = Open<LevelCheastPopup>("Prefabs/Map/LevelCheastPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->WatchAD->interactable, c.video);
    EXPECT_EQ(popup->Normal->interactable, c.normal);
    // "Go" in the table stands for the localized text, while counts such as "14/15" are compared
    // as they are. The normal label treats "Get" the same way.
    EXPECT_EQ(popup->ADText->text, c.adLabel == std::string("Go") ? LocalizedUtil::t("Go") : c.adLabel);
    EXPECT_EQ(popup->NormalText->text,
              c.normalLabel == std::string("Get") ? LocalizedUtil::t("Get") : c.normalLabel);
    EXPECT_EQ(popup->items[0]->_type, CheastPopup::BoosterKind(c.chestLevel));
    // A disabled claim gives nothing even when called.
    const int coins = Data().PlayerCoin();
    // Calling the handlers directly bypasses the disabled buttons, so the handlers themselves must
    // refuse: no coins change and no video starts.
    if (!c.normal) popup->OnNormalClick();
    if (!c.video) popup->OnVideoClick();
    EXPECT_EQ(Data().PlayerCoin(), coins);
    EXPECT_EQ(VideosShown(), 0);
}

// 17 stars open the video claim only, 30 open both, and 14 miss even the lower threshold by one.
INSTANTIATE_TEST_SUITE_P(
    Stars, LevelChest,
    ::testing::Values(LevelChestCase{30, 30, 17, true, false, "Go", "17/30"},
                      LevelChestCase{10, 30, 30, true, true, "Go", "Get"},
                      LevelChestCase{20, 30, 14, false, false, "14/15", "14/30"},
                      // Past the last shipped level and before the first chest: no group, no reading past it.
                      LevelChestCase{40, 30, 0, false, false, "0/15", "0/30"},
                      LevelChestCase{0, 30, 0, false, false, "0/15", "0/30"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and needs them
        // unique; level and stars together tell the rows apart.
        return "Level" + std::to_string(info.param.chestLevel) + "Stars" +
               std::to_string(info.param.starsInGroup);
    });

TEST_F(CheastTest, TheNormalAndTheVideoClaimEachSendTheirOwnLabel) {
    StartGame(30, true);
    PassLevels(1, 10, 3);
    // Sets a known count after the levels were passed, so the chest's 5 points show as exactly 15.
    ActionPointManager::Ins()->_CurrrntAP = 10;
    SafePrefs::SetInt("test", Configure::CURRENT_LEVELCHEAST_LEVEL, 10);
    LevelCheastPopup* popup = Open<LevelCheastPopup>("Prefabs/Map/LevelCheastPopup");
    const int coins = Data().PlayerCoin();
    popup->Normal->Press();
    EXPECT_EQ(Data().PlayerCoin(), coins + 30);
    EXPECT_EQ(Data().GetRowBreaker(), 1); // kind(10) = 1
    EXPECT_EQ(ActionPointManager::Ins()->CurrentAP(), 15);
    std::optional<JObject> sent = Reported("阶段宝箱按钮");
    ASSERT_TRUE(sent);
    // The event carries just the key of the claim that was used, so the presence of one and
    // absence of the other tells the two apart.
    EXPECT_TRUE((*sent)["正常获得"].IsValid());
    EXPECT_FALSE((*sent)["看广告获得"].IsValid());

    clock.Advance(1.0);
    // The chest level is set again before each opening, so the second popup does not depend on
    // what the first claim left in the preference.
    SafePrefs::SetInt("test", Configure::CURRENT_LEVELCHEAST_LEVEL, 10);
    popup = Open<LevelCheastPopup>("Prefabs/Map/LevelCheastPopup");
    popup->WatchAD->Press();
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    sent = Reported("阶段宝箱按钮");
    ASSERT_TRUE(sent);
    EXPECT_TRUE((*sent)["看广告获得"].IsValid());
    EXPECT_FALSE((*sent)["正常获得"].IsValid());
    // Counted from the same starting amount as the first claim: 30 coins from each of the two.
    EXPECT_EQ(Data().PlayerCoin(), coins + 60);
}

TEST_F(CheastTest, StarRewardsSpendFifteenStarsForTenCoins) {
    StartGame(30);
    // 44 stars: 14 levels of three and one of two.
    PassLevels(1, 14, 3);
    PassLevels(15, 15, 2);
    ASSERT_EQ(Data().NoReceiveStar(), 44);
    StarsPopup* popup = Open<StarsPopup>("Prefabs/Map/StarsPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->receiveBtn->gameObject()->ActiveSelf());
    popup->receiveBtn->Press();
    // Each press takes 15: 44 leaves 29, still enough for a second, and 29 leaves 14.
    EXPECT_EQ(Data().NoReceiveStar(), 29);
    EXPECT_EQ(Data().PlayerCoin(), 10);
    EXPECT_TRUE(popup->receiveBtn->gameObject()->ActiveSelf());
    popup->receiveBtn->Press();
    EXPECT_EQ(Data().NoReceiveStar(), 14);
    EXPECT_EQ(Data().PlayerCoin(), 20);
    // At 14 stars the reward is out of reach, so the button is hidden and the text asks for the
    // one star missing.
    EXPECT_FALSE(popup->receiveBtn->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->needText->text, LocalizedUtil::t(LString::StarsPopup_NeedStar, 1));
    // Stored at once.
    EXPECT_EQ(SafePrefs::GetInt("test", GameData::kReceiveStar, 0), 30);
    // The list has one row per ten levels; 27 stars show the other mark than 28.
    ASSERT_EQ(popup->levelList->ChildCount(), 3);
    // Levels 1 to 10 have all 30 of their stars, so the first row is unlocked. The third covers
    // levels 21 to 30, none of them reached.
    StarsItem* first = popup->levelList->GetChild(0)->GetComponent<StarsItem>();
    EXPECT_TRUE(first->unlock->ActiveSelf());
    StarsItem* third = popup->levelList->GetChild(2)->GetComponent<StarsItem>();
    EXPECT_TRUE(third->locked->ActiveSelf());
}

TEST_F(CheastTest, TheChestButtonKeepsItsCoolDownAcrossARestart) {
    StartGame(30);
    GameObject* holder = GameObject::Create("Holder", world().Find("Canvas"));
    GameObject* button = GameObject::Create("Chest", holder);
    button->AddComponent<RectTransform>();
    button->AddComponent<cw::Button>();
    CheastButton* chest = holder->AddComponent<CheastButton>();
    // The button is assigned before the first frame runs, so it is in place when the component
    // first updates.
    chest->button = button;
    Frames(1);
    ASSERT_TRUE(chest->Shown());
    chest->OnClick();
    EXPECT_FALSE(chest->Shown());
    EXPECT_EQ(SafePrefs::GetLong("test", CheastButton::CHEASTcLICK, 0), TimeUtil::Timestamp());
    // 100 s later a new scene shows it again after the 320 s that are left.
    WallClock::Advance(100);
    // Destroying the holder discards the component's own countdown, leaving the stored click time
    // as the only source for the new one.
    world().Destroy(holder);
    Frames(1);
    holder = GameObject::Create("Holder", world().Find("Canvas"));
    button = GameObject::Create("Chest", holder);
    button->AddComponent<RectTransform>();
    button->AddComponent<cw::Button>();
    chest = holder->AddComponent<CheastButton>();
    chest->button = button;
    Frames(1);
    EXPECT_FALSE(chest->Shown());
    EXPECT_EQ(chest->remainTime, Constants::CheastCD - 100);
    // Of the 420 s cool-down 320 s remain: after 319 s the chest is still hidden, and 1.5 s more
    // takes it past the end.
    clock.Advance(319.0);
    EXPECT_FALSE(chest->Shown());
    clock.Advance(1.5);
    EXPECT_TRUE(chest->Shown());
}

} // namespace
