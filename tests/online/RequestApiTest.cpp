/*
 * Checks how StrataCenter::RequestAPI sends a call and how it reports the outcome. Call points the
 * center at a server, sends one request and runs frames until the callback has filled an Outcome.
 * The servers are a faulty one, one that drops connections and the reference platform, and some
 * cases have no server at all. Every outcome comes back as a network error, an error in the reply,
 * or a result. The remaining tests cover the bytes on the wire, the action paths and the addresses
 * built from the platform root.
 */
#include "OnlineFixture.hpp"

#include "engine/net/Deflate.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <vector>

namespace cw::test {
namespace {

// What a callback received. `netErr` and `err` are optional because an error that is present but
// empty differs from no error.
struct Outcome {
    bool called = false;
    int calls = 0;
    std::optional<std::string> netErr;
    std::optional<std::string> err;
    JToken ret;
};

class RequestApiTest : public OnlineTest {
protected:
    // Sends one call and runs frames until it answers.
    Outcome Call(const std::string& base, const std::string& action, const JObject& params = JObject(),
                 double seconds = 5, double dt = 0.02) {
        // The base must be set before the request, which takes its address from the center.
        Center(base);
        // Shared with the callback, because a reply may still arrive after Call has stopped
        // waiting and returned.
        auto outcome = std::make_shared<Outcome>();
        StrataCenter::RequestAPI(action, params,
                                 [outcome](const auto& netErr, const auto& err, const JToken& ret) {
                                     outcome->called = true;
                                     ++outcome->calls;
                                     outcome->netErr = netErr;
                                     outcome->err = err;
                                     outcome->ret = ret;
                                 });
        Pump([&] { return outcome->called; }, seconds, dt);
        return *outcome;
    }
};

// The callback table: what each reply turns into.
TEST_F(RequestApiTest, RepliesMapToNetworkErrorErrorOrResult) {
    FaultServer faults;
    struct Case {
        const char* action;
        std::optional<std::string> netErr;
        std::optional<std::string> err;
        JKind ret;
    };
    // In this table at most one of the two errors is set. Case.EmptyError expects an error with
    // empty text, not success. Case.Null and Case.Empty both succeed and differ in the kind of
    // result: an explicit null against no value. The size limit of 4194304 bytes is 4 * 1024 *
    // 1024, and going past it counts as a network error.
    const Case cases[] = {
        {"Case.EmptyError", std::nullopt, "", JKind::None},
        {"Case.Null", std::nullopt, std::nullopt, JKind::Null},
        {"Case.Empty", std::nullopt, std::nullopt, JKind::None},
        {"Case.NumberError", std::nullopt, "Response format error!", JKind::None},
        {"Case.Array", std::nullopt, "Response format error!", JKind::None},
        {"Case.Html", std::nullopt, "Response format error!", JKind::None},
        {"Case.Garbage", std::nullopt, "Response format error!", JKind::None},
        {"Case.Status500", "HTTP 500", std::nullopt, JKind::None},
        {"Case.Missing", "HTTP 404", std::nullopt, JKind::None},
        {"Case.Huge", "Reply too large (more than 4194304 bytes)", std::nullopt, JKind::None},
    };
    for (const Case& c : cases) {
        // Names the action in a failure message, since all the cases share the same checks.
        SCOPED_TRACE(c.action);
        const Outcome o = Call(faults.Address(), c.action);
        ASSERT_TRUE(o.called);
        EXPECT_EQ(o.netErr, c.netErr);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.ret.Kind(), c.ret);
    }
}

TEST_F(RequestApiTest, AConnectionDroppedHalfWayThroughTheReplyIsANetworkError) {
    DroppingServer dropping;
    const Outcome o = Call(dropping.Address(), "Case.Drop");
    ASSERT_TRUE(o.called);
    ASSERT_TRUE(o.netErr);
    // The wording is left open, and just a non-empty message is required.
    EXPECT_FALSE(o.netErr->empty());
    EXPECT_FALSE(o.err);
}

TEST_F(RequestApiTest, NoServerListeningIsANetworkError) {
    // Gets an address where nobody listens: a server starts, gives its address and is destroyed at
    // the end of the block, before the call is made.
    std::string closed;
    {
        FaultServer gone;
        closed = gone.Address();
    }
    const Outcome o = Call(closed, "Report.Alive");
    ASSERT_TRUE(o.called);
    EXPECT_EQ(o.netErr, "Couldn't connect to server");
}

TEST_F(RequestApiTest, AStalledServerTimesOutOnceAndTheTransferIsCancelled) {
    FaultServer faults;
    // Longer frames of 0.25 seconds and a limit of 30 leave room for the request's own timeout to
    // come before Call gives up.
    const Outcome o = Call(faults.Address(), "Case.Stall", JObject(), 30, 0.25);
    ASSERT_TRUE(o.called);
    EXPECT_EQ(o.netErr, "TimeOut");
    // One stalled request at the server means that the timeout did not send the call again.
    EXPECT_EQ(faults.stalled, 1);
    // A cancelled transfer must also leave the queue, or it would hold up later calls.
    EXPECT_EQ(HttpManager::ins()->QueuedCount(), 0u);
    faults.released = true;
    Pump([] { return false; }, 1);
    EXPECT_EQ(o.calls, 1);
}

TEST_F(RequestApiTest, TheReferenceServerAnswersAndRefuses) {
    JObject alive;
    alive["sessionId"] = "0123456789abcdef0123456789abcdef";
    Outcome ok = Call(platform->Address(), "Report.Alive", alive);
    EXPECT_FALSE(ok.netErr);
    EXPECT_FALSE(ok.err);
    EXPECT_TRUE(ok.ret.OptBool(false));

    JObject redeem;
    redeem["appId"] = "app-7";
    redeem["uid"] = "device-1";
    redeem["pkgType"] = "desktop";
    redeem["code"] = "NOSUCHCODE";
    // A refusal by the server is a proper reply, so its text arrives in `err` while `netErr` stays
    // empty.
    Outcome refused = Call(platform->Address(), "Client.UseRedeemCode", redeem);
    EXPECT_FALSE(refused.netErr);
    EXPECT_EQ(refused.err, "兑换码无效");
}

// What reaches the server, byte for byte: path, headers, a raw DEFLATE body of {"P": params}.
TEST_F(RequestApiTest, TheWireFormatIsRawDeflateOfThePObjectInOnePiece) {
    // Guards the list, which the server's trace callback fills and the test reads.
    std::mutex mutex;
    std::vector<platform::ApiCall> calls;
    platform->SetTrace([&](const platform::ApiCall& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    });
    JObject params;
    params["appId"] = "app-7";
    params["uid"] = "device-1";
    params["pkgType"] = "desktop";
    params["code"] = "饼干 cookie";
    Call(platform->Address(), "Client.UseRedeemCode", params);
    std::lock_guard lock(mutex);
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.path, "/api/client/useredeemcode");
    EXPECT_EQ(call.contentType, "application/json");
    EXPECT_EQ(call.contentEncoding, "deflate");
    // No transfer encoding means that the body was not sent in chunks.
    EXPECT_EQ(call.transferEncoding, "");
    // The keys stand in the order they were set above and there are no spaces, so a change in how
    // JSON is written would fail here.
    const std::string text =
        R"({"P":{"appId":"app-7","uid":"device-1","pkgType":"desktop","code":"饼干 cookie"}})";
    EXPECT_EQ(call.json, text);
    // Compares the compressed bytes too, so the client must compress the whole text just as a
    // single Compress call does.
    EXPECT_EQ(call.rawBody, Deflate::Compress(text));
    // Raw: no zlib header (whose first byte would be 0x78 with a checksum at the end).
    EXPECT_NE(static_cast<unsigned char>(call.rawBody[0]), 0x78);
}

// Dots become slashes and capitals become small letters. The "/api/" in front is not part of the
// result but is added to the address, as the wire format test shows.
TEST_F(RequestApiTest, ActionPathsAreLowerCaseWithSlashes) {
    EXPECT_EQ(StrataCenter::ActionPath("Client.UseRedeemCode"), "client/useredeemcode");
    EXPECT_EQ(StrataCenter::ActionPath("Order.GetList"), "order/getlist");
    EXPECT_EQ(StrataCenter::ActionPath("Report.Upload"), "report/upload");
}

TEST_F(RequestApiTest, OfflineEveryCallFailsAtOnceWithoutTouchingTheNetwork) {
    // Taken before the loop and compared after it, so one started request for any of the bases
    // would fail the test.
    const std::size_t started = WebRequest::StartedCount();
    // A base that is not an http address is treated just like an empty one.
    for (const std::string base : {"", "ftp://127.0.0.1/", "file:///etc/"}) {
        SCOPED_TRACE(base);
        Center(base);
        // A plain local is enough here: the callback runs inside RequestAPI, before it returns,
        // and the check below needs no frames.
        Outcome o;
        StrataCenter::RequestAPI("Report.Alive", JObject(),
                                 [&o](const auto& netErr, const auto& err, const JToken&) {
                                     o.called = true;
                                     o.netErr = netErr;
                                     o.err = err;
                                 });
        EXPECT_TRUE(o.called);
        EXPECT_EQ(o.netErr, std::string(StrataCenter::kOfflineError));
        EXPECT_EQ(StrataCenter::Ins()->CheckUpdateURL(), "");
        EXPECT_EQ(StrataCenter::Ins()->FeedBackURL(), "");
    }
    EXPECT_EQ(WebRequest::StartedCount(), started);
}

TEST_F(RequestApiTest, AddressesComeFromThePlatformRoot) {
    // Nothing is sent to this address. The test compares the strings that are built from it.
    StrataCenter* center = Center("http://127.0.0.1:9/");
    center->Init(config);
    EXPECT_EQ(center->CheckUpdateURL(), "http://127.0.0.1:9/api/update/check");
    // Without an account the uid parameter is still there, with an empty value.
    EXPECT_EQ(center->FeedBackURL(), "http://127.0.0.1:9/feedback?appId=app-7&udid=device-1&uid=");
    center->SetAccount("u 1&x", "none");
    // The space becomes %20 and the ampersand %26. Unescaped, "&x" would start a new parameter and
    // cut the uid short.
    EXPECT_EQ(center->FeedBackURL(), "http://127.0.0.1:9/feedback?appId=app-7&udid=device-1&uid=u%201%26x");
}

} // namespace
} // namespace cw::test
