/*
 * Checks how action points are spent, come back with time and are stored, using a clock that moves
 * only when a test moves it. The expected numbers rest on a cap of 30, one point every 420
 * seconds, a cost of 5 per level and 1800 seconds for each unlimited purchase. Most tests write
 * the state of an earlier run, launch the manager and let seconds pass. What the manager holds is
 * compared with the store, because a restart has nothing else to go by.
 */
#include "ActionPointFixture.hpp"

#include "progress/GameData.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

// With an empty store the manager starts at the cap and writes both the points and the time, so
// that the next start can measure from here.
TEST_F(ActionPointTest, FirstStartFillsToTheCapAndStoresIt) {
    Launch();
    EXPECT_EQ(manager->CurrentAP(), 30);
    EXPECT_EQ(PlayerPrefsAES::GetInt(ActionPointManager::CurrentActionPoint), 30);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointManager::LastAddAPTime), kStart);
    EXPECT_FALSE(manager->IsInfiniteAP());
}

// Seconds away with 20 points stored, the points found on launch, the wait for the next step and
// the points after it.
struct OfflineCase {
    int64_t away;
    int pointsAtStart;
    int secondsToNextPoint;
    int pointsThen;
};

void PrintTo(const OfflineCase& c, std::ostream* os) {
    *os << "away " << c.away << " s";
}

class OfflineRegeneration : public ActionPointTest, public ::testing::WithParamInterface<OfflineCase> {};

// 1000 seconds are two periods of 420 and 160 over: 20 points become 22, and the next is due in
// 420 - 160 = 260. An absence shorter than one period is not credited, so 100 seconds away still
// means a wait of 420. Forty periods would make 60 points, but the cap holds them at 30.
TEST_P(OfflineRegeneration, GivesWholePeriodsAndCountsTheRestTowardsTheNextPoint) {
    const OfflineCase c = GetParam();
    Stored(20, kStart - c.away);
    Launch();
    EXPECT_EQ(manager->CurrentAP(), c.pointsAtStart);
    // Stops one second short, so that a point given too early is caught as well as one given too
    // late.
    Seconds(c.secondsToNextPoint - 1);
    EXPECT_EQ(manager->CurrentAP(), c.pointsAtStart);
    Seconds(1);
    EXPECT_EQ(manager->CurrentAP(), c.pointsThen);
    EXPECT_EQ(PlayerPrefsAES::GetInt(ActionPointManager::CurrentActionPoint), c.pointsThen);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointManager::LastAddAPTime), WallClock::Now());
    EXPECT_EQ(manager->SecondsToNextPoint(), 420);
}

INSTANTIATE_TEST_SUITE_P(AwayFor, OfflineRegeneration,
                         ::testing::Values(OfflineCase{1000, 22, 260, 23}, // 2 points, 160 s of the third
                                           OfflineCase{100, 20, 420, 21}, // too short: the period starts over
                                           OfflineCase{420 * 40, 30, 420, 30}));

// The points before the start, whether unlimited play is on, whether the level may start, and the
// points and ModTime afterwards.
struct SpendCase {
    int points;
    bool unlimited;
    bool started;
    int after;
    int64_t modTimeAfter; // 100 s of the period had passed
};

void PrintTo(const SpendCase& c, std::ostream* os) {
    *os << c.points << " points" << (c.unlimited ? ", unlimited" : "");
}

class LevelStartCost : public ActionPointTest, public ::testing::WithParamInterface<SpendCase> {};

// ModTime keeps the 100 seconds already passed when a paid start does not cross the cap, as in 5
// to 0 or 40 to 35. It is 0 when the start drops below the cap (32 to 27), is refused at 4 points,
// or is free.
TEST_P(LevelStartCost, SpendsFiveUnlessUnlimited) {
    const SpendCase c = GetParam();
    Stored(c.points, kStart - 100);
    Launch();
    if (c.unlimited) manager->SetInfiniteAP(true);
    EXPECT_EQ(manager->SpendForLevel(), c.started);
    EXPECT_EQ(manager->CurrentAP(), c.after);
    EXPECT_EQ(PlayerPrefsAES::GetInt(ActionPointManager::CurrentActionPoint), c.after);
    EXPECT_EQ(manager->ModTime(), c.modTimeAfter);
}

INSTANTIATE_TEST_SUITE_P(Points, LevelStartCost,
                         ::testing::Values(SpendCase{5, false, true, 0, 100},
                                           SpendCase{4, false, false, 4, 0},
                                           SpendCase{32, false, true, 27, 0}, // leaves the cap: full period
                                           SpendCase{40, false, true, 35, 100},
                                           SpendCase{2, true, true, 2, 0}));

// No point was being earned above the cap, so the 100 seconds before the spend do not count: 27
// points hold for 419 seconds and the 28th comes at 420.
TEST_F(ActionPointTest, LeavingTheCapWaitsAFullPeriodForTheFirstPoint) {
    Stored(32, kStart - 100);
    Launch();
    ASSERT_TRUE(manager->SpendForLevel());
    Seconds(419);
    EXPECT_EQ(manager->CurrentAP(), 27);
    Seconds(1);
    EXPECT_EQ(manager->CurrentAP(), 28);
}

// The signal reaches the manager through its own listener: 28 + 5 = 33, past the cap of 30. Direct
// changes are held between 0 and 1000, so 33 + 2000 ends at 1000 and taking 5000 ends at 0.
TEST_F(ActionPointTest, GainsPassTheCapUpToAThousand) {
    Stored(28, kStart);
    Launch();
    GameData::onAddAP.Emit(false, 5, false); // the first three-star result of a level
    EXPECT_EQ(manager->CurrentAP(), 33);
    EXPECT_EQ(manager->ChangeAP, 5);
    manager->AddAP(false, 2000, false);
    EXPECT_EQ(manager->CurrentAP(), 1000);
    manager->AddAP(false, -5000, false);
    EXPECT_EQ(manager->CurrentAP(), 0);
}

// ChangeAP reports 1 even though the total stays at 33. The stored time still moves on, so time
// spent above the cap is not paid out later.
TEST_F(ActionPointTest, AboveTheCapTheRegenerationStepOnlyMovesTheClock) {
    Stored(33, kStart);
    Launch();
    Seconds(420);
    EXPECT_EQ(manager->CurrentAP(), 33);
    EXPECT_EQ(manager->ChangeAP, 1);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointManager::LastAddAPTime), kStart + 420);
}

TEST_F(ActionPointTest, TheManagerLeavesWithItsHookAndASecondOneGoes) {
    Launch();
    GameObject* second = GameObject::Create("Another");
    second->AddComponent<ActionPointManager>();
    EXPECT_EQ(ActionPointManager::Ins(), manager);
    world().DestroyImmediate(manager->gameObject());
    // The fixture's destructor destroys whatever manager points to, so the pointer must be cleared
    // once the object has gone.
    manager = nullptr;
    EXPECT_EQ(ActionPointManager::Ins(), nullptr);
    // A listener left by either manager would be counted here.
    EXPECT_EQ(GameData::onAddAP.ListenerCount(), 0);
}

// Two purchases make 2 × 1800 = 3600 seconds. After 100 seconds 3500 remain, after 1800 more 1700,
// and a third purchase brings that back to 3500. Each restart must find the same remainder from
// the store alone.
TEST_F(ActionPointTest, UnlimitedChainSurvivesRestartsWithExactlyWhatIsLeft) {
    Stored(10, kStart);
    Launch();
    manager->SetInfiniteAP(true);
    manager->SetInfiniteAP(true);
    EXPECT_EQ(manager->RemainInfiniteTime, 3600);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointManager::LastUseInfiniteAP), kStart);

    Seconds(100);
    EXPECT_EQ(manager->RemainInfiniteTime, 3500);
    Restart();
    EXPECT_TRUE(manager->IsInfiniteAP());
    EXPECT_EQ(manager->RemainInfiniteTime, 3500);

    // Into the second period: what is left still comes back.
    Seconds(1800);
    Restart();
    EXPECT_TRUE(manager->IsInfiniteAP());
    EXPECT_EQ(manager->RemainInfiniteTime, 1700);

    // A third purchase while the chain runs extends it from where it stands.
    manager->SetInfiniteAP(true);
    Restart();
    EXPECT_EQ(manager->RemainInfiniteTime, 3500);

    const int before = manager->CurrentAP();
    EXPECT_TRUE(manager->SpendForLevel());
    EXPECT_EQ(manager->CurrentAP(), before);
    Seconds(3499);
    EXPECT_TRUE(manager->IsInfiniteAP());
    Seconds(1);
    EXPECT_FALSE(manager->IsInfiniteAP());
    EXPECT_EQ(manager->RemainInfiniteTime, 0);
    // Read again because points kept coming back during the long wait; only the cost of 5 is being
    // checked.
    const int now = manager->CurrentAP();
    EXPECT_TRUE(manager->SpendForLevel());
    EXPECT_EQ(manager->CurrentAP(), now - 5);
    Restart();
    EXPECT_FALSE(manager->IsInfiniteAP());
}

// Exactly 1800 seconds use up the one purchase. The next one counts from the present moment
// instead of extending the old chain, and switching it off must also hold after a restart.
TEST_F(ActionPointTest, BuyingAfterTheChainEndedStartsANewOne) {
    Launch();
    manager->SetInfiniteAP(true);
    Seconds(1800);
    EXPECT_FALSE(manager->IsInfiniteAP());
    manager->SetInfiniteAP(true);
    EXPECT_EQ(manager->RemainInfiniteTime, 1800);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointManager::LastUseInfiniteAP), WallClock::Now());
    EXPECT_EQ(PlayerPrefsAES::GetInt(Configure::OVERLAY_TIME), 0);
    manager->SetInfiniteAP(false);
    Restart();
    EXPECT_FALSE(manager->IsInfiniteAP());
}

} // namespace

namespace {

// 20 seconds in play and 1000 away make 1020, which is two periods and 180 over: 22 points, 240
// seconds to the next, and 1800 - 1020 = 780 of unlimited play. The stored time is set 180 seconds
// back to keep that remainder.
TEST_F(ActionPointTest, TimeInTheBackgroundCountsOnReturn) {
    Stored(20, kStart);
    Launch();
    manager->SetInfiniteAP(true);
    Seconds(20);
    app->NotifyPause(true);
    // Only the device clock moves and no frame runs, so the whole gap has to be made up by the
    // return from pause.
    WallClock::Advance(1000);
    app->NotifyPause(false);
    EXPECT_EQ(manager->CurrentAP(), 22);
    EXPECT_EQ(manager->RemainInfiniteTime, 780);
    EXPECT_EQ(manager->SecondsToNextPoint(), 260 - 20);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointManager::LastAddAPTime), WallClock::Now() - 180);
    Seconds(239);
    EXPECT_EQ(manager->CurrentAP(), 22);
    Seconds(1);
    EXPECT_EQ(manager->CurrentAP(), 23);
    // 239 + 1 + 540 = 780, the unlimited time that was left on return.
    Seconds(540);
    EXPECT_FALSE(manager->IsInfiniteAP());
}

} // namespace
