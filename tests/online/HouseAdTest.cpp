/*
 * Plays the house ad from the map's button to the reward against a local platform server, and
 * checks the picture cache behind it. The constructor starts the server and turns TV mode on.
 * Start then builds the game, points the client's config at the server and opens the map, so a
 * test changes the server's data before Start and the hiding window after it. Answers come through
 * callbacks, which the helpers await by running frames until a condition holds.
 */
#include "../progress/GameFixture.hpp"

#include "PlatformServer.hpp"

#include "client/AdsModule.hpp"
#include "client/ClientConfig.hpp"
#include "client/HttpManager.hpp"
#include "client/PellowAdDialog.hpp"
#include "meta/GetItemPopup.hpp"
#include "startup/ModMenu.hpp"
#include "support/QrDecoder.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/net/WebRequest.hpp"
#include "engine/resources/WebCache.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FocusNavigator.hpp"
#include "engine/ui/RawImage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace cw::test {
namespace {

// Takes the first of each pixel's four bytes as its brightness, which is enough for a picture
// whose colour channels are equal, such as a black and white QR code. Pixel 5, for example, is
// read from byte 20.
std::vector<unsigned char> Grey(const Picture& p) {
    std::vector<unsigned char> grey(static_cast<size_t>(p.width) * p.height);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = p.rgba[i * 4];
    return grey;
}

// The map of TV mode against the reference house-ad service, with the menu's dialog stack.
class HouseAdTest : public GameFixture {
protected:
    // The run values are set here, ahead of StartGame, and Start(false) replaces them with an
    // empty object.
    HouseAdTest() : server(folder / "platform") {
        server.Start();
        JObject tv;
        tv["TVMode"] = true;
        ClientConfig::SetRunValues(tv);
    }
    // A test may already have stopped the server itself, so Stop has to accept a second call.
    ~HouseAdTest() override { server.Stop(); }

    void Start(bool tv = true) {
        if (!tv) ClientConfig::SetRunValues(JObject());
        StartGame(30);
        ClientConfig& config = *Client::Ins()->Config;
        // The address is known only at run time, and it must be in the config before OpenMap.
        config.PellowAdURL = server.Address();
        config.PellowAppID = "crumbwise-test";
        GameObject* menu = GameObject::Create("Menu");
        menu->AddComponent<RectTransform>();
        menu->AddComponent<Canvas>()->sortingOrder = 50;
        menu->AddComponent<ModMenu>();
        OpenMap();
        tip = AddTip();
    }
    GameObject* AdButton() { return world().Find("Canvas")->Find("Side/House Ad Button"); }
    cw::PellowAds& Ads() { return *Client::Ins()->Ads->PellowAds; }
    // Runs up to `frames` frames and tests the condition after each. It waits for network activity
    // only while requests are queued, so real transfers get time to progress while conditions that
    // depend on frames alone are reached without delay. A false result means the condition still
    // failed at the end.
    bool Pump(const std::function<bool()>& done, int frames = 500) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (done()) return true;
            if (HttpManager::Ins() && HttpManager::Ins()->QueuedCount() > 0) WebRequest::WaitForActivity(10);
        }
        return done();
    }
    // A missing HttpManager counts as settled, since nothing can be queued then.
    bool Settle() {
        return Pump([] { return !HttpManager::Ins() || HttpManager::Ins()->QueuedCount() == 0; });
    }
    // The dialog with its picture on screen.
    PellowAdDialog* OpenDialog() {
        AdButton()->GetComponent<Button>()->Press();
        // The dialog can exist before its content is active, so the wait is for the content; null
        // means it never appeared within the frames allowed.
        const bool shown = Pump([] {
            PellowAdDialog* d = PellowAdDialog::Current();
            return d && d->content && d->content->ActiveInHierarchy();
        });
        return shown ? PellowAdDialog::Current() : nullptr;
    }
    // The press and the release each get a frame of their own, so the game sees the key held
    // before it sees it let go.
    void Key(KeyCode key) {
        input.KeyDown(key);
        Frames(1);
        input.KeyUp(key);
        Frames(1);
    }
    bool RewardPopupShown() {
        for (const auto& root : world().Roots())
            if (root->GetComponentInChildren<GetItemPopup>()) return true;
        return false;
    }
    // An empty result means that the callback never came, which differs from false, a load that
    // failed. Comparing with false therefore also proves that an answer arrived.
    std::optional<bool> LoadPicture(PellowAdInfo& info) {
        std::optional<bool> loaded;
        info.LoadADTextureAysnc([&loaded](bool ok) { loaded = ok; });
        Pump([&loaded] { return loaded.has_value(); });
        return loaded;
    }
    // Ignores the callback's verdict and returns a copy of the current ad, so tests can alter it
    // without touching the one in the module; an empty result shows there is no ad.
    std::optional<PellowAdInfo> FetchAd() {
        bool done = false;
        Ads().GetAd([&done](bool, const PellowAdInfo*, const std::string&) { done = true; });
        Pump([&done] { return done; });
        return Ads().current;
    }

    platform::PlatformServer server;
    Text* tip = nullptr;
};

TEST_F(HouseAdTest, TheAdIsWatchedWithTheRemoteAndPaysOnceThroughTheRewardPopup) {
    Start();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(AdButton()->ActiveSelf());
    const int coins = GameData::Ins()->PlayerCoin();

    PellowAdDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    // This refers into the module's current ad, which is fetched anew when the dialog closes, so
    // it is used only while this dialog is open.
    const PellowAdInfo& ad = *Ads().current;
    ASSERT_TRUE(dialog->picture->texture);
    EXPECT_EQ(dialog->picture->texture->width, PellowAdInfo::kPictureWidth);
    const Picture& qr = *dialog->qrImage->texture;
    EXPECT_EQ(DecodeQr(Grey(qr), qr.width, qr.height), std::vector<std::string>{ad.ADUrl});
    EXPECT_EQ(dialog->viewText->ActiveSelf(), ad.ADType == PellowAdType::View);
    // Exactly one of the two texts may be active, whichever type the ad has.
    EXPECT_NE(dialog->installText->ActiveSelf(), dialog->viewText->ActiveSelf());
    Frames(2);
    ASSERT_TRUE(presentation->Focus().Enabled());
    EXPECT_EQ(presentation->Focus().FocusedComponent(), dialog->rewardBtn.Get()) << "OK claims at once";

    // Back does nothing until the back button shows, three seconds on.
    EXPECT_FALSE(dialog->backBtn->ActiveSelf());
    input.PressBack();
    Frames(2);
    EXPECT_EQ(PellowAdDialog::Current(), dialog);
    // Turns the delay into frames of 0.02 seconds: three seconds make 150, and the two extra
    // frames cover the truncation to int and the frame in which the button is switched on.
    Frames(static_cast<int>(PellowAdDialog::kBackDelay / 0.02) + 2);
    EXPECT_TRUE(dialog->backBtn->ActiveSelf());

    Key(KeyCode::Return);
    ASSERT_TRUE(Pump([this] { return RewardPopupShown(); }));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins + 10);
    EXPECT_EQ(PellowAdDialog::Current(), nullptr);
    ASSERT_TRUE(Settle()); // the next ad is fetched when the dialog closes

    // The same ad again: the service remembers the claim, the player is told and paid nothing.
    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Ads().current->IsRewarded);
    dialog->rewardBtn->Press();
    Frames(2);
    EXPECT_EQ(tip->text, LocalizedUtil::T("PellowAd_Rewarded"));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins + 10);
    // A refused claim leaves the dialog open, so it has to be closed with Back, after the delay
    // has run again for this new dialog.
    EXPECT_EQ(PellowAdDialog::Current(), dialog);
    Frames(static_cast<int>(PellowAdDialog::kBackDelay / 0.02) + 2);
    input.PressBack();
    Frames(2);
    EXPECT_EQ(PellowAdDialog::Current(), nullptr);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins + 10);
}

TEST_F(HouseAdTest, ThePictureIsDownloadedOnceKeptAndABadCopyIsFetchedAgain) {
    Start();
    std::optional<PellowAdInfo> ad = FetchAd();
    ASSERT_TRUE(ad);
    const std::string dir = ad->texturePath() + "/";
    // The test asks the cache itself for the file's place, so it can spoil and inspect exactly the
    // copy that the loader uses.
    const std::filesystem::path kept = WebCache::CacheFile(dir, ad->ImageUrl);

    ASSERT_EQ(LoadPicture(*ad), true);
    ASSERT_TRUE(std::filesystem::is_regular_file(kept));
    EXPECT_EQ(kept.parent_path(), std::filesystem::path(ad->texturePath()));

    // A copy spoilt on the disk is no picture: it is dropped and the next load downloads again.
    { std::ofstream(kept, std::ios::binary | std::ios::trunc) << "not a picture"; }
    PellowAdInfo spoilt = *ad;
    // Without a texture in memory, the picture can only come from the disk or the service.
    spoilt.ADTexture.reset();
    // The service is still running here, yet this load fails: finding a bad copy does not start a
    // download within the same call. Only the next load fetches it.
    EXPECT_EQ(LoadPicture(spoilt), false);
    EXPECT_TRUE(log.Contains("Download Texture Fail! Error:"));
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_EQ(LoadPicture(spoilt), true);
    EXPECT_TRUE(std::filesystem::is_regular_file(kept));

    // With the service gone, the kept copy still shows.
    server.Stop();
    PellowAdInfo offline = *ad;
    offline.ADTexture.reset();
    EXPECT_EQ(LoadPicture(offline), true);
    ASSERT_TRUE(offline.ADTexture);
    EXPECT_EQ(offline.ADTexture->width, ad->ADTexture->width);
    EXPECT_EQ(offline.ADTexture->rgba, ad->ADTexture->rgba);
}

TEST_F(HouseAdTest, AnAddressNeverNamesAFileOutsideTheCacheNorReadsTheDisk) {
    Start();
    const std::string dir = (folder / "user" / "ADImages" / "7").string() + "/";
    // The last address is built with an explicit length of 12 so that it keeps its embedded zero
    // byte; without the length the string would end after the 9 characters before it.
    const std::string urls[] = {"http://h/../../../etc/passwd", "../../x", "http://h/a/b\\..\\c", "/etc/x",
                                std::string("http://h/\0/x", 12)};
    for (const std::string& url : urls) {
        const std::filesystem::path file = WebCache::CacheFile(dir, url);
        EXPECT_EQ(file.parent_path().string() + "/", dir) << url;
        // Finding no character other than a digit rules out separators, dots and anything else
        // copied from the address.
        EXPECT_EQ(file.filename().string().find_first_not_of("0123456789"), std::string::npos) << url;
    }
    PellowAdInfo local;
    local.ID = 7;
    local.ImageUrl = "file:///etc/hostname";
    EXPECT_EQ(LoadPicture(local), false);
    EXPECT_FALSE(local.ADTexture);
    EXPECT_TRUE(log.Contains("not a web address"));
}

TEST_F(HouseAdTest, ABrokenPictureShowsNoDialogTellsThePlayerAndPaysNothing) {
    // The image now names an HTML page, so the download can succeed while its bytes are no
    // picture. The row is changed before Start, so the first ad fetched already carries it.
    server.Store().Exec("UPDATE ads SET img = 'ads/1.html'");
    Start();
    ASSERT_TRUE(Settle());
    const int coins = GameData::Ins()->PlayerCoin();
    AdButton()->GetComponent<Button>()->Press();
    bool contentSeen = false;
    // The condition also watches the dialog on every frame, so content that flashes up and
    // vanishes before the tip appears is still caught.
    ASSERT_TRUE(Pump([&] {
        if (PellowAdDialog* d = PellowAdDialog::Current(); d && d->content && d->content->ActiveInHierarchy())
            contentSeen = true;
        return tip->text == LocalizedUtil::T("PellowAd_LoadFail");
    }));
    Frames(2);
    EXPECT_FALSE(contentSeen);
    EXPECT_EQ(PellowAdDialog::Current(), nullptr);
    EXPECT_TRUE(ModMenu::Ins()->Pages.empty());
    EXPECT_TRUE(log.Contains("Download Texture Fail! Error:"));
    // The folder may be missing or empty. The existence test must come first, because is_empty
    // throws on a path that does not exist.
    EXPECT_FALSE(std::filesystem::exists(Ads().current->texturePath()) &&
                 !std::filesystem::is_empty(Ads().current->texturePath()));
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), coins);
}

TEST_F(HouseAdTest, TheButtonShowsOnlyOnATvOutsideTheHidingWindow) {
    struct Case {
        bool tv;
        const char* hideTime; // nullptr: none configured
        bool shown;
    };
    // Both pairs must match for the button to hide: the second case does so, while an empty second
    // range or a first range of 9 to 1 leaves it shown. The case without a TV has to stay last,
    // because Start(false) clears the run values and Start(true) does not put TV mode back.
    for (const Case& c :
         {Case{true, nullptr, true}, Case{true, "[[0,6],[0,24]]", false}, Case{true, "[[0,6],[0,0]]", true},
          Case{true, "[[9,1],[0,24]]", true}, Case{false, nullptr, false}}) {
        Start(c.tv);
        if (c.hideTime) Client::Ins()->Config->AdHideTime = JToken::OptParse(c.hideTime).GetArray();
        OpenMap();
        EXPECT_EQ(AdButton()->ActiveSelf(), c.shown) << c.tv << " " << (c.hideTime ? c.hideTime : "-");
        // Each case builds the game afresh, so the old world is torn down and given a frame before
        // the next Start.
        world().DestroyAll();
        Frames(1);
    }
}

} // namespace
} // namespace cw::test
