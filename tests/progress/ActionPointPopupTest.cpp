/*
 * Drives the popup template through its buttons and checks what it shows, grants, charges and
 * stores. A test seeds the stored points, coins or video records first, then calls Launch, then
 * Open, because the popup reads that state as it opens. Clicks go through the real offer buttons,
 * and results are read back from the manager, the player record, the preferences and the text
 * objects in the tree. The parameterized suite varies the last video's time and the stored
 * allowance to pin the daily reset.
 */
#include "ActionPointFixture.hpp"

#include "foundations/TimeUtil.hpp"
#include "progress/ActionPointPopup.hpp"
#include "progress/GameData.hpp"
#include "ui/LocalizedDict.hpp"

#include "engine/core/Log.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using namespace cw;
using namespace cw::test;

namespace {

// The shipped popup template with a player record and the lives of a run.
class ActionPointPopupTest : public ActionPointTest {
protected:
    ActionPointPopupTest() {
        std::ifstream in(std::string(CRUMBWISE_ASSET_DIR) + "/Prefabs/ActionPointPopup.json");
        tree_ = nlohmann::ordered_json::parse(in);
        data = GameObject::Create("GameData")->AddComponent<GameData>();
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<RectTransform>();
    }
    // The derived destructor runs before the base fixture's, so the player record is destroyed
    // while the world still exists.
    ~ActionPointPopupTest() override { world().DestroyImmediate(data->gameObject()); }

    // Builds a fresh popup from the parsed template under the canvas and runs one frame before
    // handing it out. Later helpers work on the popup member, so a test must call this before
    // TextAt or Click.
    ActionPointPopup* Open() {
        GameObject* made = Templates::Instantiate(tree_, canvas_, "Prefabs/ActionPointPopup");
        popup = made->GetComponent<ActionPointPopup>();
        Frames(1);
        return popup;
    }
    std::string TextAt(const char* path) { return Find<Text>(popup->gameObject(), path)->text; }
    // Takes an index into the popup's offer list; at() throws on an index outside it instead of
    // reading past the end.
    void Click(int offer) { popup->offerButtons.at(offer)->Press(); }

    GameData* data = nullptr;
    ActionPointPopup* popup = nullptr;

private:
    nlohmann::ordered_json tree_;
    GameObject* canvas_ = nullptr;
};

TEST_F(ActionPointPopupTest, ShowsTheLivesAndTheOffersOfItsData) {
    Stored(20, kStart - 100);
    Launch();
    Open();
    ASSERT_EQ(popup->ApType.size(), 5u);
    EXPECT_EQ(TextAt("Panel/Bar/Value"), "20/30");
    EXPECT_FLOAT_EQ(popup->slider->Value(), 20.0f / 30.0f);
    EXPECT_EQ(TextAt("Panel/Offer0/Add"), "+5");
    EXPECT_EQ(TextAt("Panel/Offer0/Button/Cost"), "60");
    EXPECT_EQ(TextAt("Panel/Offer2/Add"), "+20");
    EXPECT_EQ(TextAt("Panel/Offer4/Add"), "30:00");
    EXPECT_EQ(TextAt("Panel/Offer4/Button/Cost"), "250");
    EXPECT_EQ(TextAt("Panel/Offer3/Button/Badge/Times"), "6");
    // The countdown is the timer's: the next point comes 420 s after this start.
    LocalizedDict::Ins().Dict["Growth_Time"] = "next in {0}";
    popup->RefreshGrowthTime();
    EXPECT_EQ(popup->growthTimeText->text, "next in 07:00");
    // 100 s off the 420 s countdown leaves 320 s, which reads 05:20.
    Seconds(100);
    popup->RefreshGrowthTime();
    EXPECT_EQ(popup->growthTimeText->text, "next in 05:20");
    // Full lives say so, not "00:00".
    LocalizedDict::Ins().Dict["Growth_Full"] = "full";
    // 20 stored points plus 10 reach the 30 the bar counts to, so no next point is pending.
    manager->AddAP(false, 10, false);
    popup->RefreshGrowthTime();
    EXPECT_EQ(popup->growthTimeText->text, "full");
    LocalizedDict::Ins().UnLoad();
}

TEST_F(ActionPointPopupTest, OffersAreBoughtWithCoinsAndRefusedWithoutEnough) {
    Stored(20, kStart);
    Launch();
    data->SavePlayerCoin(300);
    Open();
    // The price leaves 300 - 110 = 190 coins, which is what makes the next purchase fail.
    Click(1); // +10 for 110
    EXPECT_EQ(manager->CurrentAP(), 30);
    EXPECT_EQ(data->PlayerCoin(), 190);
    EXPECT_EQ(TextAt("Panel/Bar/Value"), "30/30");
    Click(2); // +20 for 200: more than the player has
    EXPECT_EQ(manager->CurrentAP(), 30);
    EXPECT_EQ(data->PlayerCoin(), 190);
    // 60 coins are taken from 190, leaving 130, and 30 + 5 gives 35 points out of 30.
    Click(0); // past the cap: bought points are not capped
    EXPECT_EQ(manager->CurrentAP(), 35);
    EXPECT_EQ(data->PlayerCoin(), 130);
    EXPECT_EQ(TextAt("Panel/Bar/Value"), "35/30");
}

TEST_F(ActionPointPopupTest, TheLastOfferBuysAnUnlimitedPeriod) {
    Launch();
    data->SavePlayerCoin(600);
    Open();
    // Two purchases in a row check that the periods add up: 2 x 30 minutes is 3600 s, for 2 x 250
    // of the 600 coins.
    Click(4);
    Click(4);
    EXPECT_TRUE(manager->IsInfiniteAP());
    EXPECT_EQ(manager->RemainInfiniteTime, 3600);
    EXPECT_EQ(data->PlayerCoin(), 100);
}

struct AllowanceCase {
    const char* what;
    // A negative value is a marker, not an offset: the test then uses a time on the previous day.
    int64_t lastWatch; // seconds before now
    int stored;
    int shown;
};

// GoogleTest finds this by name and prints the case's description in failure messages instead of
// its raw bytes.
void PrintTo(const AllowanceCase& c, std::ostream* os) {
    *os << c.what;
}

class VideoAllowance : public ActionPointPopupTest, public ::testing::WithParamInterface<AllowanceCase> {};

TEST_P(VideoAllowance, StartsAfreshOnTheFirstOpeningOfANewDay) {
    const AllowanceCase c = GetParam();
    const int64_t now = WallClock::Now();
    const int64_t today = TimeUtil::Todaystamp();
    // An hour before today's start is on the previous day whatever the time of the run, which a
    // fixed offset from now would not guarantee.
    PlayerPrefsAES::SetLong(ActionPointPopup::kLastWatchAD,
                            c.lastWatch < 0 ? today - 3600 : now - c.lastWatch);
    // The stored number is the videos left, not those watched: two watched out of six is stored as
    // 4.
    PlayerPrefsAES::SetInt(ActionPointPopup::kWatchADTimes, c.stored);
    Launch();
    Open();
    EXPECT_EQ(popup->remainADTimes, c.shown) << c.what;
    EXPECT_EQ(TextAt("Panel/Offer3/Button/Badge/Times"), std::to_string(c.shown));
    EXPECT_EQ(popup->WatchADButton->interactable, c.shown > 0);
    // Opening also writes the allowance back, so a reset from 0 to 6 is stored and not just
    // displayed.
    EXPECT_EQ(PlayerPrefsAES::GetInt(ActionPointPopup::kWatchADTimes), c.shown);
}

INSTANTIATE_TEST_SUITE_P(LastVideo, VideoAllowance,
                         ::testing::Values(AllowanceCase{"all six watched yesterday", -1, 0, 6},
                                           AllowanceCase{"two watched today", 0, 4, 4},
                                           AllowanceCase{"all six watched today", 0, 0, 0}));

TEST_F(ActionPointPopupTest, WithoutAReadyVideoNothingIsGranted) {
    Stored(10, kStart);
    Launch();
    Open();
    // Capture starts after the popup is open, so the message looked for below comes from the
    // click.
    LogCapture log;
    Click(ActionPointPopup::kVideoOffer);
    EXPECT_EQ(manager->CurrentAP(), 10);
    EXPECT_EQ(popup->remainADTimes, 6);
    EXPECT_TRUE(log.Contains("WatchAd_NoVideo"));
}

} // namespace
