/*
 * Checks the reward popup from the call that shows a list to the callback that reports it closed.
 * Show() credits and stores the whole list at once, so the cells, the coin counter and the flight
 * only display a credit already made. Tests therefore check balances apart from what the popup
 * shows, run a frame before reading cells, and advance the clock through flight, offer and
 * closing. With Show()'s bool argument false the popup closes by itself after the flight; with
 * true it offers a video that credits the list again.
 */
#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardIcons.hpp"
#include "meta/RewardItem.hpp"
#include "progress/EventManager.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

JArray List(std::string_view text) {
    return JArray::OptParse(text);
}

class GetItemPopupTest : public MetaFixture {
protected:
    GetItemPopupTest() {
        MakeCanvas();
        StartGame(30);
    }
    static GameData& Data() { return *GameData::Ins(); }
    // Reads the saved value and not GameData, so a test can tell a credit held in memory from one
    // already written.
    static int Stored(RewardType type) { return SafePrefs::GetInt("test", RewardTypeName(type), 0); }
    // Refuses a button that is hidden, itself or through a parent, so a test cannot trigger a
    // handler the player could not reach. The ASSERT leaves only this helper; the calling test
    // goes on.
    static void Press(const Handle<GameObject>& button) {
        ASSERT_TRUE(button && button->ActiveInHierarchy());
        button->GetComponent<Button>()->Press();
    }
};

TEST_F(GetItemPopupTest, ShowCreditsAndStoresTheListBeforeAnyFrame) {
    Data().SavePlayerCoin(5);
    GetItemPopup* popup =
        GetItemPopup::Show(List(R"([{"itemId":8,"amount":10},{"itemId":1,"amount":2}])"), false);
    ASSERT_NE(popup, nullptr);
    // No frame has run since Show(), yet memory and store both hold 5 + 10 = 15.
    EXPECT_EQ(Data().PlayerCoin(), 15);
    EXPECT_EQ(Data().GetRowBreaker(), 2);
    EXPECT_EQ(Stored(RewardType::PlayCoin), 15);
    EXPECT_EQ(Stored(RewardType::RowBreaker), 2);
    Frames(1);
    // The counter starts from the coins before the reward, the cells show the list in order.
    EXPECT_EQ(popup->coinAmount->text, "5");
    ASSERT_EQ(popup->_count, 2);
    EXPECT_EQ(popup->items[0]->amount->text, "+10");
    EXPECT_EQ(popup->items[0]->icon->sprite, RewardIcons::Sprite(RewardType::PlayCoin));
    EXPECT_EQ(popup->items[1]->icon->sprite, RewardIcons::Sprite(RewardType::RowBreaker));
    // The list has two entries, so the third cell stays hidden.
    EXPECT_FALSE(popup->items[2]->gameObject()->ActiveSelf());
}

TEST_F(GetItemPopupTest, TwoShowsInOneFrameCreditEachListOnce) {
    int closed = 0;
    GetItemPopup* first =
        GetItemPopup::Show(List(R"([{"itemId":8,"amount":10}])"), false, [&closed] { ++closed; });
    GetItemPopup* second =
        GetItemPopup::Show(List(R"([{"itemId":0,"amount":3}])"), true, [&closed] { ++closed; });
    ASSERT_TRUE(first && second);
    Frames(1);
    EXPECT_EQ(first->items[0]->amount->text, "+10");
    EXPECT_EQ(second->items[0]->amount->text, "+3");
    Press(first->getBtn);
    Press(second->getBtn);
    clock.Advance(3.0);
    // The first popup had no offer and closes by itself; this one waits for its close button. Each
    // callback runs once, which makes the total 2.
    Press(second->closeBtn);
    clock.Advance(1.0);
    EXPECT_EQ(Data().PlayerCoin(), 10);
    EXPECT_EQ(Data().GetItemAmount(RewardType::SingleBreaker), 3);
    EXPECT_EQ(closed, 2);
}

TEST_F(GetItemPopupTest, AKillMidFlightLosesNothingAlreadyShown) {
    Data().SavePlayerCoin(7);
    GetItemPopup* popup =
        GetItemPopup::Show(List(R"([{"itemId":8,"amount":30},{"itemId":3,"amount":1}])"), true);
    Frames(1);
    Press(popup->getBtn);
    // Stops while cells are still in the air, after the credit but before the display has caught
    // up.
    clock.Advance(0.4);
    ASSERT_GT(popup->Flying(), 0);
    // The process ends here; a new one reads the record from the store.
    world().DestroyAll();
    Frames(1);
    GameObject::Create("GameData")->AddComponent<GameData>();
    // Data() now means the new component, so 37 = 7 + 30 can only come from the saved values.
    EXPECT_EQ(Data().PlayerCoin(), 37);
    EXPECT_EQ(Data().GetRainbowBreaker(), 1);
}

TEST_F(GetItemPopupTest, AListLongerThanTheCellsIsCreditedWhole) {
    GetItemPopup* popup = GetItemPopup::Show(
        List(
            R"([{"itemId":0,"amount":1},{"itemId":1,"amount":1},{"itemId":2,"amount":1},{"itemId":3,"amount":1},
                 {"itemId":4,"amount":1},{"itemId":5,"amount":1},{"itemId":6,"amount":1},{"itemId":7,"amount":1},
                 {"itemId":9,"amount":4}])"),
        false);
    Frames(1);
    // The display stops at the number of cells, while the credit runs through the whole list: the
    // ninth entry, 4 coupons, still arrives.
    EXPECT_EQ(popup->_count, static_cast<int>(popup->items.size()));
    for (RewardType type : {RewardType::SingleBreaker, RewardType::OvenBreaker, RewardType::BeginBombBreaker})
        EXPECT_EQ(Data().GetItemAmount(type), 1) << RewardTypeName(type);
    EXPECT_EQ(Data().GetItemAmount(RewardType::Coupon), 4);
}

TEST_F(GetItemPopupTest, CellsFlyToTheirCounterAndTheLastClosesThePopup) {
    int fresh = 0;
    ClientEventListener listener([&fresh](const ClientEvent&, const EventArgs&) { ++fresh; });
    EventManager::EventLuckyFresh.Register(listener);
    int closed = 0;
    GetItemPopup* popup = GetItemPopup::Show(List(R"([{"itemId":8,"amount":10},{"itemId":1,"amount":2}])"),
                                             false, [&closed] { ++closed; });
    Frames(1);
    GameObject* coinCell = popup->items[0]->gameObject();
    GameObject* bagCell = popup->items[1]->gameObject();
    Press(popup->getBtn);
    EXPECT_FALSE(popup->getBtn->ActiveSelf());
    // Just short of landing. The cells are still visible here and are gone 0.1 seconds later.
    clock.Advance(0.78);
    // Nearly there: each cell is close to its own target.
    const auto distance = [](GameObject* a, GameObject* b) {
        const Vector3 d = a->Position() - b->Position();
        return std::sqrt(d.x * d.x + d.y * d.y);
    };
    // Coins head for the coin counter and other items for the bag, so each cell must be nearer its
    // own target than the other one.
    EXPECT_LT(distance(coinCell, popup->coinAmount->gameObject()), distance(coinCell, popup->package.Get()));
    EXPECT_LT(distance(bagCell, popup->package.Get()), distance(bagCell, popup->coinAmount->gameObject()));
    clock.Advance(0.1);
    EXPECT_FALSE(coinCell->ActiveSelf());
    EXPECT_EQ(popup->coinAmount->text, "10");
    // The event is raised once for each cell that lands, not once for the popup.
    EXPECT_EQ(fresh, 2);
    // Landing does not close the popup at once; the callback comes within the next half second.
    EXPECT_EQ(closed, 0);
    clock.Advance(0.5);
    EXPECT_EQ(closed, 1);
    // The listener is a local that captures another local by reference, so it must be unregistered
    // before both go out of scope.
    EventManager::EventLuckyFresh.Remove(listener);
}

TEST_F(GetItemPopupTest, TheVideoCreditsTheListOnceMore) {
    Text* tip = AddTip();
    int closed = 0;
    GetItemPopup* popup =
        GetItemPopup::Show(List(R"([{"itemId":8,"amount":50}])"), true, [&closed] { ++closed; });
    Frames(1);
    Press(popup->getBtn);
    // After 1.1 seconds the offer is up but the close button is still held back; it appears within
    // the next second.
    clock.Advance(1.1);
    // The cells are back, with the offer.
    EXPECT_TRUE(popup->items[0]->gameObject()->ActiveSelf());
    EXPECT_TRUE(popup->adBtn->ActiveSelf());
    EXPECT_FALSE(popup->closeBtn->ActiveSelf());
    clock.Advance(1.0);
    EXPECT_TRUE(popup->closeBtn->ActiveSelf());
    Press(popup->adBtn);
    Press(popup->adBtn); // a second press while the video plays starts nothing
    EXPECT_EQ(VideosShown(), 1);
    // Answers the video request that is waiting. The list is credited a second time here, which
    // gives 50 + 50 = 100.
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_EQ(Data().PlayerCoin(), 100);
    EXPECT_EQ(tip->text, LocalizedUtil::t(LString::DailyReward_DoubleBonus));
    EXPECT_FALSE(popup->adBtn->ActiveSelf());
    clock.Advance(1.5);
    EXPECT_EQ(closed, 1);
    // Closing credits nothing more.
    EXPECT_EQ(Data().PlayerCoin(), 100);
}

TEST_F(GetItemPopupTest, AnUnfinishedVideoLeavesTheFirstCreditAndThePopupCanClose) {
    int closed = 0;
    GetItemPopup* popup =
        GetItemPopup::Show(List(R"([{"itemId":9,"amount":2}])"), true, [&closed] { ++closed; });
    Frames(1);
    Press(popup->getBtn);
    clock.Advance(2.1);
    Press(popup->adBtn);
    // The video ended without success, so the 2 coupons from Show() stay and no second 2 are
    // added.
    ASSERT_TRUE(FinishVideo(R"({"Status":false})"));
    EXPECT_EQ(Data().GetItemAmount(RewardType::Coupon), 2);
    Press(popup->closeBtn);
    // The callback runs on the press itself, with no need to advance the clock.
    EXPECT_EQ(closed, 1);
}

TEST_F(GetItemPopupTest, EveryKindHasAnIconThatExists) {
    for (RewardType type : kRewardTypes) {
        const std::string sprite = RewardIcons::Sprite(type);
        // An empty name ends the test here, while a missing file below is only recorded, so one
        // run can list several missing icons.
        ASSERT_FALSE(sprite.empty()) << RewardTypeName(type);
        EXPECT_TRUE(Resources::Find(sprite, {".svg", ".png"}).has_value()) << sprite;
    }
}

} // namespace
