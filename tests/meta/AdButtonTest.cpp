/*
 * Checks the map's advertisement button from the tap to the reward and the wait that follows. A
 * tap asks the fake host for a video, and the test plays the host's answer. Two clocks matter:
 * WallClock gives the time of day from which the wait is measured, and clock runs the frames in
 * which the button looks at it. Tests of the countdown therefore set the first and then advance
 * the second.
 */
#include "meta/MetaFixture.hpp"

#include "foundations/SafePrefs.hpp"
#include "foundations/TimeUtil.hpp"
#include "meta/AdButton.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/RewardedVideo.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace cw;
using namespace cw::test;

namespace {

class AdButtonTest : public MetaFixture {
protected:
    AdButtonTest() {
        MakeCanvas();
        StartGame(30);
    }
    // The map's button as a new scene makes it.
    AdButton* Make() {
        // The old button goes and a frame passes before the new one is made, so what the new
        // button knows can come only from saved data.
        if (holder_) world().Destroy(holder_);
        Frames(1);
        holder_ = GameObject::Create("Ad Button", world().Find("Canvas"));
        holder_->AddComponent<RectTransform>();
        holder_->AddComponent<cw::Button>();
        GameObject* coin = GameObject::Create("Coin", holder_);
        GameObject* time = GameObject::Create("Time", holder_);
        AdButton* button = holder_->AddComponent<AdButton>();
        // The parts are connected before the next frame runs, so the button has them by its first
        // update.
        button->coin = coin;
        button->timeText = time->AddComponent<Text>();
        Frames(1);
        return button;
    }

    GameObject* holder_ = nullptr;
};

TEST_F(AdButtonTest, AVideoStartsAFiveMinuteCountdownThatOutlastsARestart) {
    AdButton* button = Make();
    EXPECT_TRUE(button->coin->ActiveSelf());
    holder_->GetComponent<cw::Button>()->Press();
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 10);
    // The moment of watching is saved, not the end of the wait. The remaining time is worked out
    // from it: 300 seconds at noon itself, shown as "05:00".
    EXPECT_EQ(SafePrefs::GetLong("test", AdButton::WatchAdTime, 0), kNoon);
    EXPECT_EQ(button->timeText->text, "05:00");
    EXPECT_FALSE(button->coin->ActiveSelf());
    EXPECT_FALSE(GameData::Ins()->GetMapAdStatus());

    // A tap while it counts down does nothing, not even the analytics event.
    host->calls.clear();
    holder_->GetComponent<cw::Button>()->Press();
    EXPECT_EQ(VideosShown(), 0);
    EXPECT_FALSE(Reported("首页激励广告"));

    // Restarted at 12:02:00: three minutes left, and the coin comes back at 12:05:00.
    WallClock::SetFixed(kNoon + 120);
    // 120 of the 300 seconds have passed, which leaves 180, or "03:00".
    button = Make();
    EXPECT_EQ(button->timeText->text, "03:00");
    WallClock::SetFixed(kNoon + 299);
    // Setting the wall clock changes nothing by itself; the button notices when frames run. At 299
    // seconds it still waits, and at exactly 300 it is ready.
    clock.Advance(1.0);
    EXPECT_FALSE(button->coin->ActiveSelf());
    WallClock::SetFixed(kNoon + 300);
    clock.Advance(1.0);
    EXPECT_TRUE(button->coin->ActiveSelf());
    EXPECT_FALSE(button->timeText->gameObject()->ActiveSelf());
}

TEST_F(AdButtonTest, NoVideoOrAnUnfinishedOneLeavesTheCoolDownAlone) {
    AdButton* button = Make();
    holder_->GetComponent<cw::Button>()->Press();
    ASSERT_TRUE(FinishVideo(R"({"Status":false})"));
    // An unfinished video neither pays nor starts the wait, so the player may try again at once.
    EXPECT_TRUE(button->CanWatchAd());
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
    host->results["isVideoAdsReady"] = "false";
    holder_->GetComponent<cw::Button>()->Press();
    EXPECT_EQ(VideosShown(), 0);
    EXPECT_TRUE(log.Contains("WatchAd_NoVideo") || log.Contains("No video"));
}

TEST_F(AdButtonTest, TheMusicComesBackWhenTheHostNeverAnswers) {
    GameObject* player = GameObject::Create("BackgroundMusic");
    AudioSource* source = player->AddComponent<AudioSource>();
    BackgroundMusic* music = player->AddComponent<BackgroundMusic>();
    music->m_audioSource = source;
    Frames(1);
    source->Play();
    Make();
    holder_->GetComponent<cw::Button>()->Press();
    const FakeHost::Record* shown = host->Last("showVideoAds");
    ASSERT_NE(shown, nullptr);
    // The second argument is the id of the start callback. Only that one is answered; the finish
    // callback is left waiting, so the music stays paused.
    host->receiver->onCallback(shown->args[1].OptInt(-1), "{}");
    Frames(2);
    EXPECT_TRUE(source->IsPaused());
    // Past the limit the video is given up: the music resumes, but no coins are paid.
    clock.Advance(RewardedVideo::kTimeout + 1);
    EXPECT_FALSE(source->IsPaused());
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
}

} // namespace
