/*
 * Runs the account calls and the house ad against a local platform server, with a real client set
 * up by the fixture. The constructor initialises the client, then redirects its config to the
 * server and builds a tip whose text the tests read as the player's message. The helpers turn
 * callbacks into return values by pumping until an answer comes, and ExpectNowhere searches logs
 * and files for secrets that must not be there in plain form.
 */
#include "OnlineFixture.hpp"

#include "client/Client.hpp"
#include "client/ClientConfig.hpp"
#include "client/KelvoLogin.hpp"
#include "client/NativeModule.hpp"
#include "client/PellowAds.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "support/QrDecoder.hpp"
#include "ui/CommonTip.hpp"
#include "ui/LocalizedUtil.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

using namespace cw;
using namespace cw::test;

namespace {

// The account service's four forms against the reference server, as the account dialog sends them.
class KelvoOnline : public OnlineTest {
protected:
    KelvoOnline() {
        NativeModule::SetHost(nullptr);
        bool started = false;
        Client::Create()->Init([&started] { started = true; });
        // Init reports through a callback, so the config is touched only after it has finished.
        Pump([&started] { return started; });
        Client::Ins()->Config->PellowURL = platform->Address();
        Client::Ins()->Config->Log = true; // requests are logged: the scan below reads them
        KelvoLogin::SetAppID("crumbwise-test");
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* o = GameObject::Create("Tip", canvas);
        tip = o->AddComponent<Text>();
        // The tip shows its messages in this text, which is how a test sees what the player was
        // told.
        o->AddComponent<CommonTip>()->Content = tip;
    }

    std::optional<JObject> Await(void (*call)(const std::string&, const std::string&,
                                              const KelvoLogin::LoginCallback&),
                                 const std::string& user, const std::string& password) {
        // The outer optional tells whether the callback ran, the inner whether it brought a
        // session. Both cases come back as an empty result, so the EXPECT below is what sets a
        // missing answer apart from a refusal.
        std::optional<std::optional<JObject>> got;
        call(user, password, [&got](const std::optional<JObject>& r) { got = r; });
        EXPECT_TRUE(Pump([&got] { return got.has_value(); }, 10));
        return got.value_or(std::nullopt);
    }
    // As in Await, a missing answer fails the EXPECT, and the caller then gets false.
    bool AwaitBind(const std::string& name, const std::string& id) {
        std::optional<bool> got;
        KelvoLogin::BindCard(name, id, [&got](bool ok) { got = ok; });
        EXPECT_TRUE(Pump([&got] { return got.has_value(); }, 10));
        return got.value_or(false);
    }
    // Every file the game wrote (store, log, reports) and every logged line, free of `secret`.
    void ExpectNowhere(const std::string& secret) {
        // The secret must not be empty: find would report an empty string at position 0 of every
        // message, and each check would fail.
        for (const auto& e : log.Entries())
            EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
        for (const auto& folder : {user.Path(), store.Folder()})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                if (entry.is_regular_file()) {
                    // Binary mode keeps the bytes exactly as written, so the search also works in
                    // files that are not text.
                    std::ifstream in(entry.path(), std::ios::binary);
                    const std::string bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
                    EXPECT_EQ(bytes.find(secret), std::string::npos) << entry.path();
                }
        EXPECT_EQ(PlayerPrefsAES::GetString(KelvoLogin::KELVO_PASSWORD), "");
    }

    Text* tip = nullptr;
};

TEST_F(KelvoOnline, AVisitorGetsAnAccountOfItsDevice) {
    std::optional<std::optional<JObject>> got;
    KelvoLogin::QuickLogin([&got](const std::optional<JObject>& r) { got = r; });
    ASSERT_TRUE(Pump([&got] { return got.has_value(); }, 10));
    ASSERT_TRUE(*got);
    EXPECT_EQ((**got)["type"].OptString(), "pellow");
    EXPECT_EQ((**got)["appid"].OptString(), "crumbwise-test");
    EXPECT_FALSE(KelvoLogin::OpenID.empty());
    EXPECT_FALSE(KelvoLogin::Token.empty());
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(KelvoLogin::Username().rfind("guest_", 0), 0u);
    EXPECT_FALSE(KelvoLogin::isBindCard);
    ExpectNowhere(KelvoLogin::Token);
}

TEST_F(KelvoOnline, RegisterThenLoginThenRealNameAndNoPasswordIsKept) {
    const std::optional<JObject> made = Await(&KelvoLogin::Register, "baker_01", "Cookie+7pw");
    ASSERT_TRUE(made) << tip->text;
    // Kept for comparison, because the later login must issue a different token.
    const std::string firstToken = KelvoLogin::Token;
    EXPECT_EQ(KelvoLogin::Username(), "baker_01");

    EXPECT_FALSE(Await(&KelvoLogin::Register, "baker_01", "Other+7pw")) << "the name is taken";
    EXPECT_FALSE(tip->text.empty());

    // A wrong password must yield no session even though the account exists; the right one is
    // tried straight afterwards.
    EXPECT_FALSE(Await(&KelvoLogin::Login, "baker_01", "wrong+7pw"));
    EXPECT_EQ(tip->text, "用户名或密码错误");
    const std::optional<JObject> in = Await(&KelvoLogin::Login, "baker_01", "Cookie+7pw");
    ASSERT_TRUE(in);
    EXPECT_NE(KelvoLogin::Token, firstToken);

    // This number has 17 characters, one fewer than the accepted number below, and the refusal
    // must leave the flag unset.
    EXPECT_FALSE(AwaitBind("张三", "11010119900307123"));
    EXPECT_EQ(tip->text, "您输入的身份证号不正确");
    EXPECT_FALSE(KelvoLogin::isBindCard);
    EXPECT_TRUE(AwaitBind("张三", "11010519491231002X"));
    EXPECT_TRUE(KelvoLogin::isBindCard);
    // The next run goes on with the kept session, the real name done.
    KelvoLogin::Clear();
    // Clear stands in for a restart, so the session and the real-name flag have to come from what
    // was stored earlier.
    const auto session = KelvoLogin::RestoreSession();
    ASSERT_TRUE(session);
    EXPECT_TRUE(KelvoLogin::isBindCard);

    ExpectNowhere("Cookie+7pw");
    // The identity number is held to the same rule as the password and the token.
    ExpectNowhere("11010519491231002X");
    ExpectNowhere(KelvoLogin::Token);
}

TEST_F(KelvoOnline, AStoppedServiceIsANetworkTip) {
    // The service is stopped after the client has started, so only the login itself meets the dead
    // address.
    StopPlatform();
    EXPECT_FALSE(Await(&KelvoLogin::Login, "baker_01", "Cookie+7pw"));
    EXPECT_EQ(tip->text, LocalizedUtil::T("GAMECLIENT_KELVOLOGIN_REQUESTCALLBACK_1"));
}

} // namespace

namespace {

// The house ad of a TV: fetched for this device, its QR code of the ad's page, its reward once.
TEST_F(KelvoOnline, AHouseAdIsFetchedAndRewardedOnce) {
    Client::Ins()->Config->PellowAdURL = platform->Address();
    Client::Ins()->Config->PellowAppID = "crumbwise-test";
    PellowAds ads;
    std::optional<bool> fetched;
    ads.GetAd([&fetched](bool ok, const PellowAdInfo*, const std::string&) { fetched = ok; });
    ASSERT_TRUE(Pump([&fetched] { return fetched.has_value(); }, 10));
    ASSERT_TRUE(*fetched);
    ASSERT_TRUE(ads.current);
    EXPECT_EQ(ads.current->ID, 1);
    EXPECT_FALSE(ads.current->IsRewarded);
    ASSERT_TRUE(ads.current->QRCodeTexture);
    const Picture& qr = *ads.current->QRCodeTexture;
    std::vector<unsigned char> grey(static_cast<size_t>(qr.width) * qr.height);
    // Takes one byte of every four, since the decoder wants a single brightness value per pixel.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = qr.rgba[i * 4];
    EXPECT_EQ(DecodeQr(grey, qr.width, qr.height), std::vector<std::string>{ads.current->ADUrl});

    std::vector<bool> rewards;
    // Each claim is answered before the next is sent, so the order of the results is certain: the
    // first is granted and the second refused.
    for (int k = 0; k < 2; ++k) {
        ads.GetReward([&rewards](bool granted) { rewards.push_back(granted); });
        ASSERT_TRUE(Pump([&] { return rewards.size() == static_cast<size_t>(k + 1); }, 10));
    }
    EXPECT_EQ(rewards, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ads.current->IsRewarded);

    // Without this reset the old answer would satisfy the wait at once, before the second fetch
    // had replied.
    fetched.reset();
    ads.GetAd([&fetched](bool ok, const PellowAdInfo*, const std::string&) { fetched = ok; });
    ASSERT_TRUE(Pump([&fetched] { return fetched.has_value(); }, 10));
    EXPECT_TRUE(ads.current->IsRewarded) << "the service remembers the claimed reward";
}

TEST_F(KelvoOnline, WithoutAHouseAdAddressNothingIsAsked) {
    Client::Ins()->Config->PellowAdURL.clear();
    PellowAds ads;
    std::string error;
    bool called = false;
    ads.GetAd([&](bool ok, const PellowAdInfo*, const std::string& e) {
        called = true;
        // A reported success is stored as an empty error, so the check for a non-empty one fails
        // in that case too.
        error = ok ? "" : e;
    });
    // No frame is pumped before this check, so the callback must run inside GetAd itself.
    EXPECT_TRUE(called) << "at once";
    EXPECT_FALSE(error.empty());
    // The manager may not exist at this point, which counts as nothing queued.
    EXPECT_EQ(HttpManager::Ins() ? HttpManager::Ins()->QueuedCount() : 0u, 0u);
}

} // namespace
