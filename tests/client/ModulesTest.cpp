/*
 * Runs client modules one at a time against a recording host, without starting the whole client. A
 * test creates the client, adds Native and then the module under test, and calls its Init with a
 * callback that notes readiness or what the host had been asked by then. Host events enter through
 * host->receiver, which SetCallback connects. Preferences, clock and resource cache are shared by
 * the process, so the tests that change them clear or restore them.
 */
#include "ClientFixture.hpp"

#include "client/AdsModule.hpp"
#include "client/AnalytcsModule.hpp"
#include "client/ClientConfig.hpp"
#include "client/IAPModule.hpp"
#include "client/KelvoLogin.hpp"
#include "client/LoginModule.hpp"
#include "client/NotificationModule.hpp"
#include "client/PlatformReport.hpp"
#include "client/WordFilterModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/core/WallClock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// Writes each call down as one line of text, so that a single comparison covers the values and the
// order of the calls. Both addresses are empty because no test here uses them.
struct RecordingReport : IPlatformReport {
    void Init(const StrataConfig& config) override {
        seen.push_back("init " + config.AppID() + " " + config.UDID() + " " + config.PkgType() + " " +
                       config.PkgVersion() + " " + config.DeviceInfo().ToString());
    }
    void SetAccount(const std::string& uid, const std::string& name) override {
        seen.push_back("account " + uid + " " + name);
    }
    std::string CheckUpdateURL() const override { return ""; }
    std::string FeedBackURL() const override { return ""; }
    std::vector<std::string> seen;
};

class Modules : public ClientFixture {};

} // namespace

TEST_F(Modules, AdsAreReadyAtOnceAndThenStartTheHostsAds) {
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->AddModule(client->Ads);
    std::vector<std::string> callsAtCb;
    // The callback copies the host's calls at the moment of readiness. An empty copy beside a
    // final "initAds" proves the order: ready first, then the ads, so that slow ads cannot hold up
    // the start.
    client->Ads->Init([&] { callsAtCb = host->Names(); });
    EXPECT_EQ(callsAtCb, std::vector<std::string>{});
    EXPECT_EQ(host->Names(), std::vector<std::string>{"initAds"});
}

TEST_F(Modules, NotificationsAreClearedBeforeTheModuleIsReady) {
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->AddModule(client->Notification);
    std::vector<std::string> callsAtCb;
    // The reverse of the ads module: the clearing call is already recorded when the callback runs.
    client->Notification->Init([&] { callsAtCb = host->Names(); });
    EXPECT_EQ(callsAtCb, std::vector<std::string>{"cleanNotification"});
}

TEST_F(Modules, NotificationTimes) {
    // Hour, minute and second are read in local time, so the expected numbers hold only with a
    // fixed time zone.
    setenv("TZ", "UTC", 1);
    tzset();
    WallClock::SetFixed(1700000000); // 2023-11-14 22:13:20 UTC
    struct Row {
        NotificationTime time;
        std::int64_t expected;
    };
    // With a nonzero offset the result is the current time plus that offset: 1700000000 + 3600 =
    // 1700003600. With offset 0 the clock fields count: 8:30:15 is 30615 seconds after the day's
    // start at 1699920000, giving 1699950615, and it stays on today although already past. A -1
    // hour means the current hour, while a -1 minute or second becomes 0, so {-1, 5, -1, 0} is
    // 22:05:00 and all three at -1 give 22:00:00.
    const std::vector<Row> rows = {
        {{-1, -1, -1, 3600}, 1700003600}, {{-1, -1, -1, -60}, 1699999940}, {{8, 30, 15, 0}, 1699950615},
        {{-1, 5, -1, 0}, 1699999500},     {{-1, -1, -1, 0}, 1699999200},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.time.ToDateTime(), row.expected) << row.time.Hour << ":" << row.time.Minute;
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->AddModule(client->Notification);
    client->Notification->Send({"t", "m", {-1, -1, -1, 3600}});
    // The host takes milliseconds, so 1700003600 seconds go out as 1700003600000. The last
    // argument is false when the caller gives none.
    EXPECT_EQ(host->Last("localNotification")->args.ToString(), R"(["t","m",1700003600000,false])");
    // The fixed time would otherwise stay in force for later tests.
    WallClock::UseSystem();
}

TEST_F(Modules, StorePricesGoUnderIAPPriceInTheHostLayer) {
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->AddModule(client->IAP);
    // Connects host->receiver; the events below are sent through it.
    client->Native->SetCallback();
    bool ready = false;
    client->IAP->Init([&] { ready = true; });
    EXPECT_TRUE(ready);
    int changes = 0;
    client->Config->OnChange.AddListener([&] { ++changes; });
    host->receiver->onEvent("IAP.Update", R"({"gem1":"HK$8.00"})");
    // The second event names only gem2, and gem1 must survive it: prices are merged, not replaced.
    host->receiver->onEvent("IAP.Update", R"({"gem2":"HK$16.00"})");
    EXPECT_EQ((*client->Config)["IAPPrice"].ToString(), R"({"gem1":"HK$8.00","gem2":"HK$16.00"})");
    host->receiver->onEvent("IAP.Update", "oops");
    // Three events make three changes, so text that is no object still notifies the listeners.
    EXPECT_EQ(changes, 3);
    // All prices sit under the one key IAPPrice, so the host layer has a single entry.
    EXPECT_EQ(client->Config->NativeConfig.Count(), 1u);
    // Destroy must take the listener off, or an event arriving later would still reach the module.
    // The unchanged count shows that it did.
    client->IAP->Destroy();
    host->receiver->onEvent("IAP.Update", R"({"gem3":"x"})");
    EXPECT_EQ(changes, 3);
}

TEST_F(Modules, PurchaseReadyReadsTheRemoveAdsFlag) {
    // Both values are tried, so a flag that simply keeps its default cannot pass.
    for (bool stored : {true, false}) {
        PlayerPrefsAES::SetBool("IS_REMOVE_AD", stored);
        IAPModule iap;
        iap.Ready();
        EXPECT_EQ(iap.isADRemoved, stored);
    }
}

TEST_F(Modules, LoginStartsAtOnceUnlessTheAccountServiceIsInUse) {
    struct Row {
        const char* what;
        bool usePellow;
        const char* username;
        const char* password;
        bool expectPellow;
        bool keepsHostLogin;
    };
    // Either the configuration or a saved account name selects the account service. Once it is
    // selected the host's login data is dropped, since the session then has to come from that
    // service.
    const std::vector<Row> rows = {
        {"host login", false, "", "", false, true},
        {"a saved account name turns the account service on", false, "baker01", "", true, false},
        {"configured account service with saved account", true, "baker01", "secret7", true, false},
        {"configured account service without saved account", true, "", "", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        KeyValueStore::Default().DeleteAll();
        // An empty column writes nothing, so the key is truly absent in that row.
        if (*row.username) PlayerPrefsAES::SetString(KelvoLogin::KELVO_USERNAME, row.username);
        if (*row.password) PlayerPrefsAES::SetString(KelvoLogin::KELVO_PASSWORD, row.password);
        // The previous row's client is removed at once, not at the end of a frame, so that this
        // row starts with new modules and configuration.
        if (Client::Ins()) world().DestroyImmediate(Client::Ins()->gameObject());
        Client* client = Client::Create();
        client->AddModule(client->Native);
        client->AddModule(client->Login);
        client->Config->UsePellow = row.usePellow;
        // Host data is put in before Init so that both outcomes can be seen, kept or cleared.
        client->Login->LoginData = JObject::OptParse(R"({"type":"host"})");
        log.Clear();
        bool ready = false;
        client->Login->Init([&] { ready = true; });
        // Ready is set in every row without running a frame, even where no account is saved: the
        // start does not wait for a login.
        EXPECT_TRUE(ready);
        EXPECT_EQ(client->Config->UsePellow, row.expectPellow);
        EXPECT_EQ(client->Login->LoginData.has_value(), row.keepsHostLogin);
        for (const auto& e : log.Entries())
            EXPECT_EQ(e.message.find("secret7"), std::string::npos);
    }
}

TEST_F(Modules, WordListIsLoadedOnReady) {
    struct Row {
        const char* text;
        std::vector<std::string> words;
    };
    // Only the pair \r\n separates words. A lone \n stays inside its word, and a separator at the
    // end leaves one empty word after it, so "a\nb\r\n" gives "a\nb" and "".
    const std::vector<Row> rows = {
        {"abc\r\n坏词\r\nx y", {"abc", "坏词", "x y"}},
        {"one", {"one"}},
        {"a\nb\r\n", {"a\nb", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        folder.Write("WordFilter.txt", row.text);
        // Without this the text loaded for the previous row could be served again from the cache.
        Resources::ClearCache();
        WordFilterModule filter;
        bool ready = false;
        filter.Init([&] { ready = true; });
        EXPECT_TRUE(ready);
        // Init only reports readiness; the list is read in Ready, so nothing may use it in
        // between.
        EXPECT_FALSE(filter.filterWords.has_value());
        filter.Ready();
        ASSERT_TRUE(filter.filterWords.has_value());
        EXPECT_EQ(*filter.filterWords, row.words);
    }
    std::filesystem::remove(folder / "WordFilter.txt");
    Resources::ClearCache();
    WordFilterModule none;
    none.Ready();
    // A missing file leaves the list absent, which differs from a list without words.
    EXPECT_FALSE(none.filterWords.has_value());
}

TEST_F(Modules, AnalyticsStartsThePlatformReportingWithTheDeviceAsAccount) {
    RecordingReport report;
    // The connection is declared after the report and therefore destroyed first, so the
    // installation ends while the report still exists.
    const ScopedConnection reporting = PlatformReport::Install(report);
    // Host results are JSON text, which is why a string carries its own quotes inside the raw
    // literal.
    host->results["getDeviceID"] = R"("dev-9")";
    host->results["getPkgType"] = R"("base")";
    host->results["getDeviceInfo"] = R"({"model":"Pixel"})";
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->AddModule(client->Analytcs);
    bool ready = false;
    client->Analytcs->Init([&] { ready = true; });
    EXPECT_TRUE(ready);
    // Init must come before the account. The device id serves as account id, with "none" as the
    // name.
    EXPECT_EQ(report.seen, (std::vector<std::string>{R"(init app-7 dev-9 base 21.0 {"model":"Pixel"})",
                                                     "account dev-9 none"}));
}
