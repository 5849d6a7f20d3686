/*
 * Checks the reference platform server over plain HTTP. The fixture's server is already running
 * when a test begins; small helpers build the kinds of request it takes, namely compressed JSON
 * under /api, form posts and admin calls carrying a key, and hand back parsed JSON or a status.
 * Several tests repeat a call to prove that something happens once, and some look straight into
 * the server's database or data folder. The last test starts the server program as a separate
 * process instead.
 */
#include "OnlineFixture.hpp"

#include "AccountService.hpp"
#include "ServerCrypto.hpp"

#include "engine/net/Deflate.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace cw::test {
namespace {

using Json = platform::PlatformServer::Json;

// Talks to the reference server the way the game does, without the game.
class PlatformServerTest : public OnlineTest {
protected:
    // Made anew for each use, with the port read at that moment, since a restarted server may
    // listen on another one.
    httplib::Client Http() { return httplib::Client("127.0.0.1", PlatformPort()); }
    // Wraps params as {"P": ...}, compresses that as raw DEFLATE and posts it. A missing reply
    // gives the string "no reply" and an unparsable body a discarded value, so a comparison with
    // the expected JSON fails instead of the helper throwing.
    Json Api(const std::string& path, const Json& params) {
        auto http = Http();
        httplib::Headers headers = {{"Content-Encoding", "deflate"}};
        auto res = http.Post(("/api/" + path).c_str(), headers, Deflate::Compress(Json{{"P", params}}.dump()),
                             "application/json");
        return res ? Json::parse(res->body, nullptr, false) : Json("no reply");
    }
    Json Form(const std::string& path, const httplib::Params& form) {
        auto http = Http();
        auto res = http.Post(path.c_str(), form);
        return res ? Json::parse(res->body, nullptr, false) : Json("no reply");
    }
    // Gives the HTTP status alone, or -1 when no reply came.
    int Admin(const std::string& path, const Json& body) {
        auto http = Http();
        auto res =
            http.Post(path.c_str(), {{"X-Admin-Key", platform->AdminKey()}}, body.dump(), "application/json");
        return res ? res->status : -1;
    }
    Json Redeem(const std::string& uid, const std::string& code) {
        return Api("client/useredeemcode",
                   {{"appId", "app-7"}, {"uid", uid}, {"pkgType", "desktop"}, {"code", code}});
    }
    Json Ids() const {
        return {{"appId", "app-7"}, {"pkgType", "desktop"}, {"udid", "device-1"}, {"uid", "device-1"}};
    }
};

TEST_F(PlatformServerTest, ARedeemCodeServesEachAccountOnceAndItsUsesRunOut) {
    const Json rewards = Json::array({{{"itemId", 8}, {"amount", 50}}});
    ASSERT_EQ(Admin("/admin/redeem", {{"code", "cookie2026"}, {"rewards", rewards}, {"uses", 2}}), 200);
    // The code is found despite capitals and outer spaces. The second try by "a" is answered
    // "already used" and costs no use, since "b" still gets the second of the two. After that "c"
    // is told the code has run out, a different message from the one for an unknown code.
    EXPECT_EQ(Redeem("a", " COOKIE2026 "), Json({{"P", rewards}}));
    EXPECT_EQ(Redeem("a", "cookie2026"), Json({{"E", "兑换码已使用"}}));
    EXPECT_EQ(Redeem("b", "cookie2026"), Json({{"P", rewards}}));
    EXPECT_EQ(Redeem("c", "cookie2026"), Json({{"E", "兑换码已用完"}}));
    EXPECT_EQ(Redeem("c", "nothing"), Json({{"E", "兑换码无效"}}));
}

TEST_F(PlatformServerTest, AdminCallsNeedTheKey) {
    auto http = Http();
    auto res = http.Post("/admin/redeem", R"({"code":"x","rewards":[]})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
    res = http.Post("/admin/redeem", {{"X-Admin-Key", "wrong"}}, R"({"code":"x","rewards":[]})",
                    "application/json");
    EXPECT_EQ(res->status, 403);
    // The answer for an unknown code shows that neither refused call created it.
    EXPECT_EQ(Redeem("a", "x"), Json({{"E", "兑换码无效"}}));
}

TEST_F(PlatformServerTest, AnOrderIsDeliveredOnceAfterAPaymentWithAValidSignature) {
    const Json list = Api("order/getlist", Ids());
    ASSERT_TRUE(list["P"].is_array());
    ASSERT_FALSE(list["P"].empty());
    Json create = Ids();
    // Product 3 is the third entry of the list, so its payload is compared with index 2 below.
    create["id"] = 3;
    create["count"] = 2;
    create["payType"] = "desktop";
    const Json order = Api("order/createorder", create)["P"];
    const std::string orderId = order["orderId"];
    EXPECT_EQ(order["ext"]["orderId"], orderId);
    EXPECT_TRUE(Api("order/getpayresult", Ids())["P"].empty()); // not paid yet

    auto http = Http();
    // 64 zeros have the length of a SHA-256 HMAC in hex, so the value is refused, not the form.
    // The attempt leaves the order payable: the proper signature is accepted right after.
    auto forged =
        http.Post("/pay/notify", httplib::Params{{"orderId", orderId}, {"sign", std::string(64, '0')}});
    EXPECT_EQ(forged->status, 403);
    const std::string sign = platform::ServerCrypto::HmacSha256Hex(platform->MerchantKey(), orderId + "|2");
    auto paid = http.Post("/pay/notify", httplib::Params{{"orderId", orderId}, {"sign", sign}});
    EXPECT_EQ(paid->status, 200);

    const Json results = Api("order/getpayresult", Ids())["P"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["count"], 2);
    EXPECT_EQ(results[0]["payload"], list["P"][2]["payload"]);
    EXPECT_TRUE(Api("order/getpayresult", Ids())["P"].empty()); // delivered
    create["id"] = 999;
    EXPECT_EQ(Api("order/createorder", create), Json({{"E", "no such product"}}));
}

TEST_F(PlatformServerTest, AccountsRegisterLogInAndRegisterTheirRealName) {
    const httplib::Params reg = {{"username", "baker_01"},
                                 {"pwd", "s3cret=?"},
                                 {"appid", "p1"},
                                 {"device", "d"},
                                 {"version", "1000000"}};
    const Json made = Form("/ucenter/user/register_with_username", reg);
    ASSERT_EQ(made["code"], 0);
    EXPECT_EQ(made["data"]["id_card"], false);
    EXPECT_EQ(Form("/ucenter/user/register_with_username", reg)["code"], 8); // taken
    Json login = Form("/ucenter/user/login_with_username", {{"username", "baker_01"}, {"pwd", "s3cret=?"}});
    ASSERT_EQ(login["code"], 0);
    EXPECT_EQ(login["data"]["open_id"], made["data"]["open_id"]);
    EXPECT_NE(
        Form("/ucenter/user/login_with_username", {{"username", "baker_01"}, {"pwd", "wrong1"}})["code"], 0);
    // The token from the login tells bind_card whose identity to store; id_card is false at
    // registration and true at the login after binding.
    const std::string token = login["data"]["token"];
    EXPECT_EQ(Form("/ucenter/user/bind_card",
                   {{"cardname", "张三"}, {"cardid", "11010519491231002X"}, {"token", token}})["code"],
              0);
    EXPECT_EQ(Form("/ucenter/user/login_with_username",
                   {{"username", "baker_01"}, {"pwd", "s3cret=?"}})["data"]["id_card"],
              true);
    // Only hashes are kept.
    for (const auto& row : platform->Store().Query("SELECT hash, card_hash FROM users")) {
        EXPECT_EQ(platform::PlatformStore::Text(row[0]).find("s3cret"), std::string::npos);
        EXPECT_EQ(platform::PlatformStore::Text(row[1]).find("11010519491231002X"), std::string::npos);
    }
    // A visitor gives no name or password: the device stands for the account, so asking again
    // returns the same open_id.
    const Json visitor = Form("/ucenter/user/login_with_visitor", {{"appid", "p1"}, {"device", "tv-1"}});
    ASSERT_EQ(visitor["code"], 0);
    EXPECT_EQ(
        Form("/ucenter/user/login_with_visitor", {{"appid", "p1"}, {"device", "tv-1"}})["data"]["open_id"],
        visitor["data"]["open_id"]);
}

TEST_F(PlatformServerTest, RealNameChecksFollowTheGamesRules) {
    using platform::AccountService;
    // By the national standard the last character checks the first 17 digits: their weighted sum
    // here is 167, which leaves 2 when divided by 11, and 2 maps to X. A final 1 would need a
    // remainder of 0, hence the refusal below.
    EXPECT_TRUE(AccountService::ValidIdNumber("11010519491231002X"));
    EXPECT_TRUE(AccountService::ValidIdNumber("11010519491231002x"));
    EXPECT_FALSE(AccountService::ValidIdNumber("110105194912310021")); // wrong check character
    EXPECT_TRUE(AccountService::ValidRealName("张三"));
    EXPECT_FALSE(AccountService::ValidRealName("张"));
    EXPECT_FALSE(AccountService::ValidRealName("Zhang"));
    EXPECT_FALSE(AccountService::ValidRealName("张s"));
    EXPECT_TRUE(AccountService::ValidRealName("阿依 古丽"));
    EXPECT_TRUE(AccountService::ValidIdNumber("110105491231002")); // an old 15-digit number
    EXPECT_FALSE(AccountService::ValidIdNumber("11010549123100"));
    // From "=" (0x3D) to "_" (0x5F) the range takes in "?", "@", the capitals, the square brackets
    // and "^", so these pass without being listed one by one.
    EXPECT_TRUE(AccountService::ValidPassword("ab@[]^_")); // "=-_" is a range
    EXPECT_FALSE(AccountService::ValidPassword("has space"));
    EXPECT_FALSE(AccountService::ValidUsername("bad-name"));
}

TEST_F(PlatformServerTest, HouseAdsRewardEachDeviceOnce) {
    const Json ad = Form("/api/Adv/get_adv", {{"app_id", "p1"}, {"udid", "tv-1"}});
    // The advert routes report success as 1, where the account routes use 0.
    ASSERT_EQ(ad["code"], 1);
    EXPECT_EQ(ad["data"]["rewarded"], false);
    const std::string id = std::to_string(ad["data"]["id"].get<int>());
    EXPECT_EQ(Form("/api/Adv/get_adv_reward",
                   {{"app_id", "p1"}, {"udid", "tv-1"}, {"adv_id", id}})["data"]["reward"],
              true);
    EXPECT_EQ(Form("/api/Adv/get_adv_reward",
                   {{"app_id", "p1"}, {"udid", "tv-1"}, {"adv_id", id}})["data"]["reward"],
              false);
    EXPECT_EQ(Form("/api/Adv/get_adv", {{"app_id", "p1"}, {"udid", "tv-1"}})["data"]["rewarded"], true);
    auto http = Http();
    auto picture = http.Get("/ads/1.svg");
    EXPECT_EQ(picture->status, 200);
}

TEST_F(PlatformServerTest, TheUpdateCheckOffersPatchesWithTheirSizesAndSums) {
    // The server has been running since the fixture was built, so it must pick these files up
    // without a restart.
    serverData.Write("update/patches/Prefabs_!_Map", "patched map");
    serverData.Write(
        "update/index.json",
        R"({"PatchVersion":3,"Info":"new map","Patches":{"Prefabs_!_Map":{"Version":3},"Gone":{"Version":2},"../x":{"Version":1}}})");
    const Json reply = Form("/api/update/check", {{"P", R"({"version":21,"patchVersion":1})"}});
    // Patch version 1 is behind the index's 3, which gives Type 2; a client already at 3 gets Type
    // 0 below.
    ASSERT_EQ(reply["P"]["Type"], 2);
    const Json& patches = reply["P"]["Patches"];
    EXPECT_EQ(patches["Prefabs_!_Map"]["MD5"], platform::ServerCrypto::Md5Hex("patched map"));
    // "patched map" is 11 bytes long. "Gone" is in the index but has no file, so its sum is empty,
    // and the name that climbs out of the folder is left out of the reply.
    EXPECT_EQ(patches["Prefabs_!_Map"]["Size"], 11.0);
    EXPECT_EQ(patches["Gone"]["MD5"], "");
    EXPECT_FALSE(patches.contains("../x"));
    EXPECT_EQ(Form("/api/update/check", {{"P", R"({"version":21,"patchVersion":3})"}})["P"]["Type"], 0);
    auto http = Http();
    EXPECT_EQ(http.Get("/patches/Prefabs_!_Map")->body, "patched map");
    EXPECT_EQ(http.Get("/patches/..%2Fplatform.db")->status, 404);
}

TEST_F(PlatformServerTest, FeedbackRepliesRaiseTheBadgeUntilThePageIsRead) {
    const Json ask = {{"appId", "app-7"}, {"udid", "device-1"}, {"uid", "device-1"}};
    EXPECT_EQ(Api("feedback/redpoint", ask), Json({{"P", false}}));
    ASSERT_EQ(Admin("/admin/feedback/reply", {{"uid", "device-1"}, {"text", "Thanks <b>!"}}), 200);
    EXPECT_EQ(Api("feedback/redpoint", ask), Json({{"P", true}}));
    auto http = Http();
    // The reply carries markup so that the page can be seen to escape it; fetching the page also
    // clears the unread mark.
    auto page = http.Get("/feedback?appId=app-7&udid=device-1&uid=device-1");
    EXPECT_NE(page->body.find("Thanks &lt;b&gt;!"), std::string::npos);
    EXPECT_EQ(Api("feedback/redpoint", ask), Json({{"P", false}}));
}

TEST_F(PlatformServerTest, BadBodiesAreRefusedWithAnError) {
    auto http = Http();
    // In HTTP, "deflate" means zlib-wrapped data, but this server takes raw DEFLATE, as Api()
    // sends it. A wrapped body and plain JSON without the header therefore get the same error.
    auto zlibWrapped = http.Post("/api/report/alive", {{"Content-Encoding", "deflate"}},
                                 "x\x9c\x03\x00\x00\x00\x00\x01", "application/json");
    EXPECT_EQ(Json::parse(zlibWrapped->body)["E"], "Body is not raw DEFLATE data");
    auto plain = http.Post("/api/report/alive", R"({"P":{}})", "application/json");
    EXPECT_EQ(Json::parse(plain->body)["E"], "Body is not raw DEFLATE data");
    EXPECT_EQ(Api("report/upload",
                  {{"logs", Json::array({{{"type", "open"}, {"sid", "s"}, {"time", 1}}})}, {"time", 1}}),
              Json({{"E", "open records need appId, udid and info"}}));
    Json many = Json::array();
    // 51 records are one above the limit, and each has the shape of a valid close record, so the
    // count alone causes the refusal.
    for (int i = 0; i < 51; ++i)
        many.push_back({{"type", "close"}, {"sid", "s"}, {"time", i}});
    EXPECT_EQ(Api("report/upload", {{"logs", many}, {"time", 1}}),
              Json({{"E", "more than 50 records in one upload"}}));
}

TEST_F(PlatformServerTest, ABatchSentAgainIsStoredOnce) {
    const Json batch = {{"logs", Json::array({{{"type", "close"}, {"sid", "s1"}, {"time", 5}},
                                              {{"type", "close"}, {"sid", "s2"}, {"time", 5}}})},
                        {"time", 6}};
    // The repeat is answered like the first, so a sender that missed the reply can stop retrying,
    // yet the table keeps 2 rows. The two records differ in sid alone, which is enough for both to
    // be stored.
    EXPECT_TRUE(Api("report/upload", batch).contains("P"));
    EXPECT_TRUE(Api("report/upload", batch).contains("P"));
    EXPECT_EQ(platform::PlatformStore::Int(platform->Store().Query("SELECT COUNT(*) FROM reports")[0][0]), 2);
}

TEST_F(PlatformServerTest, WhatItStoredSurvivesARestart) {
    ASSERT_EQ(Admin("/admin/redeem", {{"code", "KEEP"}, {"rewards", Json::array()}}), 200);
    const std::string key = platform->AdminKey();
    // The new server object opens the same data folder and must find both the admin key and the
    // redeem code there.
    StopPlatform();
    StartPlatform();
    EXPECT_EQ(platform->AdminKey(), key);
    EXPECT_EQ(Redeem("a", "KEEP"), Json({{"P", Json::array()}}));
}

// The release build's server starts with one command and says where it listens.
TEST_F(PlatformServerTest, TheServerProgramPrintsItsAddressAndStopsOnSignal) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        // A folder of its own, as the fixture's server is using serverData at the same time.
        const std::string data = (serverData / "program").string();
        execl(CRUMBWISE_PLATFORM_PROGRAM, "crumbwise-platform", "--port", "0", "--data", data.c_str(),
              nullptr);
        // Reached only when execl() fails. _exit() skips the exit handlers and buffered output
        // copied from the test process.
        _exit(127);
    }
    // With the parent's write end closed, fgets() meets end of file if the program dies early,
    // instead of blocking for ever.
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    char line[256] = {};
    ASSERT_TRUE(fgets(line, sizeof line, lines));
    const std::string text = line;
    EXPECT_EQ(text.rfind("crumbwise-platform listening on http://127.0.0.1:", 0), 0u) << text;
    const int port = std::atoi(text.c_str() + text.rfind(':') + 1);
    httplib::Client http("127.0.0.1", port);
    auto page = http.Get("/ucenter/user/license.html");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    fclose(lines);
    // A normal exit shows that the program handled SIGTERM; a process ended by the signal itself
    // would make WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace cw::test
