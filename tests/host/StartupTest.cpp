/*
 * Runs the client against a DesktopHost and follows calls from NativeModule to the host and back.
 * The fixture installs the host first; each test then starts the client, makes a call and steps
 * frames, because answers reach the caller on a later frame and not inside the call. The
 * advertisement and order tests also open a presentation that draws nothing, then act as the
 * player on the overlay that appears. Time is the fixture's clock, so waits are stepped and not
 * slept.
 */
#include "client/ClientFixture.hpp"

#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/LoginModule.hpp"
#include "client/NativeModule.hpp"
#include "host/desktop/AdOverlay.hpp"
#include "host/desktop/StoreOverlay.hpp"
#include "host/desktop/DesktopHost.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputInjector.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// The game's start: the client and its eight modules against the desktop host.
class Startup : public ClientFixture {
protected:
    // NativeModule receives the shared pointer, while the member keeps a plain one that owns
    // nothing and serves to compare the host's own id with the client's. The local variable hides
    // the member of the same name, hence this->desktop.
    Startup() {
        auto desktop = std::make_shared<DesktopHost>(
            [this](const std::string& a) {
                opened.push_back(a);
                return true;
            },
            folder / "device_id");
        // Comes before a client exists, as the tests create theirs in their bodies.
        NativeModule::SetHost(desktop);
        this->desktop = desktop.get();
    }
    DesktopHost* desktop = nullptr;
    std::vector<std::string> opened;
};

} // namespace

TEST_F(Startup, ClientStartsAgainstTheDesktopHost) {
    Client* client = Client::Create();
    // Starts as true so that the check below also fails if the callback never runs. The callback
    // must see false: the client counts as initialised only after it has returned.
    bool insideCb = true;
    client->Init([&] { insideCb = Client::IsInited(); });
    ASSERT_TRUE(clock.RunUntil([this] { return log.Contains(LogLevel::Info, "客户端初始化结束"); }, 2.0));
    EXPECT_FALSE(insideCb);
    EXPECT_TRUE(Client::IsInited());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "客户端开始初始化"));
    EXPECT_EQ(client->Config->TypeName, "desktop");
    EXPECT_TRUE(client->Config->SupportQuit);
    ASSERT_TRUE(client->Login->LoginData.has_value());
    EXPECT_EQ((*client->Login->LoginData)["type"].OptString(), "visitor");
    EXPECT_EQ(client->Native->GetDeviceID(), desktop->DeviceID());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[DesktopHost] notifications cleared"));
    for (const auto& e : log.Entries())
        EXPECT_NE(e.level, LogLevel::Error) << e.message;
    // The device keeps its id: a second start on the same store and host file gives the same one.
    const std::string id = client->Native->GetDeviceID();
    // Only the client is replaced. The fixture's folder, with the host's id file in it, stays for
    // the second start.
    client->Destroy();
    Frames(1);
    log.Clear();
    ASSERT_TRUE(StartClient(2.0));
    EXPECT_EQ(Client::Ins()->Native->GetDeviceID(), id);
}

TEST_F(Startup, BridgeCallsReachTheDesktopHostAndAnswerNextFrame) {
    ASSERT_TRUE(StartClient(2.0));
    NativeModule& native = *Client::Ins()->Native;
    std::vector<std::string> results;
    // A restore on the desktop has nothing to give back, and says so at once.
    native.Restore(JObject(),
                   [&](const std::optional<JObject>& r) { results.push_back(r ? r->ToString() : "absent"); });
    // The host answers a restore during the call itself, yet the caller must not be called back
    // before the next frame.
    EXPECT_TRUE(results.empty());
    Frames(1);
    // The host's answer has empty content, which reaches the caller as an absent object and not as
    // an empty one.
    EXPECT_EQ(results, (std::vector<std::string>{"absent"}));
    native.OpenWebView("https://crumbwise.test/feedback");
    native.OpenWebView("file:///etc/passwd");
    EXPECT_EQ(opened, std::vector<std::string>{"https://crumbwise.test/feedback"});
}

// The build's own data: the shipped client configuration, key resources and desktop host.
TEST_F(Startup, ClientStartsWithTheShippedAssets) {
    // Must precede StartClient, since the configuration is read during the start, and must live
    // until the end of the test.
    ScopedResourceRoot shipped(CRUMBWISE_ASSET_DIR);
    ASSERT_TRUE(StartClient(2.0));
    EXPECT_EQ(Client::Ins()->Config->Version, "1.0.0");
    EXPECT_EQ(Client::Ins()->Config->VersionCode, 1);
    EXPECT_FALSE(log.Contains("[Client] ClientConfig unreadable"));
    const std::string id = Client::Ins()->Native->GetDeviceID();
    EXPECT_EQ(PlayerPrefsAES::GetString(Defines::SettingUDID, "none"), "none")
        << "the host's id is not stored";
    EXPECT_EQ(id, desktop->DeviceID());
}

// A rewarded video is the desktop's advertisement overlay: closed early (or with the back key) it is
// not watched; closed after its countdown it is. An interstitial closes by itself and counts as shown.
TEST_F(Startup, AdvertisementsAreTheOverlayAndAnswerWhenItCloses) {
    // Keys need a presentation, even one that draws nothing.
    PresentationOptions headless = PresentationOptions::Headless(1080, 1920);
    headless.draw = false;
    auto presentation = Presentation::Open(*app, headless, nullptr);
    InputInjector input(clock);
    ASSERT_TRUE(StartClient(2.0));
    NativeModule& native = *Client::Ins()->Native;
    // True here because a game is running that can show the overlay; a host without one answers
    // false.
    EXPECT_TRUE(native.IsVideoAdsReady(""));
    std::vector<std::string> events;
    const auto record = [&](const char* what) {
        // The label is captured by value because the returned lambda outlives this call of record;
        // a reference to the parameter would dangle.
        return [&events, what](const std::optional<JObject>& r) {
            events.push_back(std::string(what) + " " + (r ? r->ToString() : "absent"));
        };
    };

    native.ShowVideoAds("", record("start"), record("finish"));
    Frames(2);
    ASSERT_NE(AdOverlay::Current(), nullptr);
    AdOverlay::Current()->Close();
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr);

    native.ShowVideoAds("", record("start"), record("finish"));
    Frames(2);
    // Goes just past the countdown. The overlay has to be still open afterwards, as only closing
    // it delivers the finish answer.
    clock.Advance(AdOverlay::kRewardedSeconds + 0.1);
    ASSERT_NE(AdOverlay::Current(), nullptr) << "a rewarded ad waits to be closed";
    AdOverlay::Current()->Close();
    Frames(2);

    native.ShowVideoAds("", record("start"), record("finish"));
    Frames(2);
    // Pressed before the countdown ends, so this counts as not watched, like the early Close
    // above.
    input.PressBack();
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr) << "the back key closes an advertisement";

    native.ShowInterAds("lose", record("start"), record("finish"));
    Frames(2);
    // Nothing closes this one; passing its time is enough.
    clock.Advance(AdOverlay::kInterstitialSeconds + 0.1);
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    // One start and one finish for each of the four showings, in order: closed early, watched,
    // left with the back key, interstitial.
    EXPECT_EQ(events, (std::vector<std::string>{
                          R"(start {"Status":true})", R"(finish {"Status":false})",
                          R"(start {"Status":true})", R"(finish {"Status":true})",
                          R"(start {"Status":true})", R"(finish {"Status":false})",
                          R"(start {"Status":true})", R"(finish {"Status":true})"}));
}

TEST_F(Startup, OrdersArePaidInTheStoreDialogWhichAnswersEveryOutcome) {
    PresentationOptions headless = PresentationOptions::Headless(1080, 1920);
    headless.draw = false;
    auto presentation = Presentation::Open(*app, headless, nullptr);
    InputInjector input(clock);
    ASSERT_TRUE(StartClient(2.0));
    NativeModule& native = *Client::Ins()->Native;
    JObject order;
    order["name"] = "coins_small";
    order["usPrice"] = 0.99;
    order["orderId"] = "abc";
    struct Case {
        const char* press; // a button of the dialog, or "" for the back key
        bool status;
        const char* member;
    };
    // All four outcomes run on one client, so a dialog left open or an answer left pending would
    // disturb the next case.
    for (const Case& c : {Case{"Pay", true, "orderId"}, Case{"Cancel", false, "Cancelled"},
                          Case{"Fail", false, "Error"}, Case{"", false, "Cancelled"}}) {
        SCOPED_TRACE(c.press);
        std::optional<JObject> answer;
        // Counted so that a second answer to the same order fails the test, which the stored
        // answer alone would not show.
        int answers = 0;
        native.Order(order, [&](const std::optional<JObject>& r) {
            answer = r;
            ++answers;
        });
        Frames(2);
        StoreOverlay* dialog = StoreOverlay::Current();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->gameObject()->Find("Card/Price")->GetComponent<Text>()->text, "$ 0.99");
        // An empty string has the terminating zero as its first character, which selects the back
        // key.
        if (*c.press)
            dialog->gameObject()->Find(std::string("Card/") + c.press)->GetComponent<Button>()->Press();
        else
            input.PressBack();
        Frames(2);
        EXPECT_EQ(StoreOverlay::Current(), nullptr);
        ASSERT_EQ(answers, 1);
        ASSERT_TRUE(answer);
        // The default is the opposite of what is expected, so an answer without a Status fails
        // instead of matching by luck.
        EXPECT_EQ((*answer)["Status"].OptBool(!c.status), c.status);
        // Besides Status, each outcome has a member that tells it apart; the back key must look
        // the same as Cancel.
        EXPECT_TRUE((*answer)[c.member].IsValid());
    }
}

