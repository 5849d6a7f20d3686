/*
 * Plays the video offer end to end against a fake host: the button press reaches the host as a
 * call, and the test answers through the host's callback receiver. The constructor fixes the clock
 * and stores the points before the client, player record, manager and popup are made. Watch
 * performs one complete round, and the tests compare points, remaining allowance and stored values
 * after one or more rounds.
 */
#include "client/ClientFixture.hpp"

#include "foundations/PlayerPrefsAES.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/ActionPointPopup.hpp"
#include "progress/GameData.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>

using namespace cw;
using namespace cw::test;

namespace {

// The popup's video offer against a host that has a video ready and answers when told.
class ActionPointVideoTest : public ClientFixture {
protected:
    ActionPointVideoTest() {
        // The clock is fixed first because the next lines store its time. With the last regrowth
        // stamped as now, none is due and the count stays at exactly 10.
        WallClock::SetFixed(1'700'000'000);
        PlayerPrefsAES::SetInt(ActionPointManager::CurrentActionPoint, 10);
        PlayerPrefsAES::SetLong(ActionPointManager::LastAddAPTime, WallClock::Now());
        // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(StartClient());
        host->results["isVideoAdsReady"] = "true";
        GameObject::Create("GameData")->AddComponent<GameData>();
        manager = GameObject::Create("ActionPointManager")->AddComponent<ActionPointManager>();
        std::ifstream in(std::string(CRUMBWISE_ASSET_DIR) + "/Prefabs/ActionPointPopup.json");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        popup = Templates::Instantiate(nlohmann::ordered_json::parse(in), canvas, "Prefabs/ActionPointPopup")
                    ->GetComponent<ActionPointPopup>();
        Frames(1);
    }
    // The fixed time is global state and would otherwise carry over into later tests.
    ~ActionPointVideoTest() override { WallClock::UseSystem(); }

    // Presses the video offer and lets the host finish the video with `status`.
    void Watch(const char* status) {
        popup->WatchADButton->Press();
        const FakeHost::Record* shown = host->Last("showVideoAds");
        // This leaves only Watch, not the calling test, so the caller's own expectations still run
        // after a failure here.
        ASSERT_NE(shown, nullptr);
        // The third argument of the recorded call identifies the callback to answer; -1 stands in
        // if it is not an integer.
        host->receiver->onCallback(shown->args[2].OptInt(-1), status);
        Frames(2);
        // Clearing the record keeps the next round from finding this round's call when its own
        // press sent nothing.
        host->calls.clear();
    }

    ActionPointManager* manager = nullptr;
    ActionPointPopup* popup = nullptr;
};

TEST_F(ActionPointVideoTest, AWatchedVideoGivesTheOfferAndUsesOneOfTheDay) {
    Watch(R"({"Status": true})");
    EXPECT_EQ(manager->CurrentAP(), 15);
    EXPECT_EQ(popup->remainADTimes, 5);
    EXPECT_EQ(PlayerPrefsAES::GetInt(ActionPointPopup::kWatchADTimes), 5);
    EXPECT_EQ(PlayerPrefsAES::GetLong(ActionPointPopup::kLastWatchAD), WallClock::Now());
    EXPECT_EQ(popup->timestext->text, "5");
}

TEST_F(ActionPointVideoTest, AVideoNotWatchedToTheEndGivesNothing) {
    Watch(R"({"Status": false})");
    // An answer without a Status field must count as unfinished, just like an explicit false.
    Watch(R"({})");
    EXPECT_EQ(manager->CurrentAP(), 10);
    EXPECT_EQ(popup->remainADTimes, 6);
    EXPECT_TRUE(log.Contains("Watch_Ad_Not_Complete"));
}

TEST_F(ActionPointVideoTest, TheSixthVideoGreysTheButtonAndNoMoreIsGiven) {
    for (int i = 0; i < 6; ++i)
        Watch(R"({"Status": true})");
    // Six videos at 5 points each on top of 10 give 40.
    EXPECT_EQ(manager->CurrentAP(), 40);
    EXPECT_EQ(popup->remainADTimes, 0);
    EXPECT_FALSE(popup->WatchADButton->interactable);
    // A video that was already under way when the allowance ran out grants nothing.
    popup->WatchADButton->interactable = true;
    // The button was enabled by hand above so that the press gets through; the refusal must then
    // come from the empty allowance.
    Watch(R"({"Status": true})");
    EXPECT_EQ(manager->CurrentAP(), 40);
}

} // namespace
