#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/DailyRewards.hpp"
#include "meta/DailyRewardsInterface.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/RewardItem.hpp"
#include "progress/FeatureHooks.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace cw;
using namespace cw::test;

namespace {

// The calendar in New York, whose days of 2023 include a 23-hour one (12 March) and a 25-hour one
// (5 November).
class DailyRewardsTest : public MetaFixture {
protected:
    DailyRewardsTest() {
        if (const char* tz = std::getenv("TZ")) previousTz_ = tz;
        setenv("TZ", "America/New_York", 1);
        tzset();
        MakeCanvas();
        StartGame(30);
    }
    ~DailyRewardsTest() override {
        world().DestroyAll();
        Frames(1);
        previousTz_ ? setenv("TZ", previousTz_->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    // Local time in New York.
    static int64_t At(int year, int month, int day, int hour, int minute = 0) {
        std::tm local{};
        local.tm_year = year - 1900;
        local.tm_mon = month - 1;
        local.tm_mday = day;
        local.tm_hour = hour;
        local.tm_min = minute;
        local.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&local));
    }
    DailyRewards& Logic() {
        if (!DailyRewards::instance()) {
            GameObject::Create("DailyRewards")->AddComponent<DailyRewards>();
            Frames(1);
        }
        return *DailyRewards::instance();
    }
    // Opens the calendar at `when`, signs in and lets the popups go; the rewards it handed over.
    JArray SignIn(int64_t when) {
        WallClock::SetFixed(when);
        Logic().CheckMakeList();
        const DailyStatus status = Logic().dailyStatus();
        if (status == DailyStatus::AlreadyGet) return JArray();
        return Logic().getReward(Logic().DayNum());
    }
    static int DayNum() { return SafePrefs::GetInt("test", DailyRewards::LAST_DAY_NUM, 0); }

private:
    std::optional<std::string> previousTz_;
};

TEST_F(DailyRewardsTest, AWeekOfSevenDaysThenANewOne) {
    WallClock::SetFixed(At(2023, 11, 13, 12));
    DailyRewards& logic = Logic();
    ASSERT_EQ(logic.makeList.Count(), 8u);
    const JObject week = logic.makeList.Clone().AsObject();
    EXPECT_EQ(logic.dailyStatus(), DailyStatus::CanGet);
    for (int day = 0; day < 7; ++day) {
        const JArray got = SignIn(At(2023, 11, 13 + day, 12));
        ASSERT_EQ(got.Count(), day == 6 ? 2u : 1u) << "day " << day + 1;
        EXPECT_EQ(got[0], week[std::to_string(day)]);
        if (day == 6) {
            EXPECT_EQ(got[1], week["7"]);
        }
        EXPECT_EQ(DayNum(), day + 1);
        EXPECT_EQ(logic.dailyStatus(), DailyStatus::AlreadyGet);
    }
    // The eighth day starts a new week at its first cell.
    WallClock::SetFixed(At(2023, 11, 20, 9));
    logic.CheckMakeList();
    EXPECT_EQ(DayNum(), 0);
    EXPECT_EQ(SignIn(At(2023, 11, 20, 9))[0], logic.makeList["0"]);
    EXPECT_EQ(DayNum(), 1);
}

TEST_F(DailyRewardsTest, JustBeforeAndJustAfterMidnightAreTwoDays) {
    SignIn(At(2023, 11, 14, 23, 59));
    EXPECT_EQ(SignIn(At(2023, 11, 14, 23, 59)).Count(), 0u);
    EXPECT_EQ(SignIn(At(2023, 11, 15, 0, 1)).Count(), 1u);
    EXPECT_EQ(DayNum(), 2);
}

TEST_F(DailyRewardsTest, AMissedDayStartsTheCalendarOver) {
    for (int day = 0; day < 3; ++day)
        SignIn(At(2023, 11, 13 + day, 12));
    WallClock::SetFixed(At(2023, 11, 17, 12));
    EXPECT_EQ(Logic().dailyStatus(), DailyStatus::Break);
    Logic().CheckMakeList();
    EXPECT_EQ(DayNum(), 0);
    const JToken first = Logic().makeList["0"].Clone();
    EXPECT_EQ(SignIn(At(2023, 11, 17, 12))[0], first);
    EXPECT_EQ(DayNum(), 1);
}

struct ClockChangeCase {
    const char* name;
    int64_t taken;
    int64_t next;
    DailyStatus status;
};

// Days of 23 and 25 hours: yesterday is yesterday and a missed day is missed, whatever the hours.
TEST_F(DailyRewardsTest, DaysOf23And25HoursNeitherSkipNorRepeat) {
    const ClockChangeCase cases[] = {
        // Taken just after midnight before a 25-hour day ends: more than 86400 s to the next midnight.
        {"after the 25-hour day", At(2023, 11, 5, 0, 10), At(2023, 11, 6, 12), DailyStatus::CanGet},
        // Taken late the day before the 23-hour day: the next midnight but one is under 86400 s away.
        {"a whole 23-hour day missed", At(2023, 3, 11, 23, 50), At(2023, 3, 13, 0, 10), DailyStatus::Break},
        {"the 23-hour day itself", At(2023, 3, 11, 23, 50), At(2023, 3, 12, 23, 0), DailyStatus::CanGet},
    };
    for (const ClockChangeCase& c : cases) {
        SafePrefs::SetLong("test", DailyRewards::LAST_REWARD_TIME, c.taken);
        WallClock::SetFixed(c.next);
        EXPECT_EQ(Logic().dailyStatus(), c.status) << c.name;
    }
}

TEST_F(DailyRewardsTest, AWeekAcrossTheSpringChangeEndsAtMidnightAndNeverPassesDaySeven) {
    WallClock::SetFixed(At(2023, 3, 8, 12));
    Logic();
    EXPECT_EQ(SafePrefs::GetLong("test", DailyRewards::END_TIME, 0), At(2023, 3, 15, 0));
    for (int day = 0; day < 7; ++day)
        ASSERT_GT(SignIn(At(2023, 3, 8 + day, 12)).Count(), 0u);
    EXPECT_EQ(DayNum(), 7);
    // Half past midnight: a week whose end were 604800 s after its first midnight would still run.
    const JArray got = SignIn(At(2023, 3, 15, 0, 30));
    ASSERT_EQ(got.Count(), 1u);
    EXPECT_EQ(got[0], Logic().makeList["0"]);
    EXPECT_EQ(DayNum(), 1);
}

TEST_F(DailyRewardsTest, AClockSetBackwardsGivesNothingTwice) {
    SignIn(At(2023, 11, 13, 12));
    SignIn(At(2023, 11, 14, 12));
    WallClock::SetFixed(At(2023, 11, 12, 12));
    EXPECT_EQ(Logic().dailyStatus(), DailyStatus::AlreadyGet);
    Logic().CheckMakeList();
    EXPECT_EQ(SignIn(At(2023, 11, 12, 12)).Count(), 0u);
    EXPECT_EQ(DayNum(), 2);
    // Back to the right date, the next day is the third.
    EXPECT_EQ(SignIn(At(2023, 11, 15, 12)).Count(), 1u);
    EXPECT_EQ(DayNum(), 3);
}

TEST_F(DailyRewardsTest, TheCalendarPopupSignsInOnceAndHandsTheRewardOver) {
    WallClock::SetFixed(At(2023, 11, 13, 12));
    Text* tip = AddTip();
    Logic();
    GameObject* object = GameObject::Create("Opener");
    PopupOpener* opener = object->AddComponent<PopupOpener>();
    opener->popupPrefab = "Prefabs/Map/DailyRewardsPopup";
    DailyRewardsInterface* popup = opener->OpenPopup(true, false)->GetComponent<DailyRewardsInterface>();
    Frames(1);
    ASSERT_EQ(popup->days.size(), 8u);
    EXPECT_EQ(popup->signStatus, DailyStatus::CanGet);
    const JToken cell = Logic().makeList["0"];
    EXPECT_EQ(popup->days[0]->amount->text, "+" + std::to_string(cell["amount"].OptInt(0)));
    const int before = GameData::Ins()->GetItemAmount(static_cast<RewardType>(cell["itemId"].OptInt(0)));
    popup->signButton->Press();
    EXPECT_TRUE(popup->days[0]->tick->ActiveSelf());
    EXPECT_TRUE(popup->signBtn[0]->greyed);
    EXPECT_EQ(GameData::Ins()->GetItemAmount(static_cast<RewardType>(cell["itemId"].OptInt(0))),
              before + cell["amount"].OptInt(0));
    popup->signButton->Press();
    EXPECT_EQ(tip->text, LocalizedUtil::t(LString::DailyReward_Already_Sign));
    EXPECT_EQ(DayNum(), 1);
    clock.Advance(1.2);
    EXPECT_TRUE(popup->GetComponent<Popup>()->Closing());
}

// The map asks whichever calendar lives whether today's reward still waits; with none, nothing waits.
TEST_F(DailyRewardsTest, TheMapAsksTheLivingCalendarWhetherTodaysRewardWaits) {
    EXPECT_FALSE(FeatureHooks::DailyRewardPending());
    SignIn(At(2023, 11, 13, 12));
    EXPECT_FALSE(FeatureHooks::DailyRewardPending());
    WallClock::SetFixed(At(2023, 11, 14, 9));
    EXPECT_TRUE(FeatureHooks::DailyRewardPending());
    world().DestroyImmediate(DailyRewards::instance()->gameObject());
    EXPECT_FALSE(FeatureHooks::dailyRewardPending.Connected());
    EXPECT_FALSE(FeatureHooks::DailyRewardPending());
}

} // namespace
