#include "meta/MetaFixture.hpp"

#include "client/ClientConfig.hpp"
#include "foundations/SafePrefs.hpp"
#include "meta/AdComing.hpp"
#include "meta/AgeTip.hpp"
#include "meta/BackgroundMusic.hpp"
#include "meta/BatteryIcon.hpp"
#include "meta/GetItemPopup.hpp"
#include "meta/LangItem.hpp"
#include "meta/LanguagePopup.hpp"
#include "meta/Package.hpp"
#include "meta/SettingPopup.hpp"
#include "meta/ShowFloatNativeAds.hpp"
#include "meta/TimeLabel.hpp"
#include "meta/WatchAdPopup.hpp"
#include "progress/CheastButton.hpp"
#include "progress/CheastPopup.hpp"
#include "progress/InitialPlayerPrefs.hpp"
#include "progress/MapScene.hpp"
#include "progress/RewardList.hpp"
#include "progress/StarsPopup.hpp"
#include "ui/LString.hpp"
#include "ui/LocalizedUtil.hpp"
#include "ui/Popup.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/platform/Device.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace cw;
using namespace cw::test;

namespace {

// The map as a new player finds it, the calendar already dealt with, a silent sound service that
// tells what would be heard.
class MapSideTest : public MetaFixture {
protected:
    MapSideTest() {
        Audio::InitSilent();
        // Both switches on, as a fresh install stores them.
        KeyValueStore::Default().SetInt(InitialPlayerPrefs::kMusicOn, 1);
        KeyValueStore::Default().SetInt(InitialPlayerPrefs::kSoundOn, 1);
        StartGame(30, true);
        OpenMap();
        if (GameObject* calendar = Map().dailyRewardPopup->insPopup.Get())
            calendar->GetComponent<Popup>()->Close();
        clock.Advance(1);
    }
    MapScene& Map() { return *MapScene::Ins(); }
    void Tap(GameObject* o) {
        ASSERT_NE(o, nullptr);
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->name;
        input.Tap(ScreenCenterOf(o));
        Frames(2);
    }
    template <typename T> static T* Open(PopupOpener* opener) {
        return opener && opener->insPopup ? opener->insPopup->GetComponent<T>() : nullptr;
    }
    // The host starts playing the last video shown.
    void StartVideo() {
        const FakeHost::Record* shown = host->Last("showVideoAds");
        ASSERT_TRUE(shown && host->receiver);
        host->receiver->onCallback(shown->args[1].OptInt(-1), "{}");
        Frames(2);
    }
    static NullAudioBackend& Silent() { return dynamic_cast<NullAudioBackend&>(Audio::Backend()); }
    static int Voices(const std::string& clip) {
        int n = 0;
        for (const auto& entry : Silent().Voices())
            n += entry.second.clip == clip;
        return n;
    }
    static bool MusicPaused() {
        for (const auto& entry : Silent().Voices())
            if (entry.second.music) return entry.second.paused;
        return false;
    }
    // The bag opened from the map, after a new visit to the map unless told otherwise.
    CheastButton* ChestInTheBag(bool newVisit = true) {
        if (newVisit) {
            OpenMap();
            if (GameObject* calendar = Map().dailyRewardPopup->insPopup.Get())
                calendar->GetComponent<Popup>()->Close();
            clock.Advance(1);
        }
        Tap(Map().inventoryBtn.Get());
        clock.Advance(0.5);
        Package* bag = Open<Package>(Map().inventoryPopup.Get());
        GameObject* slot = bag ? bag->gameObject()->Find("Panel")->Find("Chest Slot") : nullptr;
        return slot ? slot->GetComponent<CheastButton>() : nullptr;
    }
    SettingPopup* Settings() {
        Tap(Map().settingsBtn.Get());
        clock.Advance(0.5);
        return Open<SettingPopup>(Map().settingsPopup.Get());
    }
};

// Without purchases the coin counter says what its video pays before playing it: an unfinished video
// pays nothing and leaves the offer open, a finished one pays ten coins once and closes it. The music
// holds still while a video plays.
TEST_F(MapSideTest, TheCoinCounterOffersTenCoinsForAVideo) {
    ASSERT_FALSE(Client::Ins()->Config->SupportIAP);
    Text* tip = AddTip();
    const int coins = GameData::Ins()->PlayerCoin();
    Tap(Map().coinBtn.Get());
    EXPECT_EQ(VideosShown(), 0) << "no video before the player asks for it";
    WatchAdPopup* offer = Open<WatchAdPopup>(Map().watchAdPopup.Get());
    ASSERT_NE(offer, nullptr);
    clock.Advance(0.5);

    Tap(offer->goBtn->gameObject());
    StartVideo();
    EXPECT_TRUE(MusicPaused());
    ASSERT_TRUE(FinishVideo(R"({"Status":false})"));
    EXPECT_FALSE(MusicPaused());
    EXPECT_EQ(tip->text, LocalizedUtil::t(LString::Watch_Ad_Not_Complete));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins);
    ASSERT_TRUE(Map().watchAdPopup->insPopup);

    Tap(offer->goBtn->gameObject());
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins + WatchAdPopup::kCoins);
    clock.Advance(1);
    EXPECT_FALSE(Map().watchAdPopup->insPopup);
    EXPECT_TRUE(GameData::Ins()->getItemPopup->insPopup) << "the coins come through the reward popup";
}

// The settings' support button announces a video and plays it for nothing; the announcement closes
// when the video ends however it ends, or at once when none is ready.
TEST_F(MapSideTest, SupportingTheGameWithAVideoPaysNothingAndAlwaysCloses) {
    Text* tip = AddTip();
    SettingPopup* settings = Settings();
    ASSERT_NE(settings, nullptr);
    const int coins = GameData::Ins()->PlayerCoin();

    Tap(settings->supportBtn->gameObject());
    clock.Advance(0.5);
    AdComing* coming = Open<AdComing>(settings->adComingPopup.Get());
    ASSERT_NE(coming, nullptr);
    Tap(coming->okButton->gameObject());
    EXPECT_EQ(VideosShown(), 1);
    StartVideo();
    EXPECT_TRUE(MusicPaused());
    ASSERT_TRUE(FinishVideo(R"({"Status":false})"));
    EXPECT_FALSE(MusicPaused());
    clock.Advance(1);
    EXPECT_FALSE(settings->adComingPopup->insPopup);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins);
    EXPECT_TRUE(Map().settingsPopup->insPopup) << "the settings stay under it";

    host->results["isVideoAdsReady"] = "false";
    Tap(settings->supportBtn->gameObject());
    clock.Advance(0.5);
    coming = Open<AdComing>(settings->adComingPopup.Get());
    ASSERT_NE(coming, nullptr);
    Tap(coming->okButton->gameObject());
    EXPECT_EQ(tip->text, LocalizedUtil::t(LString::WatchAd_NoVideo));
    EXPECT_EQ(VideosShown(), 0);
    clock.Advance(1);
    EXPECT_FALSE(settings->adComingPopup->insPopup);
}

// The bag's supply chest keeps its own cool-down, apart from the map's air-drop chest: taken, it
// shows its countdown, still runs after the map is opened again 100 s later, and comes back 420 s
// after it was taken.
TEST_F(MapSideTest, TheBagsChestComesBackSevenMinutesAfterItWasTaken) {
    CheastButton* chest = ChestInTheBag(false);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->Shown());
    const bool mapChest = Map().cheastBtn->ActiveSelf();

    Tap(chest->button.Get());
    clock.Advance(0.5);
    EXPECT_TRUE(Open<CheastPopup>(chest->cheastPopup.Get())) << "the air-drop chest's popup";
    EXPECT_FALSE(chest->Shown());
    EXPECT_TRUE(chest->timeText->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(SafePrefs::GetLong("test", CheastButton::CHEASTcLICK, 0), WallClock::Now());
    EXPECT_EQ(SafePrefs::GetLong("test", "CHEAST_CLICK", 0), 0) << "the map's chest has its own key";
    EXPECT_EQ(Map().cheastBtn->ActiveSelf(), mapChest);

    // Other visits to the map: 100 s later the countdown goes on where it was; 5 s before the end it
    // brings the chest back by itself; after the cool-down the chest is there at once.
    const int64_t taken = WallClock::Now();
    struct Visit {
        int64_t after;
        const char* shows;
        double wait;
        bool back;
    };
    for (const Visit& visit :
         {Visit{100, "05:20", 2, false}, Visit{415, "00:05", 5.1, true}, Visit{420, "", 0, true}}) {
        SCOPED_TRACE(visit.after);
        WallClock::SetFixed(taken + visit.after);
        chest = ChestInTheBag();
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->Shown(), visit.shows[0] == '\0');
        if (visit.shows[0]) {
            EXPECT_EQ(chest->timeText->text, visit.shows);
        }
        clock.Advance(visit.wait);
        EXPECT_EQ(chest->Shown(), visit.back);
    }
}

// What the bag's chest pays shows in the bag still open under it, once the gifts have flown there.
TEST_F(MapSideTest, TheBagsChestPaysIntoTheOpenBag) {
    CheastButton* chest = ChestInTheBag(false);
    ASSERT_NE(chest, nullptr);
    Package* bag = Open<Package>(Map().inventoryPopup.Get());
    EXPECT_EQ(bag->VisibleFrames(), 0);
    Tap(chest->button.Get());
    clock.Advance(0.5);
    CheastPopup* drop = Open<CheastPopup>(chest->cheastPopup.Get());
    ASSERT_NE(drop, nullptr);
    Tap(drop->videoButton->gameObject());
    ASSERT_TRUE(FinishVideo(R"({"Status":true})"));
    GetItemPopup* reward = Open<GetItemPopup>(GameData::Ins()->getItemPopup.Get());
    ASSERT_NE(reward, nullptr);
    Tap(reward->getBtn.Get());
    clock.Advance(3);
    ASSERT_TRUE(Map().inventoryPopup->insPopup);
    EXPECT_EQ(bag->VisibleFrames(), 2);
    EXPECT_EQ(bag->SingleBreaker->text, "+1");
    EXPECT_EQ(bag->RowBreaker->text, "+1");
}

// Each language button clicks, as every button does.
TEST_F(MapSideTest, LanguageButtonsClick) {
    SettingPopup* settings = Settings();
    ASSERT_NE(settings, nullptr);
    Tap(settings->languageBtn->gameObject());
    clock.Advance(0.5);
    LanguagePopup* languages = Open<LanguagePopup>(settings->languagePopup.Get());
    ASSERT_NE(languages, nullptr);
    for (const auto& item : languages->items) {
        const int before = Voices("buttonClick");
        item->GetComponent<Button>()->Press();
        EXPECT_EQ(Voices("buttonClick"), before + 1) << item->gameObject()->name;
        clock.Advance(0.2); // the click is 0.09 s long
    }
}

// The reward popup chimes once as the gifts land, and stays quiet with the sound switched off.
TEST_F(MapSideTest, TheRewardPopupChimesOnceUnlessTheSoundIsOff) {
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        KeyValueStore::Default().SetInt(InitialPlayerPrefs::kSoundOn, sound ? 1 : 0);
        const int before = Voices("star3");
        JArray rewards = RewardList::Of({{RewardType::PlayCoin, 5}});
        GetItemPopup::Show(rewards, false);
        Frames(2);
        EXPECT_EQ(Voices("star3"), before) << "not before the popup is up";
        clock.Advance(0.5);
        EXPECT_EQ(Voices("star3"), before + (sound ? 1 : 0));
        clock.Advance(0.6); // the chime is 1.4 s long: a second one would stand beside it
        EXPECT_EQ(Voices("star3"), before + (sound ? 1 : 0));
        if (GameObject* popup = GameData::Ins()->getItemPopup->insPopup.Get())
            popup->GetComponent<Popup>()->Close();
        clock.Advance(1);
    }
}

// The settings show the device's clock in the player's time zone, renewed as the minutes pass, and
// the battery's charge, renewed every 30 s.
TEST_F(MapSideTest, TheSettingsShowTheLocalClockAndTheBattery) {
    // The process's time zone, put back however the test ends.
    struct Zone {
        std::optional<std::string> saved;
        explicit Zone(const char* zone) {
            if (const char* old = std::getenv("TZ")) saved = old;
            setenv("TZ", zone, 1);
            tzset();
        }
        ~Zone() {
            saved ? setenv("TZ", saved->c_str(), 1) : unsetenv("TZ");
            tzset();
        }
    } zone("Asia/Shanghai"); // UTC+8 all year
    Device::Overrides battery;
    battery.language = SystemLanguage::English;
    battery.batteryLevel = 0.42f;
    Device::SetOverrides(battery);

    SettingPopup* settings = Settings();
    ASSERT_NE(settings, nullptr);
    GameObject* panel = settings->gameObject()->Find("Panel");
    Text* clockText = panel->Find("Clock")->GetComponent<Text>();
    BatteryIcon* gauge = panel->Find("Battery")->GetComponent<BatteryIcon>();
    EXPECT_EQ(clockText->text, "20:00"); // 12:00 UTC
    WallClock::SetFixed(kNoon + 59 * 60 + 30);
    clock.Advance(1.1);
    EXPECT_EQ(clockText->text, "20:59");
    ASSERT_TRUE(gauge->slider && gauge->gauge);
    EXPECT_TRUE(gauge->gauge->ActiveSelf());
    EXPECT_FLOAT_EQ(gauge->slider->fillAmount, 0.42f);
    battery.batteryLevel = 0.8f;
    Device::SetOverrides(battery);
    clock.Advance(BatteryIcon::kInterval + 0.1);
    EXPECT_FLOAT_EQ(gauge->slider->fillAmount, 0.8f);
}

// The star rewards carry a floating ad laid over their own rectangle after a short wait; closing the
// popup takes it away.
TEST_F(MapSideTest, TheStarRewardsFloatingAdComesAndGoesWithThePopup) {
    Map().starsBtn->SetActive(true);
    Tap(Map().starsBtn.Get());
    StarsPopup* stars = Open<StarsPopup>(Map().starRewardsPopup.Get());
    ASSERT_NE(stars, nullptr);
    ASSERT_TRUE(stars->ads);
    EXPECT_FALSE(host->Last("showFloatAds"));
    clock.Advance(stars->ads->waitTime + 0.1);
    const FakeHost::Record* shown = host->Last("showFloatAds");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(host->Last("hideFloatAds"));
    Tap(stars->closeButton->gameObject());
    clock.Advance(1);
    EXPECT_FALSE(Map().starRewardsPopup->insPopup);
    EXPECT_TRUE(host->Last("hideFloatAds"));
}

// The start screen's age badge opens the age-rating note over everything; a tap anywhere closes it.
TEST_F(MapSideTest, TheAgeBadgeOpensAndClosesTheNote) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    Frames(2);
    GameObject* holder = world().Find("Age Tip");
    ASSERT_NE(holder, nullptr);
    AgeTip* note = holder->GetComponent<AgeTip>();
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->BG->ActiveSelf());
    EXPECT_FALSE(note->Tip->ActiveSelf());
    Tap(note->badge->gameObject());
    EXPECT_TRUE(note->BG->ActiveSelf());
    EXPECT_TRUE(note->Tip->ActiveSelf());
    EXPECT_NE(note->Tip->Find("Text")->GetComponent<Text>()->text, "");
    Tap(note->BG.Get());
    EXPECT_FALSE(note->BG->ActiveSelf());
    EXPECT_FALSE(note->Tip->ActiveSelf());
}

} // namespace
