/*
 * Sends requests through HttpManager to local servers and checks how they end: by timeout, with a
 * reply, or refused for an untrusted certificate. Each test's callbacks write into local
 * variables, and the test pumps until those change.
 */
#include "OnlineFixture.hpp"

#include "engine/net/WWWForm.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace cw::test {
namespace {

class HttpManagerTest : public OnlineTest {};

TEST_F(HttpManagerTest, ASimpleGetThatNeverAnswersTimesOutAfterTwentySecondsAndOnlyThen) {
    FaultServer faults;
    int done = 0;
    std::optional<std::string> error;
    double doneAt = -1;
    int progress = 0;
    HttpManager::ins()->SimpleGet(
        faults.Address() + "stall",
        [&](const std::optional<std::string>& e, WebRequest&) {
            ++done;
            error = e;
            doneAt = Time::realtimeSinceStartup();
        },
        [&](float) { ++progress; });
    const double start = Time::realtimeSinceStartup();
    // Steps of 0.25 seconds bring the timeout closer in few frames; the limit of 30 lies well past
    // the 20 seconds expected.
    Pump([&] { return done > 0; }, 30, 0.25);
    ASSERT_EQ(done, 1);
    EXPECT_EQ(error, "TimeOut");
    EXPECT_GE(doneAt - start, 20.0);
    EXPECT_LT(doneAt - start, 20.5);
    // Adding 0.5 before the cast rounds to the nearest frame: an end after 20.25 seconds gives
    // 81.5, hence 81 calls.
    EXPECT_EQ(progress, static_cast<int>((doneAt - start) / 0.25 + 0.5)); // every frame, the last one too
    faults.released = true;
    // Goes on after the release to show that a late answer does not call back a second time.
    Pump([] { return false; }, 2, 0.25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(HttpManager::ins()->QueuedCount(), 0u);
}

TEST_F(HttpManagerTest, AFormPostArrivesAndItsReplyIsRead) {
    WWWForm form;
    form.AddField("app_id", "p1");
    form.AddField("udid", "tv 1");
    std::string body;
    // Starts with a value so that an empty error below proves the callback cleared it.
    std::optional<std::string> error = "unset";
    HttpManager::ins()->SimplePost(platform->Address() + "api/Adv/get_adv", form,
                                   [&](const std::optional<std::string>& e, WebRequest& transfer) {
                                       error = e;
                                       body = transfer.Bytes();
                                   });
    ASSERT_TRUE(Pump([&] { return !body.empty(); }));
    EXPECT_FALSE(error);
    EXPECT_NE(body.find("\"code\":1"), std::string::npos);
}

// A server whose certificate no authority signed is refused.
TEST_F(HttpManagerTest, TlsPeersAreVerified) {
    const std::string cert = (user / "cert.pem").string();
    const std::string key = (user / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key + " -out " +
        cert + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl is needed (scripts/setup installs it)";
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    tls.Get("/",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    // Binding before the thread starts makes the port known for the address below.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });
    std::optional<std::string> error;
    bool done = false;
    std::string bytes;
    HttpManager::ins()->SimpleGet("https://127.0.0.1:" + std::to_string(port) + "/",
                                  [&](const std::optional<std::string>& e, WebRequest& transfer) {
                                      error = e;
                                      bytes = transfer.Bytes();
                                      done = true;
                                  });
    Pump([&] { return done; });
    // httplib's stop acts only on a running server, so stopping too early could leave join waiting
    // for ever.
    while (!tls.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tls.stop();
    // The join comes before the assertions, because an ASSERT that returned with the thread still
    // joinable would end the whole program.
    serving.join();
    ASSERT_TRUE(done);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("certificate"), std::string::npos) << *error;
    // The body must not have reached the caller, not even alongside the error.
    EXPECT_EQ(bytes, "");
}

} // namespace
} // namespace cw::test
