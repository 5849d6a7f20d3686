#include "../progress/GameFixture.hpp"

#include "PlatformServer.hpp"

#include "client/AdsModule.hpp"
#include "client/HttpManager.hpp"
#include "client/IAPModule.hpp"
#include "client/PlatformReport.hpp"
#include "foundations/PlayerPrefsAES.hpp"
#include "host/desktop/AdOverlay.hpp"
#include "host/desktop/DesktopHost.hpp"
#include "host/desktop/StoreOverlay.hpp"
#include "meta/IAPGoodsGranter.hpp"
#include "ui/LocalizedDict.hpp"

#include "engine/net/WebRequest.hpp"
#include "engine/ui/Button.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace cw::test {
namespace {

// The desktop host as the game meets it, every call's name kept.
class RecordingHost : public NativeHost {
public:
    explicit RecordingHost(std::shared_ptr<DesktopHost> host) : host_(std::move(host)) {}
    std::string GetFunc(int id) override { return host_->GetFunc(id); }
    std::string Call(const std::string& method, const std::string& args) override {
        calls.push_back({method, JArray::OptParse(args)});
        return host_->Call(method, args);
    }
    void SetCallback(const std::string& method, NativeReceiver* receiver) override {
        host_->SetCallback(method, receiver);
    }
    bool Called(const std::string& method) const {
        for (const auto& [name, args] : calls)
            if (name == method) return true;
        return false;
    }

    std::vector<std::pair<std::string, JArray>> calls;

private:
    std::shared_ptr<DesktopHost> host_;
};

// The whole game started from its first scene against the reference platform, paying in the desktop
// host's store dialog; the payment provider is the platform's own.
class PaidGoodsTest : public GameFixture {
protected:
    PaidGoodsTest() : server(folder / "platform") {
        server.Start();
        auto desktop =
            std::make_shared<DesktopHost>([](const std::string&) { return true; }, folder / "device_id");
        JObject services;
        services["StrataURL"] = server.Address();
        services["PellowURL"] = server.Address();
        desktop->SetConfig(services);
        host = std::make_shared<RecordingHost>(desktop);
        NativeModule::SetHost(host);
    }
    ~PaidGoodsTest() override {
        world().DestroyAll();
        Frames(1);
        NativeModule::SetHost(nullptr);
        // The start-up scene loaded the string tables; the next test of this process starts without.
        LocalizedDict::Ins().UnLoad();
        server.Stop();
    }

    // Frames, letting the network answer between them, until `done` or about ten seconds of game time.
    bool Pump(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            Frames(1);
            WebRequest::WaitForActivity(5);
        }
        return done();
    }
    // The start-up scene, until the granter stands ready and the products are listed.
    void StartUp() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("Splash"));
        ASSERT_TRUE(Pump([] {
            return Client::IsInited() && Client::Ins()->IAP->HasGoodsHandler() &&
                   Client::Ins()->IAP->productListLength() > 0 &&
                   (!HttpManager::Ins() || HttpManager::Ins()->QueuedCount() == 0);
        }));
    }
    // The game ends at once, as when it is killed: nothing of it runs any more.
    void Kill() {
        world().DestroyAll();
        Frames(1);
    }
    static IAPModule& Iap() { return *Client::Ins()->IAP; }
    // Buys product `id` and presses `choice` in the store dialog; the dialog is left once it has closed.
    void Buy(int id, const char* choice) {
        IAPProduct* product = Iap().Find(id);
        ASSERT_NE(product, nullptr);
        result.reset();
        product->Consumable([this](const std::optional<JArray>& goods) { result = goods; }, false);
        ASSERT_TRUE(Pump([] { return StoreOverlay::Current() != nullptr; }));
        GameObject* button = StoreOverlay::Current()->gameObject()->Find(std::string("Card/") + choice);
        ASSERT_NE(button, nullptr);
        button->GetComponent<Button>()->Press();
        ASSERT_TRUE(Pump([] { return StoreOverlay::Current() == nullptr; }));
    }
    std::vector<std::string> OrderStates() {
        std::vector<std::string> states;
        for (const auto& row : server.Store().Query("SELECT status FROM orders ORDER BY created, order_id"))
            states.push_back(platform::PlatformStore::Text(row[0]));
        return states;
    }
    static int StoredCoins() { return SafePrefs::GetInt("test", RewardTypeName(RewardType::PlayCoin), 0); }

    platform::PlatformServer server;
    std::shared_ptr<RecordingHost> host;
    std::optional<std::optional<JArray>> result;
};

TEST_F(PaidGoodsTest, APaidCoinPackIsCreditedByTheGranterWithoutATap) {
    StartUp();
    Buy(2, "Pay");
    ASSERT_TRUE(Pump([this] { return result.has_value(); }));
    // Success, and the coins are already the player's: the popup only shows them.
    ASSERT_TRUE(*result);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 600);
    EXPECT_EQ(StoredCoins(), 600);
    EXPECT_EQ(OrderStates(), std::vector<std::string>{"reported"});
    // The next look-up tells the platform the order is kept; it is not sent again.
    bool looked = false;
    Iap().QueryResults([](const JArray&) {}, [&looked](const JArray& goods) { looked = goods.Count() == 0; });
    ASSERT_TRUE(Pump([&looked] { return looked; }));
    EXPECT_EQ(OrderStates(), std::vector<std::string>{"delivered"});
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 600);
}

TEST_F(PaidGoodsTest, CancelledAndDeclinedPaymentsGiveNothing) {
    StartUp();
    for (const char* choice : {"Cancel", "Fail"}) {
        SCOPED_TRACE(choice);
        Buy(1, choice);
        ASSERT_TRUE(Pump([this] { return result.has_value(); }));
        EXPECT_FALSE(*result);
    }
    Frames(5);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
    EXPECT_EQ(OrderStates(), (std::vector<std::string>{"created", "created"}));
}

TEST_F(PaidGoodsTest, AKillAfterPayingCreditsTheOrderOnceAtTheNextStart) {
    StartUp();
    Buy(2, "Pay");
    // Paid at the provider, and the game is gone before the host's answer comes back.
    EXPECT_EQ(OrderStates(), std::vector<std::string>{"paid"});
    Kill();
    EXPECT_EQ(StoredCoins(), 0);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        StartUp();
        ASSERT_TRUE(Pump([] { return GameData::Ins()->PlayerCoin() > 0; }));
        EXPECT_EQ(GameData::Ins()->PlayerCoin(), 600);
        Kill();
        EXPECT_EQ(StoredCoins(), 600);
    }
    EXPECT_EQ(OrderStates(), std::vector<std::string>{"delivered"});
}

TEST_F(PaidGoodsTest, RemoveAdsEndsInterstitialsAndTheBanner) {
    StartUp();
    Buy(4, "Pay");
    ASSERT_TRUE(Pump([this] { return result.has_value(); }));
    ASSERT_TRUE(*result);
    EXPECT_TRUE(Iap().isADRemoved);
    EXPECT_TRUE(Client::Ins()->Ads->IsRemoveAds);
    EXPECT_TRUE(host->Called("hideBannerAds"));
    ASSERT_TRUE(host->Called("updateAdsConfig"));

    host->calls.clear();
    AdsModule& ads = *Client::Ins()->Ads;
    ads.ShowInter("lose", nullptr, nullptr);
    ads.ShowBanner("", nullptr, nullptr, false);
    // And a host told of the purchase shows none either, whoever asks it.
    std::optional<JObject> finished;
    Client::Ins()->Native->ShowInterAds("lose", nullptr,
                                        [&finished](const std::optional<JObject>& r) { finished = r; });
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_FALSE(host->Called("showBannerAds"));
    int interstitials = 0;
    for (const auto& [name, args] : host->calls)
        interstitials += name == "showInterAds";
    EXPECT_EQ(interstitials, 1);
    ASSERT_TRUE(finished);
    EXPECT_FALSE((*finished)["Status"].OptBool(true));

    // The next start keeps them removed.
    Kill();
    host->calls.clear();
    StartUp();
    EXPECT_TRUE(Client::Ins()->Ads->IsRemoveAds);
    EXPECT_TRUE(host->Called("updateAdsConfig"));
}

TEST_F(PaidGoodsTest, ARestoreOnANewDeviceRemovesAdsAndAFailedOneCanBeRetried) {
    StartUp();
    std::vector<std::optional<JObject>> answers = {JObject::OptParse(R"({"Status":false})"), std::nullopt,
                                                   JObject::OptParse(R"({"Status":true})")};
    std::size_t asked = 0;
    Iap().SetHostStore(
        nullptr,
        [&](const JObject&, NativeCallback cb) {
            cb(asked < answers.size() ? answers[asked++] : std::nullopt);
        },
        nullptr);
    IAPProduct* removeAds = Iap().Find(4);
    ASSERT_NE(removeAds, nullptr);
    for (bool expected : {false, false, true}) {
        std::optional<std::optional<JArray>> restored;
        removeAds->Restore([&restored](const std::optional<JArray>& goods) { restored = goods; });
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->has_value(), expected);
        EXPECT_EQ(Iap().isADRemoved, expected);
        EXPECT_EQ(Client::Ins()->Ads->IsRemoveAds, expected);
        EXPECT_EQ(PlayerPrefsAES::GetBool(IAPModule::IS_REMOVE_AD, false), expected);
    }
    EXPECT_EQ(asked, 3u);
    EXPECT_EQ(GameData::Ins()->PlayerCoin(), 0);
}

} // namespace
} // namespace cw::test
