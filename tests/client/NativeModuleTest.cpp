/*
 * Tests the bridge between the game and the host in both directions. Outgoing calls look up an id
 * by name and pass their arguments as a JSON array, with a callback replaced by a number. Answers
 * come back through host->receiver with that number and wait for a later frame, while events
 * raised on the game's thread run their listeners at once. The rest covers what Init does with the
 * host's reply and how the device id is chosen. Bridge gives a connected module without running
 * Init; the start tests build the client themselves.
 */
#include "ClientFixture.hpp"

#include "client/ClientConfig.hpp"
#include "client/Defines.hpp"
#include "client/LoginModule.hpp"
#include "client/NativeModule.hpp"
#include "foundations/PlayerPrefsAES.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

class Native : public ClientFixture {
protected:
    // A client whose Native module is added and attached, without starting the client.
    NativeModule& Bridge() {
        // A client that already has a bridge keeps it, together with its callback numbers and its
        // cached device id. Tests that need a new start destroy the client first.
        Client* client = Client::Create();
        if (!client->Native) {
            client->AddModule(client->Native);
            client->Native->SetCallback();
            // SetCallback is itself a host call; clearing it lets a test count from its own first
            // call.
            host->calls.clear();
        }
        return *client->Native;
    }

    std::vector<std::string> answers; // what callbacks received, "absent" when no object
    // The tag is copied into the callback, because the callback may run frames after the temporary
    // passed here is gone. The fixture is held by pointer and must outlive it.
    NativeCallback Record(std::string tag) {
        return [this, tag](const std::optional<JObject>& content) {
            answers.push_back(tag + ":" + (content ? content->ToString() : "absent"));
        };
    }
};

} // namespace

// Each call goes to the host method the host names for its id, with its arguments in order.
TEST_F(Native, EveryCallReachesTheHostByItsIdWithItsArguments) {
    struct Row {
        const char* name;
        int id;
        std::function<void(NativeModule&)> call;
        std::string args;
    };
    // Declared outside the table because several rows capture it by reference.
    JObject order = JObject::OptParse(R"({"id":3})");
    // Objects go out as JSON text inside the array, so {"id":3} arrives as a string and not as a
    // nested object. An absent login extension becomes "{}". Callbacks become numbers in argument
    // order, 1 and then 2, and a null callback becomes -1 without using up a number: showInterAds
    // with only its second callback sends -1 and 1. The time 1700000000123 is too large for 32
    // bits and must pass whole.
    const std::vector<Row> rows = {
        {"reportEvent", 2,
         [](NativeModule& n) { n.ReportEvent("", "商店", JObject::OptParse(R"({"产品ID":"7"})")); },
         R"(["","商店","{\"产品ID\":\"7\"}"])"},
        {"getChannelName", 3, [](NativeModule& n) { (void)n.GetChannelName(); }, "[]"},
        {"getPkgType", 4, [](NativeModule& n) { (void)n.GetPkgType(); }, "[]"},
        {"getDeviceInfo", 6, [](NativeModule& n) { (void)n.GetDeviceInfo(); }, "[]"},
        {"login", 11, [this](NativeModule& n) { n.Login(std::nullopt, Record("l")); }, R"(["{}",1])"},
        {"logout", 12, [](NativeModule& n) { n.Logout(); }, "[]"},
        {"order", 13, [&](NativeModule& n) { n.Order(order, Record("o")); }, R"(["{\"id\":3}",1])"},
        {"restore", 14, [&](NativeModule& n) { n.Restore(order, Record("r")); }, R"(["{\"id\":3}",1])"},
        {"openUserCenter", 15, [](NativeModule& n) { n.OpenUserCenter(); }, "[]"},
        {"quit", 16, [](NativeModule& n) { n.Quit(); }, "[]"},
        {"openWebView", 17, [](NativeModule& n) { n.OpenWebView("https://a.test/x"); },
         R"(["https://a.test/x"])"},
        {"review", 18, [](NativeModule& n) { n.Review(); }, "[]"},
        {"initAds", 20, [](NativeModule& n) { n.InitAds(); }, "[]"},
        {"isVideoAdsReady", 21, [](NativeModule& n) { (void)n.IsVideoAdsReady("win"); }, R"(["win"])"},
        {"showVideoAds", 22, [this](NativeModule& n) { n.ShowVideoAds("", Record("s"), Record("f")); },
         R"(["",1,2])"},
        {"showInterAds", 23, [this](NativeModule& n) { n.ShowInterAds("lose", nullptr, Record("f")); },
         R"(["lose",-1,1])"},
        {"showBannerAds", 24, [this](NativeModule& n) { n.ShowBannerAds("", Record("s"), nullptr, true); },
         R"(["",1,-1,true])"},
        {"hideBannerAds", 25, [](NativeModule& n) { n.HideBannerAds(); }, "[]"},
        {"showNativeAds", 26, [](NativeModule& n) { n.ShowNativeAds("", "0.1|0.2|0.5|0.25"); },
         R"(["","0.1|0.2|0.5|0.25"])"},
        {"hideNativeAds", 27, [](NativeModule& n) { n.HideNativeAds(); }, "[]"},
        {"showFloatAds", 28, [](NativeModule& n) { n.ShowFloatAds("", "0|0|1|1"); }, R"(["","0|0|1|1"])"},
        {"hideFloatAds", 29, [](NativeModule& n) { n.HideFloatAds(); }, "[]"},
        {"connectSNS", 35, [this](NativeModule& n) { n.ConnectSNS("wechat", Record("c")); },
         R"(["wechat",1])"},
        {"localNotification", 36, [](NativeModule& n) { n.LocalNotification("t", "m", 1700000000123, true); },
         R"(["t","m",1700000000123,true])"},
        {"cleanNotification", 37, [](NativeModule& n) { n.CleanNotification(); }, "[]"},
        {"updatePrice", 38, [](NativeModule& n) { n.UpdatePrice(JObject::OptParse(R"({"gem1":0})")); },
         R"(["{\"gem1\":0}"])"},
        {"checkSubscription", 40, [&](NativeModule& n) { n.CheckSubscription(order, Record("c")); },
         R"(["{\"id\":3}",1])"},
        {"showBoxAds", 41, [](NativeModule& n) { n.ShowBoxAds("", "0|0|1|1"); }, R"(["","0|0|1|1"])"},
        {"hideBoxAds", 42, [](NativeModule& n) { n.HideBoxAds(); }, "[]"},
        {"updateAdsConfig", 48,
         [](NativeModule& n) { n.UpdateAdsConfig(JObject::OptParse(R"({"IsRemoveAds":true})")); },
         R"(["{\"IsRemoveAds\":true}"])"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh bridge each time, so callback ids start from 1.
        if (Client::Ins()) world().DestroyImmediate(Client::Ins()->gameObject());
        NativeModule& native = Bridge();
        // The id is checked against the table as well as through the call, because the host knows
        // its methods by id and a changed number would reach another method.
        EXPECT_EQ(NativeModule::Funcs().at(row.name), row.id);
        row.call(native);
        // Exactly one call is required before its fields are read; a wrapper that also asked the
        // host something else would fail here.
        ASSERT_EQ(host->calls.size(), 1u);
        EXPECT_EQ(host->calls[0].name, row.name);
        EXPECT_EQ(host->calls[0].args.ToString(), row.args);
    }
}

TEST_F(Native, ResultsAreReadFromTheHostsJsonText) {
    NativeModule& native = Bridge();
    host->results["getChannelName"] = R"("VIVO")";
    host->results["isVideoAdsReady"] = "true";
    host->results["getDeviceInfo"] = R"({"model":"Pixel"})";
    EXPECT_EQ(native.GetChannelName(), "VIVO");
    EXPECT_TRUE(native.IsVideoAdsReady(""));
    EXPECT_EQ(native.GetDeviceInfo().ToString(), R"({"model":"Pixel"})");
    host->results.clear();
    // With no result from the host each getter falls back to its type's empty value: no text,
    // false or an object without keys.
    EXPECT_EQ(native.GetChannelName(), "");
    EXPECT_FALSE(native.IsVideoAdsReady(""));
    EXPECT_EQ(native.GetDeviceInfo().ToString(), "{}");
    // Text that cannot be parsed is treated like no result and does not throw.
    host->results["isVideoAdsReady"] = "not json";
    EXPECT_FALSE(native.IsVideoAdsReady(""));
}

TEST_F(Native, CallbacksAreNumberedFromOneAndRunOneFrameAfterTheAnswer) {
    NativeModule& native = Bridge();
    native.Login(std::nullopt, Record("a"));
    native.Order(JObject(), Record("b"));
    // A null callback sends -1, which tells the host that no answer is expected.
    native.ConnectSNS("x", nullptr);
    EXPECT_EQ(host->calls[0].args[1].OptInt(0), 1);
    EXPECT_EQ(host->calls[1].args[1].OptInt(0), 2);
    EXPECT_EQ(host->calls[2].args[1].OptInt(0), -1);
    Frames(1);
    // Answered in reverse order on purpose: the callbacks must run in the order of the answers, 2
    // before 1, not in the order of their numbers.
    host->receiver->onCallback(2, R"({"Status":true})");
    // The text is no object, so the callback still runs but receives nothing. A caller therefore
    // has to handle an absent result.
    host->receiver->onCallback(1, "not an object");
    // onCallback only stores the answer, so no game code runs inside the host's call.
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{R"(b:{"Status":true})", "a:absent"}));
    // Each callback runs once: a repeated answer finds nothing to call.
    host->receiver->onCallback(2, "{}");
    // The number -1 belongs to no callback and must pass without effect.
    host->receiver->onCallback(-1, "{}");
    Frames(2);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Native] answer for unknown callback 2"));
}

TEST_F(Native, AnAnswerGivenWhileAnswersRunWaitsForTheFollowingFrame) {
    NativeModule& native = Bridge();
    native.Login(std::nullopt, [&](const std::optional<JObject>&) {
        answers.push_back("first");
        // The new call and its answer are both made while the bridge is working through its
        // answers. The pass must not pick up what was added during it, or a chain of immediate
        // answers could keep one frame busy without end.
        native.Order(JObject(), Record("second"));
        host->receiver->onCallback(host->calls.back().args[1].OptInt(0), "{}");
    });
    host->receiver->onCallback(1, "{}");
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"first"});
    Frames(1);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second:{}"}));
}

// Updated before the bridge in each frame: calls the host, which answers at once.
struct EarlyCaller : Component {
    // Set by a test to run once, in the next Update.
    std::function<void()> onUpdate;
    void Update() override {
        // The function is taken out before it is called, so it cannot repeat in the next frame,
        // and a new one set from inside it is kept.
        if (auto fn = std::exchange(onUpdate, nullptr)) fn();
    }
};

TEST_F(Native, AnAnswerGivenEarlierInAFrameWaitsForTheNextFrame) {
    // Created before the bridge, since the case depends on this component being updated first.
    auto* caller = GameObject::Create("Caller")->AddComponent<EarlyCaller>();
    NativeModule& native = Bridge();
    Frames(1);
    caller->onUpdate = [&] {
        native.Login(std::nullopt, Record("l"));
        host->receiver->onCallback(1, "{}");
    };
    Frames(1);
    // The answer was stored before the bridge's turn in this same frame, yet it waits for the next
    // one. The delay thus does not depend on the order in which components are updated.
    EXPECT_TRUE(answers.empty());
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"l:{}"});
}

// The host calls from its own threads: nothing of the game runs there. Answers and events wait for
// the start of the next frame and run on the game's thread before any component's Update.
TEST_F(Native, AnswersAndEventsFromAnotherThreadRunAtTheStartOfTheNextFrame) {
    auto* observer = GameObject::Create("Observer")->AddComponent<EarlyCaller>();
    NativeModule& native = Bridge();
    std::vector<std::thread::id> threads;
    // AddCallback gives the number directly, without a host call, so the thread below can answer
    // it.
    const int id = native.Delegate().AddCallback([&](const std::optional<JObject>& r) {
        answers.push_back("cb:" + (r ? r->ToString() : "absent"));
        threads.push_back(std::this_thread::get_id());
    });
    native.Delegate().AddListener("IAP.Result", [&](const std::optional<JObject>& r) {
        answers.push_back("evt:" + (r ? r->ToString() : "absent"));
        threads.push_back(std::this_thread::get_id());
    });
    Frames(1);
    std::thread hostThread([&] {
        host->receiver->onEvent("IAP.Result", R"({"ok":1})");
        host->receiver->onCallback(id, R"({"Status":true})");
    });
    // Joining first means that both messages are stored before the next frame, and that the test
    // reads answers with no other thread running.
    hostThread.join();
    EXPECT_TRUE(answers.empty());
    size_t seenInUpdate = 0;
    // Counts the answers as seen from a component's Update. Two at that moment means both had run
    // before it, not merely somewhere in the same frame.
    observer->onUpdate = [&] { seenInUpdate = answers.size(); };
    Frames(1);
    EXPECT_EQ(seenInUpdate, 2u);
    // Events and answers share one order when they come from another thread: the event was sent
    // first and runs first.
    EXPECT_EQ(answers, (std::vector<std::string>{R"(evt:{"ok":1})", R"(cb:{"Status":true})"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));
}

TEST_F(Native, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    NativeModule& native = Bridge();
    // The exception is caught around the single callback. If it escaped, the answer to call 2
    // would be lost and the frame would break off.
    native.Login(std::nullopt, [](const std::optional<JObject>&) { throw std::runtime_error("bad reply"); });
    native.Order(JObject(), Record("o"));
    host->receiver->onCallback(1, "{}");
    host->receiver->onCallback(2, "{}");
    Frames(1);
    EXPECT_EQ(answers, std::vector<std::string>{"o:{}"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Native] callback 1 failed: bad reply"));
}

// On the game's own thread an event does not wait for a frame: its listeners run inside onEvent,
// in the order they were added. One that throws does not stop those after it, and listeners of
// another event stay untouched.
TEST_F(Native, HostEventsRunTheirChainAtOnce) {
    NativeModule& native = Bridge();
    const int first = native.Delegate().AddListener("IAP.Result", Record("1"));
    native.Delegate().AddListener("IAP.Result",
                                  [](const std::optional<JObject>&) { throw std::runtime_error("x"); });
    native.Delegate().AddListener("IAP.Result", Record("2"));
    native.Delegate().AddListener("User.Logout", Record("L"));
    host->receiver->onEvent("IAP.Result", R"({"ok":1})");
    EXPECT_EQ(answers, (std::vector<std::string>{R"(1:{"ok":1})", R"(2:{"ok":1})"}));
    // Removal goes by the number AddListener returned, so the other listeners of the same event
    // remain.
    native.Delegate().RemoveListener("IAP.Result", first);
    host->receiver->onEvent("IAP.Result", "");
    host->receiver->onEvent("Unknown.Event", "{}");
    EXPECT_EQ(answers.back(), "2:absent");
    // Two entries from the first event and one from the second; the unknown event adds none.
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(Native, UnknownCallsAreLoggedAndReachNoHost) {
    struct Row {
        const char* name;
        int missingId; // the host has no method for this id; 0 for none missing
        std::string error;
    };
    // Two different failures: a name outside the table ends with "not found in dict", while a
    // known name whose id the host lacks ends with "not found". In the first two rows 0 marks that
    // no method is missing.
    const std::vector<Row> rows = {
        {"shareImage", 0, "NativeFunc shareImage not found in dict"},
        {"", 0, "NativeFunc  not found in dict"},
        {"review", 18, "NativeFunc review not found"},
        {"showBoxAds", 41, "NativeFunc showBoxAds not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NativeModule& native = Bridge();
        host->missing = {row.missingId};
        // Bridge may hand back the same module as in the previous row, so calls and log are
        // cleared to count this row alone.
        host->calls.clear();
        log.Clear();
        JArray args;
        args.Add(-1);
        // A failed call returns a value of kind None instead of throwing, and the typed getters
        // turn that into their defaults.
        EXPECT_EQ(native.Call(row.name, args).Kind(), JKind::None);
        EXPECT_TRUE(host->calls.empty());
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, row.error);
    }
}

TEST_F(Native, ACallTheHostLacksTakesNoCallbackId) {
    NativeModule& native = Bridge();
    host->missing = {NativeModule::Funcs().at("order")};
    native.Order(JObject(), Record("lost"));
    host->missing.clear();
    native.Login(std::nullopt, Record("l"));
    // Login gets number 1, so the refused order took none. Its callback was not kept either, which
    // would have left an entry that no answer could ever release.
    EXPECT_EQ(host->Last("login")->args[1].OptInt(0), 1);
}

TEST_F(Native, InitMergesTheHostConfigurationAndKeepsTheLoginData) {
    host->initReply = R"({"Config":{"SupportIAP":true,"TypeName":"google"},"LoginData":{"openid":"o-1"}})";
    Client* client = Client::Create();
    client->AddModule(client->Native);
    // The login module has to be there before Init, because the reply's LoginData is stored in it.
    client->AddModule(client->Login);
    bool done = false;
    client->Native->Init([&] { done = true; });
    // The receiver is connected before init is called, so an answer given at once has somewhere to
    // go.
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"setCallback", "init"}));
    // The init reply is an ordinary callback answer and therefore ends the start one frame later.
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(client->Config->SupportIAP);
    EXPECT_EQ(client->Config->TypeName, "google");
    // The reply's Config fills the typed fields and is also kept as the host layer, where later
    // prices are merged.
    EXPECT_EQ(client->Config->NativeConfig.ToString(), R"({"SupportIAP":true,"TypeName":"google"})");
    ASSERT_TRUE(client->Login->LoginData.has_value());
    EXPECT_EQ(client->Login->LoginData->ToString(), R"({"openid":"o-1"})");
    EXPECT_EQ(host->Last("login"), nullptr) << "only the VIVO channel logs in at start";
}

TEST_F(Native, InitAnswersThatAreNoObjectStillEndTheStart) {
    host->initReply = "null";
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->AddModule(client->Login);
    // Set beforehand to show that a reply without login data clears the old value instead of
    // leaving it.
    client->Login->LoginData = JObject();
    int changes = 0;
    client->Config->OnChange.AddListener([&] { ++changes; });
    bool done = false;
    client->Native->Init([&] { done = true; });
    Frames(1);
    EXPECT_TRUE(done);
    // Listeners are told once even though nothing was merged, so code waiting for the first
    // configuration still goes on.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(client->Login->LoginData.has_value());
}

TEST_F(Native, VivoChannelLogsInWithoutExtensionOrCallback) {
    host->results["getChannelName"] = R"("VIVO")";
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->Native->Init([] {});
    Frames(1);
    const FakeHost::Record* login = host->Last("login");
    ASSERT_NE(login, nullptr);
    // The start does not wait for this login: -1 says that no callback was given, and "{}" that
    // there is no extension.
    EXPECT_EQ(login->args.ToString(), R"(["{}",-1])");
}

TEST_F(Native, ConfigUpdateEventsGoIntoTheThirdLayer) {
    host->initReply = R"({"Config":{"SupportIAP":true}})";
    Client* client = Client::Create();
    client->AddModule(client->Native);
    client->Native->Init([] {});
    Frames(1);
    client->Config->UpdateServerConfig(JObject::OptParse(R"({"SupportIAP":true})"));
    // Host and server layers both say true at this point, so the false below can come only from
    // the event.
    ASSERT_TRUE(client->Config->SupportIAP);
    host->receiver->onEvent("Config.Update", R"({"SupportIAP":false})");
    EXPECT_FALSE(client->Config->SupportIAP);
    // The third layer overrides the other two in the typed field and holds just what the event
    // carried.
    EXPECT_EQ(client->Config->ThirdConfig.ToString(), R"({"SupportIAP":false})");
}

TEST_F(Native, WithoutAHostTheStartGoesOnWithoutHostConfiguration) {
    NativeModule::SetHost(nullptr);
    Client* client = Client::Create();
    client->AddModule(client->Native);
    bool done = false;
    client->Native->Init([&] { done = true; });
    // No frame is run: with no host there will be no answer, so Init has to call back by itself or
    // the start would hang.
    EXPECT_TRUE(done);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NativeFunc init not found"));
}

TEST_F(Native, DeviceIdRule) {
    struct Row {
        const char* what;
        std::optional<std::string> stored; // "UDID" in the encrypted store
        std::string hostId;                // JSON text getDeviceID returns
        std::string expected;              // "new": a fresh random id
    };
    // A stored id comes first, then the host's, then a random one. White space is removed
    // throughout and not only at the ends: the JSON text " ab 12\tcd\n " holds a tab and a line
    // break and becomes "ab12cd". The host's id is judged after that removal, so one made of
    // blanks alone counts as none.
    const std::vector<Row> rows = {
        {"stored id wins", "stored-1", R"("host-1")", "stored-1"},
        {"host id without blanks", std::nullopt, R"(" ab 12\tcd\n ")", "ab12cd"},
        {"empty stored id asks the host", "", R"("host-2")", "host-2"},
        {"empty host id", std::nullopt, R"("")", "new"},
        {"blank host id", std::nullopt, R"("  ")", "new"},
        {"no answer", std::nullopt, "", "new"},
        {"zero id", std::nullopt, R"("00000000-0000-0000-0000-000000000000")", "new"},
        {"zero id with blanks", std::nullopt, R"(" 00000000-0000-0000-0000-000000000000 ")", "new"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        KeyValueStore::Default().DeleteAll();
        // An absent value leaves the key unwritten, which is a different case from a key that
        // holds an empty text.
        if (row.stored) PlayerPrefsAES::SetString(Defines::SettingUDID, *row.stored);
        if (Client::Ins()) world().DestroyImmediate(Client::Ins()->gameObject());
        NativeModule& native = Bridge();
        host->results["getDeviceID"] = row.hostId;
        const std::string id = native.GetDeviceID();
        if (row.expected == "new") {
            // A made id is 32 lowercase hexadecimal digits without hyphens. The length is asserted
            // first because the checks below assume it.
            ASSERT_EQ(id.size(), 32u);
            EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
            EXPECT_NE(id, std::string(32, '0'));
            EXPECT_EQ(PlayerPrefsAES::GetString(Defines::SettingUDID), id) << "a made id is kept";
        } else {
            EXPECT_EQ(id, row.expected);
            // An id taken from the host is not written to the store, so the next run asks the host
            // again; a stored one is left as it was.
            EXPECT_EQ(PlayerPrefsAES::GetString(Defines::SettingUDID), row.stored.value_or(""));
        }
        // The host now gives another answer, which must have no effect: the module keeps the first
        // result and makes no further call.
        host->results["getDeviceID"] = R"("changed")";
        host->calls.clear();
        EXPECT_EQ(native.GetDeviceID(), id) << "asked once a run";
        EXPECT_TRUE(host->calls.empty());
    }
}

TEST_F(Native, TwoMadeIdsDiffer) {
    NativeModule& first = Bridge();
    const std::string a = first.GetDeviceID();
    // Both steps are needed: the store and the running module each remember the first id, and
    // either would give it again.
    KeyValueStore::Default().DeleteAll();
    world().DestroyImmediate(Client::Ins()->gameObject());
    EXPECT_NE(Bridge().GetDeviceID(), a);
}

TEST_F(Native, TrackingPermissionIsGrantedAtOnceAndTheBackKeyQuits) {
    NativeModule& native = Bridge();
    native.RequestTrackingPermission(Record("t"));
    // The answer comes inside the call itself, without a frame and without the host, unlike the
    // answers to host calls.
    EXPECT_EQ(answers, std::vector<std::string>{R"(t:{"Status":1})"});
    EXPECT_TRUE(host->calls.empty());
    // The back key leads to the host's quit call; the bridge leaves the ending to the host.
    native.OnBackKey();
    EXPECT_EQ(host->Names(), std::vector<std::string>{"quit"});
}
