/*
 * Drives a DesktopHost through Call, which takes a method name and its arguments as JSON array
 * text, and checks what comes out: the returned text, the records kept by a Receiver, the
 * addresses handed to the opener, and the captured log. The opener is a lambda that records
 * instead of opening. The fixture gives each test a fresh host whose device id file lies in the
 * test's own folder. The two address rules are static and are checked directly as well.
 */
#include "client/ClientFixture.hpp"

#include "client/NativeModule.hpp"
#include "host/desktop/DesktopHost.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// Records what the host sends back.
struct Receiver : NativeReceiver {
    // Writes the id, one space and the content, so an answer with empty content is recorded as "6
    // " with the space kept.
    void onCallback(int id, std::string_view content) override {
        got.push_back(std::to_string(id) + " " + std::string(content));
    }
    void onEvent(std::string_view evt, std::string_view content) override {
        got.push_back(std::string(evt) + " " + std::string(content));
    }
    std::vector<std::string> got;
};

// Members are built in the order of declaration, so folder must stay above host: the host's
// initializer already forms its path from it. The opener only touches opened when it is called.
class Desktop : public ::testing::Test {
protected:
    Desktop()
        : host(
              [this](const std::string& a) {
                  opened.push_back(a);
                  return true;
              },
              folder / "device_id") {
        // The receiver is declared after the host but is complete by now, since the constructor
        // body runs after all members are built.
        host.SetCallback("setCallback", &receiver);
    }
    std::string Call(const std::string& name, const std::string& args) { return host.Call(name, args); }

    TempFolder folder;
    std::vector<std::string> opened;
    DesktopHost host;
    Receiver receiver;
    LogCapture log;
};

} // namespace

TEST_F(Desktop, NamesAMethodForEveryCallOfTheBridge) {
    // Walks the bridge's own table, so a call added there without the same name and id in the host
    // fails here.
    for (const auto& [name, id] : NativeModule::Funcs()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(host.GetFunc(id), name);
    }
    // Ids outside the table, 7 and -1 here, give an empty name.
    EXPECT_EQ(host.GetFunc(7), "");
    EXPECT_EQ(host.GetFunc(-1), "");
}

TEST_F(Desktop, WebViewOpensOnlyWebAddresses) {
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
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.test/x y", false},
        {"https://a.test/\nx", false},
        {"ftp://a.test/", false},
        {"", false},
        {" https://a.test/", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(DesktopHost::IsWebAddress(row.address), row.opens);
        // Both records are emptied for each row; otherwise a warning from an earlier row would
        // count for a later address that opens.
        opened.clear();
        log.Clear();
        // JArray writes the argument text, so the row holding a line break still arrives as valid
        // JSON.
        JArray args;
        args.Add(row.address);
        Call("openWebView", args.ToString());
        EXPECT_EQ(opened, row.opens ? std::vector<std::string>{row.address} : std::vector<std::string>{});
        // Checked both ways: a refusal must warn, and an opened address must not.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "[DesktopHost] openWebView refused"), !row.opens);
    }
}

TEST(DesktopHostLocal, OnlyLoopbackAddressesArePaymentProviders) {
    struct Row {
        const char* address;
        bool local;
    };
    for (const Row& row :
         {Row{"http://127.0.0.1:8080/provider/pay", true}, Row{"http://127.0.0.1/pay", true},
          Row{"http://localhost:9/provider/pay", true}, Row{"http://127.0.0.1:8080", true},
          Row{"https://127.0.0.1:8080/pay", false}, Row{"http://127.0.0.1.example.com/pay", false},
          Row{"http://127.0.0.1:80@pay.example.com/", false}, Row{"http://127.0.0.1@example.com/", false},
          Row{"http://127.0.0.1:/pay", false}, Row{"http://localhost:80 /pay", false},
          Row{"http://pay.example.com/127.0.0.1", false}, Row{"", false}}) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(DesktopHost::IsLocalAddress(row.address), row.local);
    }
}

TEST_F(Desktop, RefusedAddressesAreNotWrittenToTheLog) {
    Call("openWebView", R"(["myapp://user/my.html?data={\"token\":\"t0k3n\"}"])");
    // Without an entry the loop below would check nothing and still pass.
    ASSERT_FALSE(log.Entries().empty());
    for (const auto& e : log.Entries())
        EXPECT_EQ(e.message.find("t0k3n"), std::string::npos);
}

TEST_F(Desktop, DeviceIdIsMadeOnceAndKept) {
    // The reply is JSON text with quotes around it, so it is parsed before its length is taken.
    const std::string id = JToken::Parse(Call("getDeviceID", "[]")).AsString();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(JToken::Parse(Call("getDeviceID", "[]")).AsString(), id);
    // A second host on the same file must read the id back, which shows that it does not live in
    // the first host's memory alone. The empty opener will do, as no address is opened.
    DesktopHost again({}, folder / "device_id");
    EXPECT_EQ(JToken::Parse(again.Call("getDeviceID", "[]")).AsString(), id);
    // Another folder gives another id, so the id is not derived from something both hosts share,
    // such as the machine.
    TempFolder other;
    DesktopHost elsewhere({}, other / "device_id");
    EXPECT_NE(JToken::Parse(elsewhere.Call("getDeviceID", "[]")).AsString(), id);
}

// No game runs here, so no advertisement can be shown (with a game they are the overlay: StartupTest).
TEST_F(Desktop, AnswersCallbacksAsAHostWithoutAStoreOrAGameToShowAdsIn) {
    struct Row {
        const char* name;
        const char* args;
        std::string result;
        std::vector<std::string> sent;
    };
    // The advertisement calls carry two callback ids, for start and finish. With ["",1,2] only 2
    // is answered, with a false Status, because nothing started. An id of -1 means that nobody
    // waits, so the last row sends nothing. Logging out is announced as an event and has no id.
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
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        receiver.got.clear();
        EXPECT_EQ(Call(row.name, row.args), row.result);
        EXPECT_EQ(receiver.got, row.sent);
    }
}

TEST_F(Desktop, InitAndLoginAnswerWithTheVisitorAccount) {
    Call("init", "[4]");
    ASSERT_EQ(receiver.got.size(), 1u);
    // The record begins with the id and a space, two characters here, so substr(2) leaves just the
    // JSON.
    ASSERT_EQ(receiver.got[0].substr(0, 2), "4 ");
    const JObject reply = JObject::OptParse(receiver.got[0].substr(2));
    const std::string id = JToken::Parse(Call("getDeviceID", "[]")).AsString();
    EXPECT_EQ(reply["Config"]["TypeName"].OptString(), "desktop");
    EXPECT_EQ(reply["LoginData"]["type"].OptString(), "visitor");
    EXPECT_EQ(reply["LoginData"]["openid"].OptString(), id);
    Call("login", R"(["{\"autoVisitor\":true}",5])");
    // Login on its own gives the same account that init had put under LoginData.
    EXPECT_EQ(JObject::OptParse(receiver.got[1].substr(2)), reply["LoginData"]);
    // With no receiver set, the next login has nowhere to answer and must still return normally;
    // the count stays at the two earlier answers.
    host.SetCallback("setCallback", nullptr);
    Call("login", R"(["{}",6])");
    EXPECT_EQ(receiver.got.size(), 2u);
}

TEST_F(Desktop, NotificationsAndEventsAreWrittenToTheLog) {
    Call("localNotification", R"(["Lives full","Come back",1700003600000,true])");
    // The time is logged as it was passed, and the final true appears as the word "daily".
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "[DesktopHost] notification at 1700003600000 daily: Lives full - Come back"));
    Call("cleanNotification", "[]");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[DesktopHost] notifications cleared"));
    // The third argument is JSON inside a JSON string. One level of escaping is gone by the time
    // it is logged.
    Call("reportEvent", R"(["","等级","{\"等级\":\"3\"}"])");
    EXPECT_TRUE(log.Contains(LogLevel::Info, R"([DesktopHost] event 等级 {"等级":"3"})"));
}

TEST_F(Desktop, QuitEndsTheRunningAppTellingComponentsOnce) {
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
    // No frame is stepped after the calls, so the request and the notice to the component are both
    // done when Call returns. The second call must not notify again.
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(quits, 1);
}
