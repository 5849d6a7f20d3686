/*
 * Drives AndroidHost against a real JVM. A call goes to Java by method name with its arguments as
 * the text of a JSON array, and returns JSON text or nothing; answers and events come back
 * separately through a NativeReceiver registered with SetCallback. The fixture boots a host and
 * registers a recording receiver, and the tests compare returned text, recorded answers and
 * captured log lines. The JVM and its list of JNI warnings are shared by the tests, so the list is
 * cleared before a test and checked after it.
 */
#include "client/ClientFixture.hpp"

#include "client/NativeModule.hpp"
#include "host/TestJvm.hpp"
#include "host/android/AndroidHost.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

constexpr const char* kTestActivity = "com.crumbwise.test.TestActivity";

// Counts answers from any thread.
struct CountingReceiver : NativeReceiver {
    explicit CountingReceiver(std::atomic<int>& count) : count(count) {}
    void onCallback(int, std::string_view) override { ++count; }
    void onEvent(std::string_view, std::string_view) override {}
    // A reference to the test's own counter, so the count can still be read after the receiver is
    // destroyed.
    std::atomic<int>& count;
};

// Records what the host sends back.
struct Receiver : NativeReceiver {
    // An answer is kept as "id content", so an empty content leaves a trailing blank, as in "6 ".
    void onCallback(int id, std::string_view content) override {
        got.push_back(std::to_string(id) + " " + std::string(content));
    }
    void onEvent(std::string_view evt, std::string_view content) override {
        got.push_back(std::string(evt) + " " + std::string(content));
    }
    std::vector<std::string> got;
};

// The Java host on a real JVM, reached through the JNI half of the bridge. Every test ends with the
// JVM's JNI checks silent.
class Jni : public ::testing::Test {
protected:
    // Old warnings are dropped first, so that a test answers for its own JNI use and not for that
    // of the test before it.
    Jni() {
        TestJvm::ClearWarnings();
        host = AndroidHost::Bootstrap(TestJvm::Vm(), kTestActivity);
        if (host) host->SetCallback("setCallback", &receiver);
    }
    // The order matters. The receiver is unregistered while it still exists, then the host is
    // released, and the warnings are read last so that any raised by the release count too. A
    // failed bootstrap leaves host null, which is why it is checked here.
    ~Jni() override {
        if (host) host->SetCallback("setCallback", nullptr);
        host.reset();
        EXPECT_EQ(TestJvm::Warnings(), std::vector<std::string>{});
    }
    std::string Call(const std::string& name, const std::string& args) { return host->Call(name, args); }
    static std::string Opened() {
        return TestJvm::CallStatic("com/crumbwise/test/TestActivity", "opened", "()Ljava/lang/String;", {});
    }

    LogCapture log;
    Receiver receiver;
    std::shared_ptr<AndroidHost> host;
};

} // namespace

TEST_F(Jni, NamesAMethodForEveryCallOfTheBridge) {
    ASSERT_TRUE(host);
    for (const auto& [name, id] : NativeModule::Funcs()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(host->GetFunc(id), name);
    }
    EXPECT_EQ(host->GetFunc(7), "");
    EXPECT_EQ(host->GetFunc(-1), "");
    EXPECT_EQ(host->GetFunc(1000), "");
}

// The desktop's own launcher class starts the same bridge (its web pages go to the browser).
TEST_F(Jni, TheDesktopActivityStartsTheDesktopHost) {
    auto desktop = AndroidHost::Bootstrap(TestJvm::Vm(), "com.crumbwise.desktop.DesktopActivity");
    ASSERT_TRUE(desktop);
    EXPECT_EQ(desktop->GetFunc(NativeModule::Funcs().at("showVideoAds")), "showVideoAds");
    EXPECT_EQ(desktop->Call("getChannelName", "[]"), R"("desktop")");
    // Both hosts must name the same device, so the id does not depend on which activity class was
    // started.
    EXPECT_EQ(JToken::Parse(desktop->Call("getDeviceID", "[]")).AsString(),
              JToken::Parse(Call("getDeviceID", "[]")).AsString());
}

TEST_F(Jni, ABootstrapThatFailsIsLoggedAndGivesNoHost) {
    struct Row {
        const char* activity;
        const char* error;
    };
    // The two rows fail at different stages: the first class cannot be loaded, the second loads
    // but lacks the static entry point. Both give a null host and a logged error, not a C++
    // exception.
    const std::vector<Row> rows = {
        {"com.crumbwise.test.NoSuchActivity", "[AndroidHost] loading class com.crumbwise.test.NoSuchActivity "
                                              "failed: java.lang.NoClassDefFoundError"},
        // A class that is no activity: it has no loadAll().
        {"com.crumbwise.test.HostThreads",
         "[AndroidHost] com.crumbwise.test.HostThreads.loadAll failed: java.lang.NoSuchMethodError"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.activity);
        log.Clear();
        EXPECT_EQ(AndroidHost::Bootstrap(TestJvm::Vm(), row.activity), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, row.error));
    }
}

TEST_F(Jni, WebViewOpensOnlyWebAddresses) {
    struct Row {
        const char* address;
        bool opens;
    };
    const std::vector<Row> rows = {
        {"https://crumbwise.test/ucenter/user/license.html", true},
        {"http://127.0.0.1:8080/feedback?uid=3", true},
        {"HTTPS://Crumbwise.test/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.test/x y", false},
        {"https://a.test/\nx", false},
        {"", false},
        {" https://a.test/", false},
    };
    std::string opened;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        log.Clear();
        JArray args;
        args.Add(row.address);
        Call("openWebView", args.ToString());
        // The expected list grows with accepted rows alone, one address to a line. After a refused
        // row it must equal the list from the row before, which shows that nothing was opened.
        if (row.opens) opened += (opened.empty() ? "" : "\n") + std::string(row.address);
        EXPECT_EQ(Opened(), opened);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "[JavaHost] openWebView refused"), !row.opens);
    }
}

TEST_F(Jni, DeviceIdIsMadeOnceAndKept) {
    const std::string id = JToken::Parse(Call("getDeviceID", "[]")).AsString();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(JToken::Parse(Call("getDeviceID", "[]")).AsString(), id);
    // Kept where the game keeps its data: a new host reads it back.
    std::ifstream file(std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Crumbwise/crumbwise/device_id");
    std::string stored;
    std::getline(file, stored);
    EXPECT_EQ(stored, id);
    auto again = AndroidHost::Bootstrap(TestJvm::Vm(), kTestActivity);
    ASSERT_TRUE(again);
    EXPECT_EQ(JToken::Parse(again->Call("getDeviceID", "[]")).AsString(), id);
}

// No game runs here, so no advertisement can be shown (with a game they are the game's card:
// JniStartup); there is no store to buy in.
TEST_F(Jni, AnswersCallbacksAsTheDesktopHostDoes) {
    struct Row {
        const char* name;
        const char* args;
        std::string result;
        std::vector<std::string> sent;
    };
    // The numbers among the arguments are callback ids. An advertisement has two, for its start
    // and its finish: with ids 1 and 2 and no game running, 2 alone hears {"Status":false}. An id
    // of -1 means that nobody waits, so nothing is sent. The purchase calls order and restore
    // answer with empty content, recorded as "6 " and "7 ". The answers are compared right after
    // the call, as they are sent before it returns.
    const std::vector<Row> rows = {
        {"isVideoAdsReady", R"([""])", "false", {}},
        {"showVideoAds", R"(["",1,2])", "", {R"(2 {"Status":false})"}},
        {"showInterAds", R"(["lose",-1,3])", "", {R"(3 {"Status":false})"}},
        {"showBannerAds", R"(["",4,5,true])", "", {R"(5 {"Status":false})"}},
        {"order", R"(["{\"id\":3}",6])", "", {"6 "}},
        {"restore", R"(["{\"id\":3}",7])", "", {"7 "}},
        {"checkSubscription", R"(["{\"id\":3}",8])", "", {R"(8 {"Status":false,"IsAvailable":false})"}},
        {"connectSNS", R"(["wechat",9])", "", {R"(9 {"Status":false})"}},
        {"logout", "[]", "", {"User.Logout {}"}},
        {"getChannelName", "[]", R"("desktop")", {}},
        {"getPkgType", "[]", R"("desktop")", {}},
        {"hideBoxAds", "[]", "", {}},
        {"order", R"(["{}",-1])", "", {}},
        // Missing or mistyped arguments reach Java as "" and -1, never as a null or a crash.
        {"order", "[]", "", {}},
        {"connectSNS", R"([3,"x"])", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        receiver.got.clear();
        EXPECT_EQ(Call(row.name, row.args), row.result);
        EXPECT_EQ(receiver.got, row.sent);
    }
    EXPECT_EQ(JObject::OptParse(Call("getDeviceInfo", "[]"))["model"].OptString(), "Desktop");
}

TEST_F(Jni, InitAndLoginAnswerWithTheVisitorAccount) {
    Call("init", "[4]");
    // An assertion, not an expectation, because got[0] is read next and would be out of range on
    // an empty list.
    ASSERT_EQ(receiver.got.size(), 1u);
    ASSERT_EQ(receiver.got[0].substr(0, 2), "4 ");
    const JObject reply = JObject::OptParse(receiver.got[0].substr(2));
    const std::string id = JToken::Parse(Call("getDeviceID", "[]")).AsString();
    EXPECT_EQ(reply["Config"]["TypeName"].OptString(), "desktop");
    EXPECT_TRUE(reply["Config"]["SupportQuit"].OptBool(false));
    EXPECT_EQ(reply["LoginData"]["type"].OptString(), "visitor");
    EXPECT_EQ(reply["LoginData"]["openid"].OptString(), id);
    Call("login", R"(["{\"autoVisitor\":true}",5])");
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(JObject::OptParse(receiver.got[1].substr(2)), reply["LoginData"]);
    // The call below still runs in Java, but its answer has no receiver to go to. The fixture's
    // destructor clears the callback a second time, which must do no harm.
    host->SetCallback("setCallback", nullptr);
    Call("login", R"(["{}",6])");
    EXPECT_EQ(receiver.got.size(), 2u) << "nothing is sent once the game stopped listening";
}

// Texts cross as UTF-16: Chinese, characters beyond the basic plane, quotes and NUL arrive whole.
TEST_F(Jni, NotificationsAndEventsAreWrittenToTheLog) {
    Call("localNotification", R"(["Lives full","Come back",1700003600000,true])");
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[JavaHost] notification at 1700003600000 daily: Lives full - Come back"));
    Call("localNotification", R"(["体力已满 🍪","回来\"玩\"",1700003600001,false])");
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "[JavaHost] notification at 1700003600001: 体力已满 🍪 - 回来\"玩\""));
    Call("cleanNotification", "[]");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[JavaHost] notifications cleared"));
    Call("reportEvent", R"(["","等级","{\"等级\":\"3\"}"])");
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"([JavaHost] event 等级 {"等级":"3"})"));
    Call("reportEvent", R"(["","a\u0000b","{}"])");
    // The length is given because a string built from the bare literal would end at the NUL. The
    // text counts 23 characters with the NUL as one of them: 17 up to "event ", then a, NUL, b, a
    // blank and the two braces.
    EXPECT_TRUE(log.Contains(LogLevel::Info, std::string("[JavaHost] event a\0b {}", 23)));
}

TEST_F(Jni, QuitEndsTheRunningAppTellingComponentsOnce) {
    struct QuitSeen : Component {
        int* quits = nullptr;
        void OnApplicationQuit() override { ++*quits; }
    };
    App app;
    int quits = 0;
    GameObject::Create("listener")->AddComponent<QuitSeen>()->quits = &quits;
    app.Step(0);
    Call("quit", "[]");
    Call("quit", "[]");
    EXPECT_TRUE(app.QuitRequested());
    // Checked without another Step, so components are told during the first quit call, and the
    // second call must not tell them again.
    EXPECT_EQ(quits, 1);
}

TEST_F(Jni, AJavaExceptionInAHostCallIsLoggedAndTheHostGoesOn) {
    auto faulty = AndroidHost::Bootstrap(TestJvm::Vm(), "com.crumbwise.test.FaultyActivity");
    ASSERT_TRUE(faulty);
    EXPECT_EQ(faulty->Call("localNotification", R"(["t","m",1,false])"), "");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AndroidHost] localNotification failed: "
                                              "java.lang.IllegalStateException: notification service gone"));
    // These calls work only if the exception was cleared after the failed one: JNI allows very few
    // functions while an exception is pending, and the JVM's checks would complain.
    EXPECT_EQ(faulty->Call("getChannelName", "[]"), R"("desktop")");
    EXPECT_EQ(faulty->Call("getPkgType", "[]"), R"("desktop")");
}

// The JNI checks this suite relies on do report a leak of local references.
TEST_F(Jni, TheJvmReportsLeakedLocalReferences) {
    JNIEnv* env = TestJvm::Env();
    // The frame promises room for 4 local references and the loop makes 40 without releasing one,
    // which is what the checks are there to notice. Popping the frame then frees them, so the leak
    // does not outlast this test.
    ASSERT_EQ(env->PushLocalFrame(4), 0);
    for (int i = 0; i < 40; ++i)
        env->NewStringUTF("leak");
    env->PopLocalFrame(nullptr);
    const auto warnings = TestJvm::Warnings();
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("JNI local refs"), std::string::npos) << warnings[0];
    // These warnings were provoked on purpose. Left in place, they would fail the fixture's own
    // check in its destructor.
    TestJvm::ClearWarnings();
}

// The game stops listening while a Java thread is sending: once SetCallback(nullptr) returns, no
// answer reaches the receiver, which may then go (AddressSanitizer would see one that did).
TEST_F(Jni, NoAnswerReachesAReceiverAfterItIsCleared) {
    std::atomic<int> count = 0;
    auto counting = std::make_unique<CountingReceiver>(count);
    host->SetCallback("setCallback", counting.get());
    TestJvm::CallStatic("com/crumbwise/test/HostThreads", "startAnswering", "(II)V", {1, 2000000});
    // Waits for the thread to be sending; the bound only keeps a broken bridge from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (count == 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    // This must wait for an answer that is already on its way into the receiver. If it returned
    // earlier, the reset on the next line could destroy the object while the Java thread is inside
    // onCallback.
    host->SetCallback("setCallback", nullptr);
    counting.reset();
    const int atClear = count;
    // Lets the Java thread send all it has left, so a late answer has had its chance to arrive
    // before the counts are compared.
    TestJvm::CallStatic("com/crumbwise/test/HostThreads", "awaitAnswering", "()V", {});
    EXPECT_GT(atClear, 0);
    EXPECT_EQ(count, atClear);
    // If the thread had finished before the clearing, the two would not have overlapped and the
    // equal counts would prove nothing.
    EXPECT_LT(atClear, 2000000) << "cleared while the thread was still sending";
}
