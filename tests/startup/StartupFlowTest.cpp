/*
 * Drives the game's start-up from the splash scene to the first level popup, along with the rules
 * around it: language choice, update checks, scene transitions, banner ads and loading pictures.
 * Tests prepare stored preferences, device overrides or a fake host before loading a scene,
 * because start-up reads them on the way. Time is moved by hand through the fixture's clock, which
 * lets them look just before and just after a change. Rules with several outcomes are tables of
 * cases run by one parameterised test.
 */
#include "progress/GameFixture.hpp"

#include "client/ClientFixture.hpp"

#include "client/ClientConfig.hpp"
#include "client/IAPModule.hpp"
#include "foundations/SafePrefs.hpp"
#include "meta/DailyRewardsInterface.hpp"
#include "meta/VIPManager.hpp"
#include "progress/MapScene.hpp"
#include "progress/UILevelPopup.hpp"
#include "startup/IUpdateListener.hpp"
#include "startup/LoadingItem.hpp"
#include "startup/ModMenu.hpp"
#include "startup/UpdateManager.hpp"
#include "ui/Popup.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/scene/World.hpp"
#include "engine/templates/Templates.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// Adds nothing to GameFixture; it names the suite and is the base of the parameterised fixtures
// below.
class StartupFlow : public GameFixture {};

struct LanguageCase {
    // Empty means that no language was ever stored, so the device decides.
    std::optional<std::string> stored;
    SystemLanguage device;
    LanguageEnum chosen;
};

class LanguageChoice : public StartupFlow, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoice, StoredChoiceElseTheDeviceNarrowedToThreeLanguages) {
    const LanguageCase& c = GetParam();
    Device::Overrides device;
    device.language = c.device;
    Device::SetOverrides(device);
    // Writing nothing when the case has no stored value leaves the key absent, which differs from
    // storing an unsupported language.
    if (c.stored) SafePrefs::SetString("test", ModMenu::kLangKey, *c.stored);
    EXPECT_EQ(ModMenu::ChooseLanguage(), c.chosen);
}

// The "EN" case shows that letter case does not matter. "de" is not one of the three languages, so
// the device is asked and Simplified Chinese gives zh, rather than "de" turning into English.
// French, Vietnamese and an unknown device language all end in English.
INSTANTIATE_TEST_SUITE_P(
    Rules, LanguageChoice,
    ::testing::Values(LanguageCase{"EN", SystemLanguage::ChineseSimplified, LanguageEnum::en},
                      LanguageCase{"zht", SystemLanguage::English, LanguageEnum::zht},
                      LanguageCase{"de", SystemLanguage::ChineseSimplified, LanguageEnum::zh},
                      LanguageCase{std::nullopt, SystemLanguage::French, LanguageEnum::en},
                      LanguageCase{std::nullopt, SystemLanguage::Vietnamese, LanguageEnum::en},
                      LanguageCase{std::nullopt, SystemLanguage::ChineseTraditional, LanguageEnum::zht},
                      LanguageCase{std::nullopt, SystemLanguage::Unknown, LanguageEnum::en}),
    [](const auto& info) {
        // Several cases choose the same language, so the index keeps the test names unique, as
        // GoogleTest requires.
        return "Case" + std::to_string(info.index) + "_" + std::string(LanguageName(info.param.chosen));
    });

TEST_F(StartupFlow, OneSceneChangeAtATimeBehindTheLoadingPicture) {
    StartGame(10);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Map"));
    Frames(1);
    // Two scene buttons in the same frame: only the first one counts.
    SceneTransition::PerformTransition("Splash", 1.0f, {0, 0, 0, 1});
    SceneTransition::PerformTransition("Gallery", 1.0f, {0, 0, 0, 1});
    ASSERT_TRUE(Transition::m_canvas);
    EXPECT_NE(Transition::m_canvas->Find("Loading Image"), nullptr);
    // The transition lasts one second and the scene changes halfway. At 0.44 s Map is still active
    // and at 0.54 s Splash is; at 0.94 s the picture is still up and at 1.06 s it is gone.
    clock.Advance(0.44);
    EXPECT_EQ(SceneManager::ActiveScene(), "Map");
    clock.Advance(0.1);
    EXPECT_EQ(SceneManager::ActiveScene(), "Splash");
    // The picture stays over the new scene for the second half.
    clock.Advance(0.4);
    EXPECT_TRUE(Transition::m_canvas);
    EXPECT_TRUE(SceneTransition::isLoading());
    clock.Advance(0.12);
    EXPECT_FALSE(Transition::m_canvas);
    EXPECT_FALSE(SceneTransition::isLoading());
    // Still Splash after the transition has ended: the request for Gallery was dropped, not
    // queued.
    EXPECT_EQ(SceneManager::ActiveScene(), "Splash");
}

// An updater that records what start-up asks of it.
class FakeUpdater : public IUpdater {
public:
    void Init(int versionCode, bool enable) override { inits.push_back({versionCode, enable}); }
    void CheckUpdate(const std::string& url, const JObject& customData, IUpdateListener* l) override {
        // Kept as text, so the test can parse the data back and look for its keys.
        checks.push_back(customData.ToString());
        (void)url;
        listener = l;
    }
    void GoToMainUpdate() override { ++mainUpdates; }
    void GotoPatchUpdate() override { ++patchUpdates; }

    // One version code and enable flag for each Init call, in call order.
    std::vector<std::pair<int, bool>> inits;
    std::vector<std::string> checks;
    IUpdateListener* listener = nullptr;
    int mainUpdates = 0;
    int patchUpdates = 0;
};

TEST_F(StartupFlow, UpdateCheckEveryThreeHoursAndTheListenerCallbacks) {
    // A fixed wall clock makes the interval arithmetic below exact. It is handed back to the
    // system at the end, as the setting outlives the test body.
    WallClock::SetFixed(1'800'000'000);
    FakeUpdater updater;
    // The game's own updater stands aside for the recording one.
    UpdateManager::Get();
    // Declared after `updater`, so it is destroyed first and the connection does not outlast the
    // object it refers to.
    const ScopedConnection recording = Updater::Install(updater);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    ASSERT_TRUE(clock.RunUntil([&] { return !updater.checks.empty(); }, 2.0));
    ModMenu& menu = *ModMenu::Ins();
    ASSERT_EQ(updater.inits.size(), 1u);
    EXPECT_FALSE(updater.inits[0].second); // updating is off in this game
    const JObject data = JObject::OptParse(updater.checks[0]);
    for (const char* key : {"appId", "pkgType", "udid"})
        EXPECT_TRUE(data.ContainsKey(key)) << key;
    EXPECT_EQ(menu.versionLabel->text, "ver:" + Client::Ins()->Config->Version);

    // The comparison is strict. With exactly the interval passed, coming back from pause starts no
    // check and the count stays at 1; with one more it rises to 2.
    menu.passUpdateTime = WallClock::Now() - ModMenu::kUpdateCheckInterval;
    menu.OnApplicationPause(false);
    EXPECT_EQ(updater.checks.size(), 1u);
    menu.passUpdateTime = WallClock::Now() - ModMenu::kUpdateCheckInterval - 1;
    menu.OnApplicationPause(false);
    EXPECT_EQ(updater.checks.size(), 2u);

    // A found patch starts its download without asking the player. The start button gives way to
    // the update label until the download finishes, so the game cannot be started in between.
    menu.OnFindPatchUpdate("notes", 2.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Find patch: notes, 2.5"));
    EXPECT_EQ(menu.hasPatch, 1);
    EXPECT_EQ(updater.patchUpdates, 1);
    EXPECT_FALSE(menu.startBtn->ActiveSelf());
    EXPECT_TRUE(menu.updateLabel->ActiveSelf());
    menu.OnPatchDownloadFinish();
    EXPECT_TRUE(menu.startBtn->ActiveSelf());
    EXPECT_FALSE(menu.updateLabel->ActiveSelf());
    menu.OnError("offline");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "热更新出错: offline"));
    menu.OnFindMainUpdate("v2");
    EXPECT_EQ(updater.mainUpdates, 1);
    // The installed patch takes effect by starting over.
    menu.OnPassUpdate();
    // Both fields are read before another frame runs, because the restart takes place in the two
    // frames that follow and `menu` belongs to the game being restarted.
    EXPECT_EQ(menu.passUpdateTime, WallClock::Now());
    EXPECT_EQ(menu.hasPatch, 0);
    Frames(2);
    EXPECT_TRUE(log.Contains("[Client] RestartGame destroy"));
    EXPECT_EQ(SceneManager::ActiveScene(), "Splash");
    WallClock::UseSystem();
}

TEST_F(StartupFlow, SplashToMapToTheFirstLevelPopupByTaps) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    Frames(2);
    ASSERT_TRUE(Client::IsInited());
    GameObject* start = world().Find("Canvas/Start Button");
    ASSERT_NE(start, nullptr);
    // Taps go through the input system at the button's place on screen, so a button that is
    // covered or misplaced would fail the test where a direct call would not.
    input.Tap(ScreenCenterOf(start));
    // Waiting for the scene alone would end halfway through the transition, with the loading
    // picture still over the map.
    ASSERT_TRUE(clock.RunUntil(
        [] { return SceneManager::ActiveScene() == "Map" && !SceneTransition::isLoading(); }, 2.0));
    ASSERT_NE(MapScene::Ins(), nullptr);
    // A new player finds the daily calendar open over the map and closes it first.
    Frames(2);
    GameObject* calendar = MapScene::Ins()->dailyRewardPopup->insPopup.Get();
    ASSERT_NE(calendar, nullptr);
    input.Tap(ScreenCenterOf(calendar->GetComponent<DailyRewardsInterface>()->closeButton->gameObject()));
    // Gives the calendar time to close before the tap on the level button beneath it.
    clock.Advance(0.6);
    GameObject* level1 = MapScene::Ins()->LevelButton(1);
    ASSERT_NE(level1, nullptr);
    input.Tap(ScreenCenterOf(level1));
    Frames(2);
    UILevelPopup* popup = UILevelPopup::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->text, "Level 1");
    EXPECT_EQ(LevelLoader::instance()->level, 1);
    // The start-up menu lives on over the map.
    EXPECT_NE(ModMenu::Ins(), nullptr);
}

struct TitleCase {
    const char* lang;
    const char* title; // the one title shown on the plate
};

class SplashTitle : public StartupFlow, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(SplashTitle, ShowsTheGamesNameInTheChosenLanguage) {
    // Stored before the scene loads, because the splash screen picks its title while starting.
    SafePrefs::SetString("test", ModMenu::kLangKey, GetParam().lang);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
    Frames(2);
    std::vector<std::string> shown;
    // Gathers the texts found under the plate. Comparing with a one-element list checks the
    // wording and also that no second title is shown beside it.
    for (const Text* title : world().Find("Canvas/Title Plate")->GetComponentsInChildren<Text>())
        shown.push_back(title->text);
    EXPECT_EQ(shown, std::vector<std::string>{GetParam().title});
}

INSTANTIATE_TEST_SUITE_P(Languages, SplashTitle,
                         ::testing::Values(TitleCase{"zh", "饼干消消乐"}, TitleCase{"zht", "餅乾消消樂"},
                                           TitleCase{"en", "Crumbwise"}),
                         [](const auto& info) { return std::string(info.param.lang); });

} // namespace

namespace {

struct BannerCase {
    const char* scene;
    bool vip;
    const char* call; // the host call made, "" for none
    // Last and defaulted, so cases that do not concern removed ads can leave it out.
    bool adsRemoved = false;
};

class BannerRule : public StartupFlow, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerRule, ThePlaySceneShowsTheBannerAndTheMapHidesIt) {
    const BannerCase& c = GetParam();
    auto host = std::make_shared<FakeHost>();
    NativeModule::SetHost(host);
    StartGame(10);
    VIPManager::Ensure()->isVip = c.vip;
    if (c.adsRemoved) Client::Ins()->IAP->SetADRemoved(true);
    // Forgets the calls made while the game started, so that the checks below see just those of
    // the transition.
    host->calls.clear();
    SceneTransition::PerformTransition(c.scene, 1.0f, {0, 0, 0, 1});
    // No frame has run since the request, so the banner call has to come from PerformTransition
    // itself and not from the arriving scene.
    const bool shown = host->Last("showBannerAds") != nullptr;
    const bool hidden = host->Last("hideBannerAds") != nullptr;
    EXPECT_EQ(shown, std::string(c.call) == "showBannerAds");
    EXPECT_EQ(hidden, std::string(c.call) == "hideBannerAds");
    // The objects go while the fake host is still installed; after that the host is taken out so
    // it does not reach the next test.
    world().DestroyAll();
    NativeModule::SetHost(nullptr);
}

// A VIP or a player with ads removed gets no banner on Play, and no hide call either. Splash makes
// neither call.
INSTANTIATE_TEST_SUITE_P(Scenes, BannerRule,
                         ::testing::Values(BannerCase{"Play", false, "showBannerAds"},
                                           BannerCase{"Play", true, ""},
                                           BannerCase{"Map", false, "hideBannerAds"},
                                           BannerCase{"Splash", false, ""},
                                           BannerCase{"Play", false, "", true}),
                         [](const auto& info) {
                             // Three cases use Play, and the suffixes tell them apart: Play,
                             // PlayVip and PlayAdsRemoved.
                             return std::string(info.param.scene) + (info.param.vip ? "Vip" : "") +
                                    (info.param.adsRemoved ? "AdsRemoved" : "");
                         });

} // namespace

namespace {

TEST_F(StartupFlow, LoadingHelpersShowTextAndARandomPictureTip) {
    GameObject* line = GameObject::Create("Line");
    Text* text = line->AddComponent<Text>();
    LoadingItem* item = line->AddComponent<LoadingItem>();
    item->text = text;
    // No text hides the whole line, and setting a text later has to switch it on again.
    item->SetText(std::nullopt);
    EXPECT_FALSE(line->ActiveSelf());
    item->SetText("Baking the levels");
    EXPECT_TRUE(line->ActiveSelf());
    EXPECT_EQ(text->text, "Baking the levels");

    std::set<std::string> seen;
    // Thirty draws make a missed picture very unlikely. If the three are equally likely, one given
    // picture stays unseen with a chance of (2/3)^30, about 5 in a million.
    for (int k = 0; k < 30; ++k) {
        GameObject* tip = Templates::Instantiate("Prefabs/MapScene/Loading Image", nullptr);
        ASSERT_NE(tip, nullptr);
        const Image* picture = tip->Find("Tip")->GetComponent<Image>();
        seen.insert(picture->sprite);
        EXPECT_EQ(tip->Find("Tip")->GetComponent<RectTransform>()->sizeDelta, Vector2(640, 260));
        // Destroyed at once, so thirty loading pictures do not pile up in the world.
        world().DestroyImmediate(tip);
    }
    // Comparing whole sets also fails if a picture outside these three turns up.
    EXPECT_EQ(seen, (std::set<std::string>{"Sprites/Loading/tip_1", "Sprites/Loading/tip_2",
                                           "Sprites/Loading/tip_3"}));
}

} // namespace
