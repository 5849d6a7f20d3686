/*
 * Checks the fortune wheel at two levels. The table tests call the manager's static helpers on
 * literal prize lists and need no scene. The fixture tests open the popup prefab on a canvas,
 * press its buttons and move the test clock. A spin chooses its sector on the press but pays when
 * it ends, so tests read the sector first and the payout after advancing 4.1 seconds. Player state
 * sits in the GameData singleton and in SafePrefs, and tests seed it before Open() so that the new
 * popup picks it up.
 */
#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/FortuneWheelManager.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "progress/EventManager.hpp"
#include "ui/CommonTip.hpp"
#include "ui/Popup.hpp"

#include "engine/ui/Canvas.hpp"

#include "engine/core/Random.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace cw;
using namespace cw::test;

namespace {

// All prizes get the same item and amount, so the weights alone decide which index a draw selects.
// They need not add up to 100.
JArray Weights(std::initializer_list<int> weights) {
    JArray conf;
    for (int w : weights) {
        JObject prize;
        prize["itemId"] = 0;
        prize["amount"] = 1;
        prize["randomV"] = w;
        conf.Add(prize);
    }
    return conf;
}

TEST(FortuneWheelTable, TheWeightBandHoldingTheDrawChoosesTheSector) {
    // The running totals are 10, 20, 30, 40, 50, 60, 80 and 100. A band includes its lower edge
    // and excludes its upper one, so 79 still falls in sector 6 (60 to 79) and 80 opens sector 7.
    const JArray conf = Weights({10, 10, 10, 10, 10, 10, 20, 20});
    struct Case {
        int r, sector;
    };
    for (const Case& c :
         {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{65, 6}, Case{79, 6}, Case{80, 7}, Case{99, 7}})
        EXPECT_EQ(FortuneWheelManager::getRandomValub(conf, c.r), c.sector) << "r = " << c.r;
    // These bands cover 0 to 59. A draw of 60 is the first value past the total and belongs to no
    // sector.
    EXPECT_EQ(FortuneWheelManager::getRandomValub(Weights({30, 30}), 60), -1);
}

TEST(FortuneWheelTable, SeededSpinsFollowTheWeights) {
    // The weights add up to exactly 100, so each draw from 0 to 99 lands in a band. A result of -1
    // would become a huge index in the cast below.
    const JArray conf = Weights({25, 15, 10, 12, 8, 12, 5, 13});
    constexpr int kSpins = 20000;
    std::array<int, 8> hits{};
    // The fixed seed makes the run repeatable, so the statistical bound cannot pass on one run and
    // fail on the next.
    Random::Seed(7);
    for (int i = 0; i < kSpins; ++i)
        ++hits[static_cast<size_t>(FortuneWheelManager::getRandomValub(conf, Random::Range(0, 100)))];
    for (size_t p = 0; p < hits.size(); ++p) {
        const double share = conf[p]["randomV"].OptInt(0) / 100.0;
        // Four standard deviations of a binomial count: a fair draw fails this about once in 16,000.
        const double sigma = std::sqrt(kSpins * share * (1 - share));
        // For weight 25 the expected count is 5000 and sigma is about 61, so the sector may be off
        // by about 245 hits.
        EXPECT_NEAR(hits[p], kSpins * share, 4 * sigma) << "sector " << p;
    }
}

TEST(FortuneWheelTable, RefreshLevelsRaiseCoinPrizesFromTheirBaseAndOthersByOne) {
    // Item 8 is the coin prize. The call changes the amounts although conf is const, because the
    // constness does not reach the entries.
    const JArray conf = JArray::OptParse(R"([{"itemId":8,"amount":0},{"itemId":3,"amount":0}])");
    const JArray base = JArray::OptParse(R"([{"amount":20},{"amount":0}])");
    struct Case {
        int num, coins, other;
    };
    // The same conf goes through all four levels, so each result has to come from base and not
    // from what the previous level left behind.
    for (const Case& c : {Case{1, 20, 1}, Case{2, 20, 2}, Case{3, 40, 3}, Case{4, 80, 4}}) {
        FortuneWheelManager::ItemAmoutJson(conf, base, c.num);
        EXPECT_EQ(conf[0]["amount"].OptInt(-1), c.coins) << c.num;
        EXPECT_EQ(conf[1]["amount"].OptInt(-1), c.other) << c.num;
    }
}

TEST(FortuneWheelTable, AStoredChestListKeepsEachRealChestOnce) {
    // The second 5 is dropped as a duplicate and 7 because no chest has that number; the order of
    // the rest is kept.
    EXPECT_EQ(FortuneWheelManager::ReadBoxOn("[5,5,10,7,5,50]").ToString(), "[5,10,50]");
    EXPECT_EQ(FortuneWheelManager::ReadBoxOn("not json").Count(), 0u);
}

class FortuneWheelTest : public MetaFixture {
protected:
    FortuneWheelTest() {
        MakeCanvas();
        StartGame(30);
    }
    // Builds a new popup on each call, which lets a test see what a freshly opened wheel reads
    // from the stored state. The two frames let the component set itself up before a button is
    // pressed.
    FortuneWheelManager& Open() {
        GameObject* popup = Templates::Instantiate("Prefabs/Map/LuckySpinPopup",
                                                   PopupOpener::FindSceneCanvas()->gameObject());
        EXPECT_NE(popup, nullptr);
        Frames(2);
        return *popup->GetComponent<FortuneWheelManager>();
    }
    static GameData& Data() { return *GameData::Ins(); }
    static int Coupons() { return Data().GetItemAmount(RewardType::Coupon); }
    // Adds up unlike things, coins and boosters together, so only the difference between two calls
    // means something. It lets a test check a payout whatever prize was drawn.
    static int Owned() {
        int sum = 0;
        for (RewardType t : kRewardTypes)
            sum += Data().GetItemAmount(t);
        return sum;
    }
    static void Press(const Handle<GameObject>& button) { button->GetComponent<Button>()->Press(); }
    void CloseRewardPopups() {
        for (GetItemPopup* p :
             PopupOpener::FindSceneCanvas()->gameObject()->GetComponentsInChildren<GetItemPopup>())
            p->Close();
        Frames(30);
    }
};

TEST_F(FortuneWheelTest, AFreeSpinStopsOnItsSectorAndPaysThatSectorsPrize) {
    FortuneWheelManager& wheel = Open();
    ASSERT_TRUE(wheel.isFree);
    const int before = Owned();
    Press(wheel.freeBtn);
    ASSERT_TRUE(wheel._isStarted);
    const int sector = wheel.currentIndex;
    // ItemLocal maps a sector on the wheel to an index in luckyConf, so the sector number cannot
    // index the prize list directly.
    const JToken prize = wheel.luckyConf[static_cast<size_t>(wheel.ItemLocal[static_cast<size_t>(sector)])];
    const int itemId = prize["itemId"].OptInt(-1);
    const int amount = prize["amount"].OptInt(0);
    clock.Advance(4.1);
    EXPECT_FALSE(wheel._isStarted);
    // The chosen sector's cell stands straight under the pointer.
    const Vector3 centre = wheel.wheel->Position();
    const Vector3 cell = wheel.prizeCells[static_cast<size_t>(sector)]->gameObject()->Position();
    EXPECT_NEAR(cell.x, centre.x, 0.5f);
    EXPECT_GT(cell.y, centre.y);
    EXPECT_EQ(Owned(), before + amount);
    // A lower bound, as the player may already hold some of this item; the sum above checks the
    // exact change.
    EXPECT_GE(Data().GetItemAmount(static_cast<RewardType>(itemId)), amount);
    EXPECT_EQ(Data().LuckyTurnNum(), 1);
    EXPECT_FALSE(wheel.isFree);
    EXPECT_TRUE(wheel.payBtn->ActiveSelf());
    // No ticket: the paid spin is refused and nothing changes.
    Press(wheel.payBtn);
    EXPECT_FALSE(wheel._isStarted);
    EXPECT_EQ(Data().LuckyTurnNum(), 1);
}

TEST_F(FortuneWheelTest, TheFreeSpinComesBackAfterLocalMidnight) {
    const int64_t midnight = WallClock::LocalMidnight(kNoon);
    WallClock::SetFixed(midnight + 23 * 3600);
    Press(Open().freeBtn);
    clock.Advance(4.1);
    CloseRewardPopups();
    EXPECT_FALSE(Open().isFree);
    // Midnight plus 27 hours falls in the next day even if a clock change makes this one 25 hours
    // long. The result is 00:30, only ninety minutes after the spin, so the date decides and not
    // 24 elapsed hours.
    WallClock::SetFixed(WallClock::LocalMidnight(midnight + 27 * 3600) + 1800);
    EXPECT_TRUE(Open().isFree);
}

TEST_F(FortuneWheelTest, ASpinCutOffByTheEndOfTheProcessCostsAndPaysNothing) {
    Data().SetAmount(RewardType::Coupon, 2);
    // Records the free spin as already taken, so that the popup offers the paid one.
    SafePrefs::SetLong("test", FortuneWheelManager::kLastFreeTime, kNoon);
    FortuneWheelManager& wheel = Open();
    const int before = Owned();
    Press(wheel.payBtn);
    clock.Advance(2);
    ASSERT_TRUE(wheel._isStarted);
    // Two seconds in, the spin has not settled. The ticket and the turn count are still untouched,
    // so neither changes at the press.
    world().DestroyImmediate(wheel.gameObject());
    EXPECT_EQ(Coupons(), 2);
    EXPECT_EQ(Owned(), before);
    EXPECT_EQ(Data().LuckyTurnNum(), 0);

    FortuneWheelManager& again = Open();
    Press(again.payBtn);
    const int amount =
        again
            .luckyConf[static_cast<size_t>(again.ItemLocal[static_cast<size_t>(again.currentIndex)])]
                      ["amount"]
            .OptInt(0);
    clock.Advance(4.1);
    // One ticket taken, one prize given.
    EXPECT_EQ(Owned(), before - 1 + amount);
    EXPECT_EQ(Data().LuckyTurnNum(), 1);
}

TEST_F(FortuneWheelTest, RefreshesCostMoreUpToTheThirdAndASpinStartsThemAgain) {
    Data().SavePlayerCoin(500);
    FortuneWheelManager& wheel = Open();
    // The level stops at 3, so the fourth refresh costs 50 like the third. The four cost 160
    // together, well within the 500 coins.
    for (int price : {20, 40, 50, 50}) {
        const int coins = Data().PlayerCoin();
        Press(wheel.refreshBtn);
        EXPECT_EQ(Data().PlayerCoin(), coins - price);
    }
    EXPECT_EQ(wheel.refreshLevel, 3);
    EXPECT_EQ(wheel.refreshText->text, "x 50");
    Press(wheel.freeBtn);
    clock.Advance(4.1);
    EXPECT_EQ(wheel.refreshLevel, 0);
    EXPECT_EQ(wheel.refreshText->text, "x 20");
    // The default of -1 tells a stored zero from an entry that was never written.
    EXPECT_EQ(SafePrefs::GetInt("test", FortuneWheelManager::LastCostAddLevel, -1), 0);
}

TEST_F(FortuneWheelTest, APaidRefreshKeepsItsAmountsWhenARewardArrives) {
    Data().SavePlayerCoin(100);
    FortuneWheelManager& wheel = Open();
    Press(wheel.refreshBtn);
    auto otherPrizeAmount = [&wheel]() -> std::string {
        // Skips coins because their amount is the same at the first two levels, so a coin cell
        // could not show whether the refresh was kept.
        for (size_t i = 0; i < 8; ++i)
            if (wheel.luckyConf[static_cast<size_t>(wheel.ItemLocal[i])]["itemId"].OptInt(-1) != 8)
                return wheel.prizeCells[i]->amount->text;
        return "";
    };
    EXPECT_EQ(otherPrizeAmount(), "+2");
    EventManager::EventLuckyFresh.Trigger();
    EXPECT_EQ(otherPrizeAmount(), "+2");
}

TEST_F(FortuneWheelTest, TheFifthChestEndsTheCycleAndCarriesTheSpinsOver) {
    // Only chest 50 is still closed, and 57 spins are enough for it. Opening it takes 50 off the
    // count and leaves 7, which already reaches chest 5 of the next cycle but not chest 10.
    Data().SetLuckyTurnNum(57);
    SafePrefs::SetString("test", FortuneWheelManager::kBoxOn, "[5,10,20,35]");
    FortuneWheelManager& wheel = Open();
    EXPECT_TRUE(wheel.boxOpened[0]->ActiveSelf());
    EXPECT_TRUE(wheel.boxLights[4]->ActiveSelf());
    const int coins = Data().PlayerCoin();
    Press(wheel.boxBtns[4]);
    EXPECT_EQ(Data().PlayerCoin(), coins + 300);
    EXPECT_EQ(Data().LuckyTurnNum(), 7);
    EXPECT_EQ(wheel.boxOn.Count(), 0u);
    // Chest 5 is ready again at once; chest 10 only shows what it holds.
    EXPECT_TRUE(wheel.boxLights[0]->ActiveSelf());
    Press(wheel.boxBtns[1]);
    EXPECT_TRUE(wheel.previewPanel->ActiveSelf());
    EXPECT_EQ(wheel.boxOn.Count(), 0u);
}

TEST_F(FortuneWheelTest, AnOpenedChestNeverPaysTwiceAndDuplicatesDoNotEndTheCycle) {
    Data().SetLuckyTurnNum(12);
    // Counted as they stand, the four entries would make the next chest the fifth and end the
    // cycle. Read as one opened chest, they leave the count at 12 when chest 10 is opened.
    SafePrefs::SetString("test", FortuneWheelManager::kBoxOn, "[5,5,5,5]");
    FortuneWheelManager& wheel = Open();
    const int before = Owned();
    Press(wheel.boxBtns[0]);
    EXPECT_EQ(Owned(), before);
    Press(wheel.boxBtns[1]);
    EXPECT_EQ(Data().LuckyTurnNum(), 12);
    EXPECT_EQ(wheel.boxOn.ToString(), "[5,10]");
    EXPECT_EQ(Owned(), before + 2);
}

} // namespace
