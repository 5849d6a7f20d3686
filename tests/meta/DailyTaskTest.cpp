/*
 * Tests the daily tasks from the manager's counting and payout up to the rows of the popup. The
 * fixture swaps in a task list with small targets and then builds a fresh manager, and Restart()
 * repeats that over the same store to stand for a new start of the game. Day changes are made by
 * moving the wall clock, while online seconds and the popup follow the fixture's own clock. The
 * popup tests press a row's button and check the result in the manager, the player's goods and the
 * row itself.
 */
#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "meta/DailyTask.hpp"
#include "meta/DailyTaskPopup.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/OnlineCD.hpp"
#include "ui/Popup.hpp"

#include "engine/ui/Canvas.hpp"

#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

// Small targets so a test reaches them in a few reports.
constexpr std::string_view kTasks = R"({
  "0": {"Target": 2, "Reward": [{"itemId": 8, "amount": 30}]},
  "1": {"Target": 3, "Reward": [{"itemId": 1, "amount": 1}]},
  "2": {"Target": 3, "Reward": [{"itemId": 8, "amount": 50}]},
  "3": {"Target": 1, "Reward": [{"itemId": 9, "amount": 1}]},
  "4": {"Target": 5, "Reward": [{"itemId": 8, "amount": 40}]}})";

class DailyTaskTest : public MetaFixture {
protected:
    DailyTaskTest() {
        MakeCanvas();
        StartGame(30);
        // Put in place before Restart(), so the manager under test is made with these targets. As
        // the tests use them, WatchAD needs 2 and pays 30 coins, UseProps needs 3 and pays a row
        // breaker, and OnlineTime needs 5 and pays 40 coins.
        GameData::Ins()->ConfigureJson["TaskList"] = JObject::OptParse(kTasks);
        Restart();
    }
    // A new task manager over the same store, as a new start of the game makes.
    DailyTask& Restart() {
        // The old manager goes at once, not at the end of a frame, so it is gone before the new
        // one is added. Only what was stored carries over.
        if (DailyTask* old = DailyTask::Ins()) world().DestroyImmediate(old->gameObject());
        return *GameObject::Create("DailyTask")->AddComponent<DailyTask>();
    }
    static DailyTask& Tasks() { return *DailyTask::Ins(); }
    static int Coins() { return GameData::Ins()->PlayerCoin(); }
    static int64_t Midnight() { return WallClock::LocalMidnight(kNoon); }
    // 27 hours after midnight falls inside the next day whether the day has 23, 24 or 25 hours
    // (04:00, 03:00 or 02:00), and LocalMidnight then takes it back to that day's start. Adding
    // just 86400 would stay in the same day when it has 25 hours.
    static int64_t NextMidnight() { return WallClock::LocalMidnight(Midnight() + 86400 + 3 * 3600); }
};

TEST_F(DailyTaskTest, ReportsCountUntilTheTargetAndNotBeyond) {
    for (int win = 0; win < 3; ++win)
        Tasks().Report(TaskType::PassLelve);
    EXPECT_TRUE(Tasks().IsComplete(TaskType::PassLelve));
    EXPECT_EQ(Tasks().GetProgress(TaskType::PassLelve), 3);
    // Report stops once the task is complete, so a fourth win leaves 3. AddProgress has no such
    // stop: the chest's target is 1 and its count still reaches 2.
    Tasks().Report(TaskType::PassLelve);
    EXPECT_EQ(Tasks().GetProgress(TaskType::PassLelve), 3);
    EXPECT_FALSE(Tasks().IsComplete(TaskType::UseProps));
    // The chest reports without the completion check.
    Tasks().AddProgress(TaskType::GetChease, 1);
    Tasks().AddProgress(TaskType::GetChease, 1);
    EXPECT_EQ(Tasks().GetProgress(TaskType::GetChease), 2);
}

TEST_F(DailyTaskTest, ARewardIsTakenOnceAndACompletionSurvivesARestart) {
    const int coins = Coins();
    Tasks().AddProgress(TaskType::WatchAD, 2);
    ASSERT_TRUE(Tasks().IsComplete(TaskType::WatchAD));
    // The game ends before the reward is taken: the next start still offers it.
    Restart();
    EXPECT_TRUE(Tasks().IsComplete(TaskType::WatchAD));
    EXPECT_FALSE(Tasks().IsReceived(TaskType::WatchAD));
    EXPECT_TRUE(Tasks().Complete(TaskType::WatchAD));
    EXPECT_EQ(Coins(), coins + 30);
    // Taking the reward sets the progress back to 0, so it is the received mark, not the count,
    // that refuses a second payout. That mark has to be stored, as the refusal after the restart
    // shows.
    EXPECT_EQ(Tasks().GetProgress(TaskType::WatchAD), 0);
    EXPECT_FALSE(Tasks().Complete(TaskType::WatchAD));
    Restart();
    EXPECT_FALSE(Tasks().Complete(TaskType::WatchAD));
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_TRUE(Tasks().IsReceived(TaskType::WatchAD));
}

TEST_F(DailyTaskTest, MidnightClearsTheDayWhileTheGameRunsAndAcrossARestart) {
    // 30 s before midnight, still the day the fixture's manager started in, so moving the clock
    // here clears nothing. The later minute lands at 00:00:30.
    WallClock::SetFixed(NextMidnight() - 30);
    Tasks().AddProgress(TaskType::WatchAD, 2);
    Tasks().Complete(TaskType::WatchAD);
    Tasks().AddProgress(TaskType::UseProps, 2);
    ASSERT_TRUE(Tasks().IsReceived(TaskType::WatchAD));
    // The same run, a minute later: a new day.
    WallClock::Advance(60);
    // Nothing runs between the clock change and this call, so the manager has to notice the new
    // day when it is asked.
    EXPECT_EQ(Tasks().GetProgress(TaskType::UseProps), 0);
    EXPECT_FALSE(Tasks().IsReceived(TaskType::WatchAD));
    EXPECT_FALSE(Tasks().IsComplete(TaskType::WatchAD));
    Tasks().AddProgress(TaskType::UseProps, 1);
    // Later that day the game starts again: the day's progress stays.
    WallClock::Advance(5 * 3600);
    Restart();
    EXPECT_EQ(Tasks().GetProgress(TaskType::UseProps), 1);
    // The next day's first start clears it.
    WallClock::Advance(86400);
    Restart();
    EXPECT_EQ(Tasks().GetProgress(TaskType::UseProps), 0);
}

TEST_F(DailyTaskTest, AClockSetBackwardsNeitherClearsNorRepeatsTheDay) {
    Tasks().AddProgress(TaskType::UseProps, 2);
    // Three days back is another date but not a later one, and only a later day may clear the
    // progress.
    WallClock::Advance(-3 * 86400);
    Restart();
    EXPECT_EQ(Tasks().GetProgress(TaskType::UseProps), 2);
}

TEST_F(DailyTaskTest, OnlineSecondsCountOnTheVirtualClockUntilTheTarget) {
    ASSERT_TRUE(Templates::Instantiate(OnlineCD::kPrefab));
    // The extra hundredth puts the clock just past the third second, so the count does not hang on
    // rounding. Ten more seconds would make 13, but counting stops at the target of 5.
    clock.Advance(3.01);
    EXPECT_EQ(Tasks().GetProgress(TaskType::OnlineTime), 3);
    clock.Advance(10);
    EXPECT_EQ(Tasks().GetProgress(TaskType::OnlineTime), 5);
    EXPECT_TRUE(Tasks().IsComplete(TaskType::OnlineTime));
}

class DailyTaskPopupTest : public DailyTaskTest {
protected:
    // Null when no row has this type, so the tests assert the result before using it.
    DailyTaskPopup* Row(TaskType t) {
        for (DailyTaskPopup* row : popup->GetComponentsInChildren<DailyTaskPopup>(true))
            if (row->Type() == t) return row;
        return nullptr;
    }
    void Open() {
        popup = Templates::Instantiate("Prefabs/Map/DailyTaskPopup",
                                       PopupOpener::FindSceneCanvas()->gameObject());
        // ASSERT_NE needs a function that returns void, so the popup is handed over in a member.
        ASSERT_NE(popup, nullptr);
        Frames(2);
    }
    static void Press(DailyTaskPopup* row) { row->goBtn->GetComponent<Button>()->Press(); }
    GameObject* popup = nullptr;
};

TEST_F(DailyTaskPopupTest, ARowGoesFromGoToClaimToDone) {
    Tasks().AddProgress(TaskType::UseProps, 1);
    Open();
    DailyTaskPopup* row = Row(TaskType::UseProps);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ButtonText->text, "TASK_LETGO");
    clock.Advance(1);
    EXPECT_NEAR(row->progress->NormalizedValue(), 1.0f / 3, 1e-4);

    Tasks().AddProgress(TaskType::UseProps, 2);
    // The progress was added straight to the manager, so the row is refreshed by hand before its
    // text is read.
    row->updateUI();
    EXPECT_EQ(row->ButtonText->text, "TASK_RECEIVED");
    const int rows = static_cast<int>(row->gameObject()->Parent()->ChildCount());
    Press(row);
    EXPECT_EQ(GameData::Ins()->GetRowBreaker(), 1);
    EXPECT_EQ(row->ButtonText->text, "TASK_DONE");
    // A finished row moves behind the others. Moving it keeps the number of children, so the count
    // taken before the press still gives the last index.
    EXPECT_EQ(row->gameObject()->GetSiblingIndex(), rows - 1);
    // The bar stays full although taking the reward puts the stored progress back to 0.
    EXPECT_FLOAT_EQ(row->progress->NormalizedValue(), 1.0f);
    Press(row);
    EXPECT_EQ(GameData::Ins()->GetRowBreaker(), 1);
}

TEST_F(DailyTaskPopupTest, AVideoFromItsRowCountsOnlyWhenWatchedToTheEnd) {
    Open();
    DailyTaskPopup* row = Row(TaskType::WatchAD);
    ASSERT_NE(row, nullptr);
    Press(row);
    // The ASSERT makes sure the press really started a video. One that ends with a false status
    // counts nothing and leaves the row ready for another press.
    ASSERT_TRUE(FinishVideo(R"({"Status":false})"));
    EXPECT_EQ(Tasks().GetProgress(TaskType::WatchAD), 0);
    Press(row);
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_EQ(Tasks().GetProgress(TaskType::WatchAD), 1);
}

TEST_F(DailyTaskPopupTest, TheOnlineRowCountsDownAndOffersItsReward) {
    ASSERT_TRUE(Templates::Instantiate(OnlineCD::kPrefab));
    Open();
    DailyTaskPopup* row = Row(TaskType::OnlineTime);
    ASSERT_NE(row, nullptr);
    clock.Advance(2.01);
    // Five seconds less the two that have passed. Four more go beyond the target, so the countdown
    // hides and the button offers the reward.
    EXPECT_EQ(row->CD->text, "00:03");
    EXPECT_TRUE(row->CD->gameObject()->ActiveSelf());
    clock.Advance(4);
    EXPECT_FALSE(row->CD->gameObject()->ActiveSelf());
    EXPECT_EQ(row->ButtonText->text, "TASK_RECEIVED");
    const int coins = Coins();
    Press(row);
    EXPECT_EQ(Coins(), coins + 40);
}

} // namespace
