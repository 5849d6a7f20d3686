/*
 * Checks the gift mail for returning players, from the count of days away to the claim that pays
 * it. VisitMap() runs the returning-player component for a frame, and MailInfoData holds the
 * resulting list as static state backed by a stored JSON cache. That state outlives a test, so the
 * fixture clears it before and after; inside a test, Forget() followed by Load() stands for a new
 * run.
 */
#include "meta/MetaFixture.hpp"

#include "meta/GetItemPopup.hpp"
#include "meta/MailInfoData.hpp"
#include "meta/MailPopup.hpp"
#include "meta/MailRedPoint.hpp"
#include "meta/MainItemCell.hpp"
#include "meta/PlayerFlyBack.hpp"
#include "foundations/SafePrefs.hpp"
#include "ui/Popup.hpp"

#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

constexpr int64_t kHour = 3600;

class MailTest : public MetaFixture {
protected:
    MailTest() {
        MakeCanvas();
        StartGame(30);
        MailInfoData::Forget();
    }
    ~MailTest() override { MailInfoData::Forget(); }

    // Day `day` after the fixture's day, at `hour` local time.
    static int64_t At(int day, int hour) {
        // The three extra hours keep the sum inside the intended day even if a clock change shifts
        // it by an hour; the outer call then snaps back to that day's midnight.
        return WallClock::LocalMidnight(WallClock::LocalMidnight(kNoon) + day * 86400 + 3 * kHour) + hour * kHour;
    }
    // A start of the map: the returning-player component comes and goes with it.
    void VisitMap() {
        GameObject* o = GameObject::Create("PlayerFlyBack");
        o->AddComponent<PlayerFlyBack>();
        Frames(1);
        world().DestroyImmediate(o);
    }
    static int Boosters() {
        return GameData::Ins()->GetItemAmount(RewardType::SingleBreaker) + GameData::Ins()->GetRowBreaker() +
               GameData::Ins()->GetColumnBreaker();
    }
};

TEST_F(MailTest, WholeDaysAwayCountFromTheQuitToTheStartOfToday) {
    const int64_t quit = PlayerFlyBack::LocalTicks(At(0, 20));
    struct Case {
        int day, hour;
        int64_t days;
    };
    // The quit is at 20:00 on day 0. Midnight of day 3 is 2 days and 4 hours later, which counts
    // as 2, whatever the hour of the visit. Midnight of day 0 lies before the quit, and the result
    // is rounded down to -1, not to 0.
    for (const Case& c : {Case{0, 23, -1}, Case{1, 9, 0}, Case{3, 10, 2}, Case{4, 1, 3}, Case{8, 12, 7}})
        EXPECT_EQ(PlayerFlyBack::DaysAway(quit, At(c.day, c.hour)), c.days) << "day " << c.day;
}

TEST_F(MailTest, AReturningPlayerFindsOneGiftFirstAfterThreeDaysThenAfterSeven) {
    WallClock::SetFixed(At(0, 20));
    VisitMap();
    EXPECT_EQ(MailInfoData::GetMailListCount(), 0);
    // Three whole days lie between the evening of day 0 and the start of day 4, just enough for
    // the first gift.
    WallClock::SetFixed(At(4, 10));
    VisitMap();
    ASSERT_EQ(MailInfoData::GetMailListCount(), 1);
    EXPECT_EQ(MailInfoData::GetMailList()[0]->Rewards().ToString(),
              R"([{"itemId":0,"amount":2},{"itemId":1,"amount":2},{"itemId":2,"amount":2}])");
    // Written at once: a new run finds it without the map ever closing.
    MailInfoData::Forget();
    MailInfoData::Load();
    EXPECT_EQ(MailInfoData::GetMailListCount(), 1);
    // Four days later is not enough the second time; seven is.
    WallClock::SetFixed(At(8, 10));
    VisitMap();
    EXPECT_EQ(MailInfoData::GetMailListCount(), 1);
    // Counted from the visit on day 8, the start of day 16 is exactly seven whole days away.
    WallClock::SetFixed(At(16, 10));
    VisitMap();
    EXPECT_EQ(MailInfoData::GetMailListCount(), 2);
}

TEST_F(MailTest, AClaimedMailPaysOnceAndNeverComesBack) {
    // The cache is a list of mails, each a list of rewards. This single mail holds 2 + 3 = 5
    // boosters.
    KeyValueStore::Default().SetString(MailInfoData::kMailCache,
                                       R"([[{"RewardType":1,"Count":2},{"RewardType":2,"Count":3}]])");
    MailInfoData::Load();
    GameObject* button = GameObject::Create("Mail Button");
    MailRedPoint* dot = button->AddComponent<MailRedPoint>();
    dot->dot = GameObject::Create("Red Point", button);
    Frames(1);
    EXPECT_TRUE(dot->dot->ActiveSelf());

    GameObject* o = Templates::Instantiate("Prefabs/Map/MailPopup", PopupOpener::FindSceneCanvas()->gameObject());
    ASSERT_NE(o, nullptr);
    Frames(2);
    MailPopup* popup = o->GetComponent<MailPopup>();
    std::vector<MainItemCell*> cells = popup->mailParent->GetComponentsInChildren<MainItemCell>();
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0]->itemsCountsText[1]->text, "3");
    const int before = Boosters();
    cells[0]->claimBtn->Press();
    EXPECT_EQ(Boosters(), before + 5);
    // The claim is stored before the popup closes, so a game that ends right now cannot bring the
    // mail back.
    EXPECT_EQ(KeyValueStore::Default().GetString(MailInfoData::kMailCache), "[]");
    // The game ends here and starts again: no mail, nothing paid twice.
    MailInfoData::Forget();
    MailInfoData::Load();
    EXPECT_EQ(MailInfoData::GetMailListCount(), 0);
    // The red dot goes out through this call, now that no mail is left.
    popup->CloseCheck();
    EXPECT_FALSE(dot->dot->ActiveSelf());
    EXPECT_EQ(Boosters(), before + 5);
}

TEST_F(MailTest, AnUnreadableCacheGivesNoMail) {
    KeyValueStore::Default().SetString(MailInfoData::kMailCache, "{not json");
    MailInfoData::Load();
    EXPECT_EQ(MailInfoData::GetMailListCount(), 0);
}

} // namespace
