/*
 * Runs the whole game client on top of the Java host, where the host tests use the bridge alone. A
 * call on NativeModule goes through AndroidHost to Java; the answer is held until the next frame
 * and its callback then runs on the game's thread, whichever thread sent it. Events differ: one
 * raised on the game's thread is handled at once. The host must be set before StartClient, which
 * already calls it, and the tests move time on with Frames and the fixture's clock before they
 * look at the recorded answers.
 */
#include "client/ClientFixture.hpp"

#include "client/ClientConfig.hpp"
#include "client/LoginModule.hpp"
#include "client/NativeModule.hpp"
#include "host/TestJvm.hpp"
#include "host/android/AndroidHost.hpp"
#include "host/desktop/AdOverlay.hpp"

#include "engine/app/Presentation.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/InputInjector.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// The game's client and its eight modules against the Java host on a real JVM, through JNI.
class JniStartup : public ClientFixture {
protected:
    explicit JniStartup(const char* activity = "com.crumbwise.test.TestActivity") {
        TestJvm::ClearWarnings();
        auto android = AndroidHost::Bootstrap(TestJvm::Vm(), activity);
        EXPECT_TRUE(android);
        NativeModule::SetHost(android);
    }
    // Runs before ClientFixture's own teardown, so it judges the JNI calls made from the bootstrap
    // to the end of the test body.
    ~JniStartup() override { EXPECT_EQ(TestJvm::Warnings(), std::vector<std::string>{}); }

    NativeModule& Native() { return *Client::Ins()->Native; }
    // What callbacks received, "absent" when no object, with the thread they ran on.
    NativeCallback Record(std::string tag) {
        return [this, tag](const std::optional<JObject>& r) {
            // Keeps a missing object apart from an empty one: the first is recorded as "absent",
            // the second as "{}".
            answers.push_back(tag + " " + (r ? r->ToString() : "absent"));
            threads.push_back(std::this_thread::get_id());
        };
    }
    // The tests run one frame right after this and expect the answer in it, so the answer has to
    // be queued by the time this returns.
    static void AnswerFromJavaThread(int id, const std::string& content) {
        TestJvm::CallStatic("com/crumbwise/test/HostThreads", "answerFromThread", "(ILjava/lang/String;)V",
                            {id, content});
    }
    static void EventFromJavaThread(const std::string& evt, const std::string& content) {
        TestJvm::CallStatic("com/crumbwise/test/HostThreads", "eventFromThread",
                            "(Ljava/lang/String;Ljava/lang/String;)V", {evt, content});
    }

    std::vector<std::string> answers;
    // Filled in step with answers: entry i is the thread on which answer i was received.
    std::vector<std::thread::id> threads;
};

class JniFaultyStartup : public JniStartup {
protected:
    JniFaultyStartup() : JniStartup("com.crumbwise.test.FaultyActivity") {}
};

} // namespace

TEST_F(JniStartup, ClientStartsThroughTheJavaHost) {
    ASSERT_TRUE(StartClient(2.0));
    Client* client = Client::Ins();
    EXPECT_TRUE(Client::IsInited());
    EXPECT_EQ(client->Config->TypeName, "desktop");
    EXPECT_TRUE(client->Config->SupportQuit);
    ASSERT_TRUE(client->Login->LoginData.has_value());
    EXPECT_EQ((*client->Login->LoginData)["type"].OptString(), "visitor");
    const std::string id = JToken::Parse(NativeModule::Host()->Call("getDeviceID", "[]")).AsString();
    EXPECT_EQ(client->Native->GetDeviceID(), id);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[JavaHost] notifications cleared"));
    for (const auto& e : log.Entries())
        EXPECT_NE(e.level, LogLevel::Error) << e.message;
}

TEST_F(JniStartup, AnOrderAnswersOneFrameLater) {
    ASSERT_TRUE(StartClient(2.0));
    Native().Order(JObject::OptParse(R"({"id":3})"), Record("order"));
    // The Java host sends its answer within the call, but the module holds it back, so a caller is
    // not called back while still inside Order. The host's empty content then arrives as an absent
    // object.
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"order absent"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[JavaHost] purchases are not available"));
}

// As with the desktop host: a rewarded video is the game's advertisement card, watched only when
// closed after its countdown; the back key closes it unwatched; an interstitial counts as shown.
TEST_F(JniStartup, AdvertisementsAreTheGamesCardAndAnswerWhenItCloses) {
    PresentationOptions headless = PresentationOptions::Headless(1080, 1920);
    headless.draw = false;
    auto presentation = Presentation::Open(*app, headless, nullptr);
    InputInjector input(clock);
    ASSERT_TRUE(StartClient(2.0));
    EXPECT_TRUE(Native().IsVideoAdsReady(""));

    Native().ShowVideoAds("", Record("start"), Record("finish"));
    Frames(2);
    ASSERT_NE(AdOverlay::Current(), nullptr);
    AdOverlay::Current()->Close();
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr);

    Native().ShowVideoAds("", Record("start"), Record("finish"));
    Frames(2);
    // Just past the countdown, so that closing now counts as watched. Time alone does not close a
    // rewarded card, which is why Close is still called.
    clock.Advance(AdOverlay::kRewardedSeconds + 0.1);
    ASSERT_NE(AdOverlay::Current(), nullptr) << "a rewarded ad waits to be closed";
    AdOverlay::Current()->Close();
    Frames(2);

    Native().ShowVideoAds("", Record("start"), Record("finish"));
    Frames(2);
    input.PressBack();
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr) << "the back key closes an advertisement";

    Native().ShowInterAds("lose", Record("start"), Record("finish"));
    Frames(2);
    // An interstitial, unlike a rewarded card, closes by itself when its time is up, so there is
    // no Close call here.
    clock.Advance(AdOverlay::kInterstitialSeconds + 0.1);
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(answers, (std::vector<std::string>{R"(start {"Status":true})", R"(finish {"Status":false})",
                                                 R"(start {"Status":true})", R"(finish {"Status":true})",
                                                 R"(start {"Status":true})", R"(finish {"Status":false})",
                                                 R"(start {"Status":true})", R"(finish {"Status":true})"}));
    // Parentheses build eight copies of this thread's id, one for each start and finish of the
    // four advertisements.
    EXPECT_EQ(threads, std::vector<std::thread::id>(8, std::this_thread::get_id()));
}

TEST_F(JniStartup, NotificationsGoToTheLog) {
    ASSERT_TRUE(StartClient(2.0));
    Native().LocalNotification("体力已满", "快来玩", 1700003600000, true);
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[JavaHost] notification at 1700003600000 daily: 体力已满 - 快来玩"));
}

// An event on the game's thread runs its chain at once; one from a Java thread waits for the next
// frame and runs on the game's thread.
TEST_F(JniStartup, HostEventsRunOnTheGamesThread) {
    ASSERT_TRUE(StartClient(2.0));
    Native().Delegate().AddListener("User.Logout", Record("logout"));
    Native().Logout();
    EXPECT_EQ(answers, std::vector<std::string>{"logout {}"});

    // Set to true first, so that the false sent by the event below is a visible change.
    Client::Ins()->Config->UpdateServerConfig(JObject::OptParse(R"({"SupportIAP":true})"));
    Native().Delegate().AddListener("Config.Update", Record("config"));
    EventFromJavaThread("Config.Update", R"({"SupportIAP":false})");
    EXPECT_EQ(answers.size(), 1u);
    // The event waits in the queue, so neither the listener nor the client's own configuration has
    // seen it yet. Both change in the frame below.
    EXPECT_TRUE(Client::Ins()->Config->SupportIAP);
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"logout {}", R"(config {"SupportIAP":false})"}));
    EXPECT_FALSE(Client::Ins()->Config->SupportIAP);
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST_F(JniStartup, CallbacksFromAJavaThreadArriveOnTheGamesThreadTheNextFrame) {
    ASSERT_TRUE(StartClient(2.0));
    const int first = Native().Delegate().AddCallback(Record("a"));
    const int second = Native().Delegate().AddCallback(Record("b"));
    AnswerFromJavaThread(second, R"({"Status":true,"name":"饼干 🍪"})");
    // Sent second although its callback was registered first, to show that answers run in the
    // order they arrive. Text that is no JSON object becomes an absent one and does not stop the
    // queue.
    AnswerFromJavaThread(first, "not an object");
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{R"(b {"Status":true,"name":"饼干 🍪"})", "a absent"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
    // Each runs once.
    AnswerFromJavaThread(second, "{}");
    // The id was used up by its first answer, so this one finds no callback, even after two
    // frames.
    Frames(2);
    EXPECT_EQ(answers.size(), 2u);
}

// Every call frames its local references: ten thousand of them leave the JVM's checks silent.
TEST_F(JniStartup, TenThousandCallsUnderJniChecksGiveNoWarning) {
    ASSERT_TRUE(StartClient(2.0));
    NativeModule& native = Native();
    int answered = 0;
    const JObject params = JObject::OptParse(R"({"等级":"3"})");
    Log::SetConsoleLevel(LogLevel::Error);
    // A pass makes five host calls, so 10000 calls take 2000 passes, and ConnectSNS gives one
    // answer in each: the 2000 expected at the end.
    for (int i = 0; i < 10000; i += 5) {
        EXPECT_EQ(native.GetChannelName(), "desktop");
        EXPECT_TRUE(native.IsVideoAdsReady("win"));
        native.ReportEvent("", "等级", params);
        native.ConnectSNS("wechat", [&](const std::optional<JObject>&) { ++answered; });
        EXPECT_EQ(native.GetDeviceInfo()["model"].OptString(), "Desktop");
        if (i % 500 == 0) Frames(1);
    }
    // The last frame in the loop comes at i = 9500. The 99 passes after it have queued answers
    // that this frame delivers.
    Frames(1);
    EXPECT_EQ(answered, 2000);
}

TEST_F(JniFaultyStartup, AJavaExceptionInAHostCallIsLoggedAndTheGameGoesOn) {
    // The client's start clears notifications, which throws here: the start still ends.
    ASSERT_TRUE(StartClient(2.0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AndroidHost] cleanNotification failed: "
                                              "java.lang.IllegalStateException: notification service gone"));
    log.Clear();
    Native().LocalNotification("t", "m", 1700003600000, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AndroidHost] localNotification failed: "
                                              "java.lang.IllegalStateException: notification service gone"));
    // Shows that the failed call left the bridge usable: a later call still reaches Java and its
    // answer still comes back.
    Native().ConnectSNS("wechat", Record("sns"));
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{R"(sns {"Status":false})"});
}
