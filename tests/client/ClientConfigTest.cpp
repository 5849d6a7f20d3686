/*
 * Tests ClientConfig from both of its sources: values packaged with the game, read by Set or by
 * Load from an encrypted resource, and three layers that are updated while the game runs. A lookup
 * goes through the third, server and native layers in that order; each update merges into its own
 * layer, refreshes the typed fields and then fires OnChange. The platform reporter supplies
 * addresses and publishes configuration into the server layer once Set has been called. The load
 * tests also cover a resource that can't be read, where Load throws and the client falls back to
 * defaults.
 */
#include "ClientFixture.hpp"

#include "client/ClientConfig.hpp"
#include "client/PlatformReport.hpp"
#include "foundations/DESUtil.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// Wraps the parsed object in the optional that the Update methods take; callers that need the
// object itself dereference it.
std::optional<JObject> Obj(std::string_view text) {
    return JObject::OptParse(text);
}

// A reporter that hands out fixed addresses and remembers what it was told.
struct FakeReport : IPlatformReport {
    void Init(const StrataConfig& config) override {
        inits++;
        appId = config.AppID();
        udid = config.UDID();
        pkgVersion = config.PkgVersion();
    }
    void SetAccount(const std::string& uid, const std::string& name) override {
        accounts.push_back(uid + "/" + name);
    }
    std::string CheckUpdateURL() const override { return "https://platform.test/update/check"; }
    std::string FeedBackURL() const override { return "https://platform.test/feedback"; }

    int inits = 0;
    std::string appId, udid, pkgVersion;
    std::vector<std::string> accounts;
};

// Reads bytes unchanged. A file that can't be opened gives empty text rather than an error, so the
// caller has to check what it got.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ClientConfigLayers, LookupTakesTheFirstValidLayer) {
    struct Row {
        const char* what;
        const char* third;
        const char* server;
        const char* native;
        std::string expected; // compact JSON, "" for None
    };
    // A null is skipped as long as a lower layer remains. In the lowest one it is returned as it
    // is, which the expected text "null" keeps apart from a key found nowhere.
    const std::vector<Row> rows = {
        {"host event wins over both", R"({"k":false})", R"({"k":true})", R"({"k":true})", "false"},
        {"null in the host event falls through", R"({"k":null})", R"({"k":2})", R"({"k":3})", "2"},
        {"null in two layers falls through", R"({"k":null})", R"({"k":null})", R"({"k":3})", "3"},
        {"server over native", "{}", R"({"k":"s"})", R"({"k":"n"})", "\"s\""},
        {"native alone", "{}", "{}", R"({"k":[1]})", "[1]"},
        {"null in native is what is left", "{}", "{}", R"({"k":null})", "null"},
        {"nowhere", R"({"j":1})", R"({"j":1})", R"({"j":1})", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ClientConfig config;
        // The strongest layer is filled first and the weakest last, so the result can't come from
        // the latest update winning.
        config.UpdateThirdConfig(Obj(row.third));
        config.UpdateServerConfig(Obj(row.server));
        config.UpdateNativeConfig(Obj(row.native));
        EXPECT_EQ(config["k"].ToString(), row.expected);
    }
}

TEST(ClientConfigLayers, HostEventFalseOverridesTrueBelow) {
    ClientConfig config;
    config.UpdateNativeConfig(Obj(R"({"SupportIAP":true})"));
    config.UpdateServerConfig(Obj(R"({"SupportIAP":true})"));
    ASSERT_TRUE(config.SupportIAP);
    // False is a real value and hides the true below it; only null lets the lookup go on.
    config.UpdateThirdConfig(Obj(R"({"SupportIAP":false})"));
    EXPECT_FALSE(config.SupportIAP);
    // A null sent later only falls through again.
    config.UpdateThirdConfig(Obj(R"({"SupportIAP":null})"));
    EXPECT_TRUE(config.SupportIAP);
}

TEST(ClientConfigLayers, UpdatesMergeDeeplyIntoTheirLayer) {
    ClientConfig config;
    config.UpdateNativeConfig(Obj(R"({"IAPPrice":{"a":"$1"},"list":[1,2]})"));
    // Objects are merged key by key and arrays place by place: [9] over [1,2] replaces the first
    // element and leaves the second, giving [9,2].
    config.UpdateNativeConfig(Obj(R"({"IAPPrice":{"b":"$2"},"list":[9]})"));
    EXPECT_EQ(config.NativeConfig.ToString(), R"({"IAPPrice":{"a":"$1","b":"$2"},"list":[9,2]})");
    EXPECT_EQ(config.ThirdConfig.ToString(), "{}");
    EXPECT_EQ(config.ServerConfig.ToString(), "{}");
}

TEST(ClientConfigLayers, OnChangeFiresAfterEveryUpdateEvenWithoutAnObject) {
    using Update = void (ClientConfig::*)(const std::optional<JObject>&);
    // Pointers to the three update methods let one loop run the same checks on each of them.
    const std::vector<std::pair<const char*, Update>> rows = {
        {"native", &ClientConfig::UpdateNativeConfig},
        {"server", &ClientConfig::UpdateServerConfig},
        {"third", &ClientConfig::UpdateThirdConfig},
    };
    for (const auto& [what, update] : rows) {
        SCOPED_TRACE(what);
        ClientConfig config;
        std::vector<bool> seen; // SupportIAP as OnChange saw it
        // Records the field at the moment of the event, which proves that fields are refreshed
        // before listeners run.
        config.OnChange.AddListener([&] { seen.push_back(config.SupportIAP); });
        (config.*update)(std::nullopt);
        (config.*update)(Obj(R"({"SupportIAP":true})"));
        // The first entry comes from the update without an object: nothing is merged, yet the
        // listener is called.
        EXPECT_EQ(seen, (std::vector<bool>{false, true}));
        // A total of one entry shows that the update went into a single layer.
        EXPECT_EQ(config.NativeConfig.Count() + config.ServerConfig.Count() + config.ThirdConfig.Count(), 1u);
    }
}

// Every layered field: its initial value, its key, and that it keeps its value when no layer has
// the key or the value has another type.
TEST(ClientConfigLayers, UpdateReadsEveryFieldByItsKeyWithTheCurrentValueAsDefault) {
    // One field with the texts it should show at each stage. Initial and changed values are
    // written as JSON, so they can be compared directly with what the reader function returns.
    struct Row {
        const char* key;
        std::string initial;  // the field's initial value as JSON
        const char* changed;  // a layer value of the right type
        const char* mistyped; // a value the field's reader refuses
        std::function<std::string(const ClientConfig&)> field;
    };
    // Turns a pointer to a bool member into a function that reads it from a given configuration as
    // "true" or "false".
    auto b = [](bool ClientConfig::*f) {
        return [f](const ClientConfig& c) { return std::string(c.*f ? "true" : "false"); };
    };
    // The same for text members; going through JToken adds the quotes that the JSON literals in
    // the table have.
    auto s = [](std::string ClientConfig::*f) {
        return [f](const ClientConfig& c) { return JToken(c.*f).ToString(); };
    };
    // Mistyped booleans are lists, objects or words like "maybe", not "true" in quotes, because a
    // boolean does accept that text. The key can differ from the member's name: share_url fills
    // ShareURL.
    const std::vector<Row> rows = {
        {"TypeName", "\"test\"", "\"google\"", "[1]", s(&ClientConfig::TypeName)},
        {"CanAutoLogin", "false", "true", "\"maybe\"", b(&ClientConfig::CanAutoLogin)},
        {"SupportPay", "false", "true", "{}", b(&ClientConfig::SupportPay)},
        {"SupportQuit", "false", "true", "[]", b(&ClientConfig::SupportQuit)},
        {"SupportReview", "false", "true", "\"x\"", b(&ClientConfig::SupportReview)},
        {"UsePellow", "false", "true", "{}", b(&ClientConfig::UsePellow)},
        {"PellowAppID", "\"\"", "\"p-1\"", "{}", s(&ClientConfig::PellowAppID)},
        {"IsShiboyun", "false", "true", "[]", b(&ClientConfig::IsShiboyun)},
        {"IsConnectSNS", "false", "true", "[]", b(&ClientConfig::IsConnectSNS)},
        {"SupportIAP", "false", "true", "[]", b(&ClientConfig::SupportIAP)},
        {"SupportFeedback", "true", "false", "[]", b(&ClientConfig::SupportFeedback)},
        {"SupportUserCenter", "true", "false", "[]", b(&ClientConfig::SupportUserCenter)},
        {"SupportCDKey", "false", "true", "[]", b(&ClientConfig::SupportCDKey)},
        {"SupportQRCode", "false", "true", "[]", b(&ClientConfig::SupportQRCode)},
        {"SupportShare", "true", "false", "[]", b(&ClientConfig::SupportShare)},
        {"SupportLeaderboard", "false", "true", "[]", b(&ClientConfig::SupportLeaderboard)},
        {"SupportSNS", "false", "true", "[]", b(&ClientConfig::SupportSNS)},
        {"SupportMoreGame", "false", "true", "[]", b(&ClientConfig::SupportMoreGame)},
        {"SupportScan", "false", "true", "[]", b(&ClientConfig::SupportScan)},
        {"share_url", "\"\"", "\"https://share.test/x\"", "{}", s(&ClientConfig::ShareURL)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        ClientConfig config;
        EXPECT_EQ(row.field(config), row.initial);
        // An unrelated key still causes a refresh, so this shows that a refresh without the key
        // leaves the initial value alone.
        config.UpdateServerConfig(Obj(R"({"unrelated":1})"));
        EXPECT_EQ(row.field(config), row.initial) << "a key that no layer has keeps the value";
        config.UpdateNativeConfig(Obj(std::string(R"({")") + row.key + "\":" + row.changed + "}"));
        EXPECT_EQ(row.field(config), row.changed);
        // The mistyped value goes into the layer that is looked up first and so hides the good one
        // in the native layer. What remains is the value the field already had.
        config.UpdateThirdConfig(Obj(std::string(R"({")") + row.key + "\":" + row.mistyped + "}"));
        EXPECT_EQ(row.field(config), row.changed) << "a value of another kind keeps the value";
    }
}

TEST(ClientConfigLayers, BooleansAndTextsReadLeniently) {
    ClientConfig config;
    // Text is accepted for a boolean whatever its case, and a number becomes text: "False" reads
    // as false and 7 as "7".
    config.UpdateNativeConfig(Obj(R"({"SupportIAP":"true","SupportShare":"False","TypeName":7})"));
    EXPECT_TRUE(config.SupportIAP);
    EXPECT_FALSE(config.SupportShare);
    EXPECT_EQ(config.TypeName, "7");
}

TEST(ClientConfigLayers, AdHideTimeIsAbsentUnlessTheLookupGivesAnArray) {
    ClientConfig config;
    EXPECT_FALSE(config.AdHideTime.has_value());
    config.UpdateNativeConfig(Obj(R"({"AdHideTime":[[5,1],[22,24]]})"));
    ASSERT_TRUE(config.AdHideTime.has_value());
    EXPECT_EQ(config.AdHideTime->ToString(), "[[5,1],[22,24]]");
    // Unlike the other fields it does not keep its value when the key turns into another kind.
    config.UpdateServerConfig(Obj(R"({"AdHideTime":"never"})"));
    // The native layer still holds a valid array, but the lookup stops at the server's text, and a
    // value that is no array clears the field.
    EXPECT_FALSE(config.AdHideTime.has_value());
}

TEST(ClientConfigLayers, AdHideTimeIsACopyOfTheLayer) {
    ClientConfig config;
    config.UpdateNativeConfig(Obj(R"({"AdHideTime":[[0,2],[0,24]]})"));
    const JArray before = *config.AdHideTime;
    // Edits the layer in place without an update. If the field shared its storage with the layer,
    // the 9 would show up in the array taken before.
    config.NativeConfig["AdHideTime"][0] = 9;
    EXPECT_EQ(before.ToString(), "[[0,2],[0,24]]");
}

TEST(ClientConfigLayers, PlatformAddressesComeFromTheInstalledReporter) {
    ClientConfig config;
    // Update refreshes the fields without merging anything; with no reporter installed, both
    // addresses stay empty.
    config.Update();
    EXPECT_EQ(config.CheckUpdateURL, "");
    EXPECT_EQ(config.FeedbackURL, "");
    FakeReport report;
    {
        // The reporter stays installed as long as this connection lives. The report is declared
        // outside the block, so it outlives the connection that refers to it.
        const ScopedConnection reporting = PlatformReport::Install(report);
        config.Update();
        EXPECT_EQ(config.CheckUpdateURL, "https://platform.test/update/check");
        EXPECT_EQ(config.FeedbackURL, "https://platform.test/feedback");
    }
    // The reporter's connection gone, the addresses are empty again.
    config.Update();
    EXPECT_EQ(config.CheckUpdateURL, "");
}

TEST(ClientConfigLayers, PlatformConfigurationGoesIntoTheServerLayerAfterSet) {
    // Declared outside the block because the count is read again after the configuration is gone.
    int changes = 0;
    {
        ClientConfig config;
        config.OnChange.AddListener([&] { ++changes; });
        PlatformReport::PublishConfig(*Obj(R"({"SupportIAP":true})"));
        EXPECT_EQ(changes, 0) << "not listening before Set";
        config.Set(JObject());
        // Listening twice would make the next publication count as two changes. Set fires no
        // OnChange itself, as the count of 1 after two calls shows.
        config.Set(JObject()); // a second Set does not listen twice
        PlatformReport::PublishConfig(*Obj(R"({"SupportIAP":true})"));
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(config.SupportIAP);
        EXPECT_EQ(config.ServerConfig.ToString(), R"({"SupportIAP":true})");
    }
    // A destroyed configuration stops listening.
    PlatformReport::PublishConfig(*Obj(R"({"SupportIAP":false})"));
    // A listener left behind would raise the count to 2, and would also be working on a destroyed
    // object.
    EXPECT_EQ(changes, 1);
}

TEST(ClientConfigPackaged, SetReadsThePackagedFieldsWithTheirDefaults) {
    struct Row {
        const char* json;
        std::string version;
        int versionCode;
        bool tv, log, fps;
        std::string appId;
    };
    // The rows cover exact types, nothing at all, values that convert and values that don't: "7"
    // becomes 7 and "True" becomes true, while "seven" leaves 0, and the number 1 does not count
    // as true.
    const std::vector<Row> rows = {
        {R"({"Version":"1.2.3","VersionCode":12,"TVMode":true,"Log":true,"ShowFPS":true,"StrataAppID":"a1"})",
         "1.2.3", 12, true, true, true, "a1"},
        {"{}", "", 0, false, false, false, ""},
        {R"({"VersionCode":"7","TVMode":"True","Version":3})", "3", 7, true, false, false, ""},
        {R"({"VersionCode":"seven","TVMode":1,"Log":null})", "", 0, false, false, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        ClientConfig config;
        config.Set(JObject::OptParse(row.json));
        EXPECT_EQ(config.Version, row.version);
        EXPECT_EQ(config.VersionCode, row.versionCode);
        EXPECT_EQ(config.TVMode, row.tv);
        EXPECT_EQ(config.Log, row.log);
        EXPECT_EQ(config.ShowFPS, row.fps);
        EXPECT_EQ(config.StrataAppID, row.appId);
    }
}

TEST(ClientConfigPackaged, ToJsonWritesTheBuildValuesOnly) {
    ClientConfig config;
    config.Set(JObject::OptParse(R"({"Version":"9","TVMode":true,"ShowFPS":true,"StrataAppID":"s"})"));
    config.UpdateNativeConfig(Obj(R"({"SupportIAP":true})"));
    // Neither the version nor the layered SupportIAP is written, and Log appears as false although
    // it was never given.
    EXPECT_EQ(config.ToJson().ToString(), R"({"TVMode":true,"Log":false,"ShowFPS":true,"StrataAppID":"s"})");
}

// The resource the game ships decrypts with the shipped key to the plain source kept in tools/.
TEST(ClientConfigPackaged, ShippedResourceMatchesItsSource) {
    // Points resource loading at the game's own assets, so it must come before Load and stay alive
    // until the resource has been read.
    ScopedResourceRoot shipped(CRUMBWISE_ASSET_DIR);
    auto config = ClientConfig::Load();
    const std::filesystem::path source =
        std::filesystem::path(CRUMBWISE_ASSET_DIR) / "../tools/ClientConfig.json";
    const JObject plain = JObject::OptParse(ReadFile(source));
    // Without this, a missing source file and a resource that parses to nothing would compare as
    // two equal empty objects.
    ASSERT_GT(plain.Count(), 0u);
    // Both sides are compared as parsed objects, so spacing in the source file makes no
    // difference.
    EXPECT_EQ(JObject::OptParse(DESUtil::DefaultDecrypt(*Resources::LoadText("ClientConfig"))), plain);
    EXPECT_EQ(config->Version, "1.0.0");
    EXPECT_EQ(config->VersionCode, 1);
    EXPECT_FALSE(config->TVMode);
    EXPECT_FALSE(config->Log);
}

class ClientConfigLoad : public ClientFixture {};

TEST_F(ClientConfigLoad, LoadDecryptsParsesAndSets) {
    WriteConfig(R"({"Version":"3.0","VersionCode":30,"TVMode":true})");
    auto config = ClientConfig::Load();
    EXPECT_EQ(config->Version, "3.0");
    EXPECT_EQ(config->VersionCode, 30);
    EXPECT_TRUE(config->TVMode);
}

// Decryption works here and only the content is wrong. Load treats that as an empty object and
// doesn't throw, unlike the unreadable resources in the next test.
TEST_F(ClientConfigLoad, DecryptedTextThatIsNoObjectGivesInitialValues) {
    for (const char* plain : {"[1,2]", "not json", "\"Version\""}) {
        SCOPED_TRACE(plain);
        WriteConfig(plain);
        auto config = ClientConfig::Load();
        EXPECT_EQ(config->Version, "");
        EXPECT_EQ(config->VersionCode, 0);
    }
}

// Load itself throws, whereas creating a client catches the failure, logs it and goes on with
// initial values. Each row spoils the resource in its own way and checks both.
TEST_F(ClientConfigLoad, UnreadableResourceRaisesAndTheClientStartsFromDefaults) {
    struct Row {
        const char* what;
        std::function<void()> spoil;
    };
    const std::vector<Row> rows = {
        {"plain text", [this] { folder.Write("ClientConfig", R"({"Version":"2"})"); }},
        {"other key",
         [this] {
             // Properly encrypted, but with a key other than the one Load uses; the IV is the
             // usual one, so the key alone makes the difference.
             folder.Write("ClientConfig",
                          DESUtil::Encrypt(R"({"Version":"2"})", "Xx9Yy8Zz", testkeys::DESIV));
         }},
        {"missing", [this] { std::filesystem::remove(folder / "ClientConfig"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.spoil();
        // Needed because a copy cached earlier could be returned in place of the file just
        // spoiled.
        Resources::ClearCache();
        EXPECT_ANY_THROW(ClientConfig::Load());
        // Drops what the direct Load may have logged, so the error found below comes from creating
        // the client.
        log.Clear();
        Client* client = Client::Create();
        ASSERT_NE(client, nullptr);
        ASSERT_NE(client->Config, nullptr);
        EXPECT_EQ(client->Config->Version, "");
        // This field starts as true, so it tells real defaults from a configuration that was
        // merely zeroed.
        EXPECT_TRUE(client->Config->SupportFeedback);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[Client] ClientConfig unreadable, using defaults"));
        // Destroyed at once rather than at the end of a frame, so the next row creates its client
        // with no earlier instance in place.
        world().DestroyImmediate(client->gameObject());
        EXPECT_EQ(Client::Ins(), nullptr);
    }
}
