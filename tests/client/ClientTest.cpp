/*
 * Tests the client's life from creation to teardown against the fake host: the order in which
 * modules start, the callbacks of Init, pause and resume, destruction and restart. Init works
 * through modList one module at a time, going on only when a module has answered, and the Ready
 * calls follow once the modules have started. Most checks read one of two shared records, the
 * captured log for order and the fake host's call list for what reached the host. Host answers and
 * destruction take effect in a later frame, so the tests step frames before looking at the result.
 */
#include "ClientFixture.hpp"

#include "client/AdsModule.hpp"
#include "client/AnalytcsModule.hpp"
#include "client/ClientConfig.hpp"
#include "client/EventModule.hpp"
#include "client/IAPModule.hpp"
#include "client/LoginModule.hpp"
#include "client/NativeModule.hpp"
#include "client/NotificationModule.hpp"
#include "client/WordFilterModule.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/templates/SceneManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace cw;
using namespace cw::test;

namespace {

// A module that logs "probe <name> init/ready" and answers its Init at once or when told.
template <char Name> struct Probe : BaseModule {
    // Static because AddModule makes the module itself, so a test needs a way to set its behaviour
    // before the object exists. Each letter is its own type and has its own copy of these three.
    static inline bool answerAtOnce = true;
    static inline bool failReady = false;
    // Holds the callback of an unanswered Init. The start stays at this module until the test
    // calls it.
    static inline std::function<void()> pending;

    void Init(std::function<void()> cb) override {
        Log::Info("probe {} init", Name);
        if (answerAtOnce)
            cb();
        else
            pending = std::move(cb);
    }
    void Ready() override {
        Log::Info("probe {} ready", Name);
        // Thrown after the log line, so a test can see that Ready was reached and still failed.
        if (failReady) throw std::runtime_error("ready failed");
    }
    void Destroy() override { Log::Info("probe {} destroy", Name); }
};

class ClientInit : public ClientFixture {
protected:
    // The switches are static and outlive a test, so each test starts by putting them back.
    ClientInit() {
        Probe<'A'>::answerAtOnce = true;
        Probe<'A'>::failReady = false;
        Probe<'B'>::answerAtOnce = true;
        Probe<'B'>::failReady = false;
    }
    // Runs before the base destructor resets the app, so a stored callback is dropped while the
    // client it belongs to may still exist.
    ~ClientInit() override {
        Probe<'A'>::pending = nullptr;
        Probe<'B'>::pending = nullptr;
    }

    // Position of the first message containing `text`, or -1.
    int At(std::string_view text) const {
        // Entries are in logging order, so comparing two positions compares two moments. Only the
        // first match counts, and the text may be any part of the message.
        const auto& entries = log.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST_F(ClientInit, CreateMakesOnePersistentClientWithItsConfiguration) {
    EXPECT_EQ(Client::Ins(), nullptr);
    EXPECT_FALSE(Client::IsInited());
    Client* client = Client::Create();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(Client::Ins(), client);
    EXPECT_EQ(client->gameObject()->name, "Client");
    EXPECT_TRUE(client->gameObject()->IsPersistent());
    EXPECT_EQ(client->Config->Version, "2.1.0");
    EXPECT_EQ(client->Config->VersionCode, 21);
    // A second Create hands back the same client. The count of roots below shows that it left no
    // extra object behind either.
    EXPECT_EQ(Client::Create(), client);
    int clients = 0;
    for (const auto& root : world().Roots())
        clients += root->name == "Client";
    EXPECT_EQ(clients, 1);
    EXPECT_FALSE(Client::IsInited());
}

TEST_F(ClientInit, ModulesStartStrictlyInTurnWhileTheHostTakesFramesToAnswer) {
    // The fake host now only stores the callback id of "init" and replies when AnswerInit is
    // called.
    host->answerInit = false;
    Client* client = Client::Create();
    // Starts as true so that the later EXPECT_FALSE can pass only if the callback ran and read
    // IsInited as false.
    bool insideCb = true;
    int cbCalls = 0;
    client->Init([&] {
        ++cbCalls;
        insideCb = Client::IsInited();
    });
    ASSERT_EQ(client->modList.size(), 8u);
    // The fixed modules in their start order. Pointers are compared, so this also shows that the
    // client's fields refer to the very objects in the list.
    const std::vector<BaseModule*> fixed = {client->Native,       client->Event,     client->Ads,
                                            client->Analytcs,     client->Login,     client->IAP,
                                            client->Notification, client->WordFilter};
    EXPECT_EQ(client->modList, fixed);
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"setCallback", "init"}));
    Frames(10);
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"setCallback", "init"}))
        << "nothing starts before Native";
    EXPECT_EQ(cbCalls, 0);
    host->AnswerInit();
    EXPECT_EQ(At("客户端初始化结束"), -1) << "answers wait for the next frame";
    // One frame delivers the stored answer and carries the start through all the remaining
    // modules, because none of them waits for the host again.
    Frames(1);
    // Ads asks for the host's ads before the next module starts.
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"setCallback", "init", "getChannelName", "initAds",
                                                       "getDeviceID", "cleanNotification"}));
    EXPECT_EQ(cbCalls, 1);
    EXPECT_FALSE(insideCb) << "the callback runs before Inited is set";
    EXPECT_TRUE(Client::IsInited());
    EXPECT_LT(At("客户端开始初始化"), At("客户端初始化结束"));
    // More frames must neither repeat the start nor call the callback again.
    Frames(5);
    EXPECT_EQ(cbCalls, 1);
}

TEST_F(ClientInit, ASecondInitStartsNothingAndItsCallbackWaitsForTheFirstStart) {
    host->answerInit = false;
    Client* client = Client::Create();
    std::vector<std::string> calls;
    client->Init([&] { calls.push_back("first"); });
    // The text is chosen when the callback runs, so it records whether the client was already
    // initialised at that moment, unlike the first callback, which runs before that.
    client->Init([&] { calls.push_back(Client::IsInited() ? "second, inited" : "second, too early"); });
    // A null callback is accepted while the start is still running.
    client->Init(nullptr);
    EXPECT_EQ(client->modList.size(), 8u);
    EXPECT_EQ(host->Names(), (std::vector<std::string>{"setCallback", "init"}));
    Frames(3);
    EXPECT_TRUE(calls.empty());
    host->AnswerInit();
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second, inited"}));
    // Once the client is initialised, Init calls the callback before it returns: no frame passes
    // before the check.
    client->Init([&] { calls.push_back("after"); });
    EXPECT_EQ(calls.back(), "after");
    EXPECT_EQ(client->modList.size(), 8u);
    int starts = 0;
    for (const auto& e : log.Entries())
        starts += e.message == "客户端开始初始化";
    EXPECT_EQ(starts, 1);
}

TEST_F(ClientInit, ModulesAddedEarlierStartFirstAndReadyRunsInListOrderBeforeTheLastLine) {
    Client* client = Client::Create();
    Probe<'A'>* a = nullptr;
    Probe<'B'>* b = nullptr;
    // AddModule takes the pointer by reference and fills it in, so a null pointer goes in and the
    // new module comes out.
    client->AddModule(a);
    client->AddModule(b);
    // Must be set before Init, which reaches B in the same call: A answers at once, B keeps its
    // callback and Native is not started.
    Probe<'B'>::answerAtOnce = false;
    client->Init([] { Log::Info("caller callback"); });
    EXPECT_EQ(client->modList.front(), a);
    EXPECT_EQ(host->Names(), std::vector<std::string>{}) << "Native waits for B";
    Frames(3);
    ASSERT_TRUE(Probe<'B'>::pending);
    Probe<'B'>::pending();
    ASSERT_TRUE(clock.RunUntil([this] { return At("caller callback") >= 0; }, 1.0));
    // The expected sequence: the Init calls in list order, then the Ready calls in list order with
    // WordFilter after the probes, then the closing line, then the caller's callback.
    const std::vector<int> order = {At("客户端开始初始化"), At("probe A init"),   At("probe B init"),
                                    At("probe A ready"),    At("probe B ready"),  At("[WordFilter]"),
                                    At("客户端初始化结束"), At("caller callback")};
    for (std::size_t i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1], order[i]) << i;
    EXPECT_TRUE(Client::IsInited());
}

TEST_F(ClientInit, AFailingReadyStopsTheLaterReadyCallsAndTheCallback) {
    Client* client = Client::Create();
    Probe<'A'>* a = nullptr;
    Probe<'B'>* b = nullptr;
    client->AddModule(a);
    client->AddModule(b);
    // A's Init still succeeds. Only its Ready throws, after every module has been started.
    Probe<'A'>::failReady = true;
    bool called = false;
    client->Init([&] { called = true; });
    Frames(5);
    EXPECT_GE(At("probe A ready"), 0);
    // B comes after A in the list, so the exception keeps its Ready from running.
    EXPECT_EQ(At("probe B ready"), -1);
    EXPECT_EQ(At("客户端初始化结束"), -1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ready failed"));
    // WordFilter stands last in modList, so its Ready is not reached either and the word list
    // stays unset.
    EXPECT_FALSE(client->WordFilter->filterWords.has_value());
}

TEST_F(ClientInit, PauseSchedulesDailyNotificationsAndResumeClearsThemOnceInited) {
    Client* client = Client::Create();
    app->NotifyPause(true);
    app->NotifyPause(false);
    EXPECT_TRUE(host->calls.empty()) << "ignored before initialisation";
    ASSERT_TRUE(StartClient());
    client->Notification->AddRepeat({"Lives full", "Come back and play", {20, 30, -1, 0}});
    // The same notification added twice is kept once: three AddRepeat calls lead to two
    // "localNotification" calls on pause.
    client->Notification->AddRepeat({"Lives full", "Come back and play", {20, 30, -1, 0}});
    client->Notification->AddRepeat({"Wheel", "A free spin", {-1, -1, -1, 3600}});
    // Drops the calls made during the start, so the list below holds only what the pause sends.
    host->calls.clear();
    app->NotifyPause(true);
    ASSERT_EQ(host->Names(), (std::vector<std::string>{"localNotification", "localNotification"}));
    EXPECT_EQ(host->calls[0].args[0].OptString(), "Lives full");
    EXPECT_EQ(host->calls[0].args[1].OptString(), "Come back and play");
    EXPECT_TRUE(host->calls[0].args[3].OptBool(false));
    EXPECT_EQ(host->calls[1].args[0].OptString(), "Wheel");
    host->calls.clear();
    app->NotifyPause(false);
    EXPECT_EQ(host->Names(), std::vector<std::string>{"cleanNotification"});
}

TEST_F(ClientInit, DestroyingTheClientDestroysEveryModuleAndClearsIns) {
    Client* client = Client::Create();
    Probe<'A'>* a = nullptr;
    client->AddModule(a);
    // StartClient calls Create again, which returns the existing client, so the probe added above
    // is still in its list.
    ASSERT_TRUE(StartClient());
    client->Event->Register(ClientEvent(), ClientEventListener([](const ClientEvent&, const EventArgs&) {}));
    ASSERT_NE(host->receiver, nullptr);
    // Destroy only marks the client. Ins() keeps returning it until the frame has run.
    client->Destroy();
    EXPECT_EQ(Client::Ins(), client) << "destroyed at the end of the frame";
    Frames(1);
    EXPECT_EQ(Client::Ins(), nullptr);
    EXPECT_FALSE(Client::IsInited());
    EXPECT_GE(At("probe A destroy"), 0);
    // The fake changes its receiver only in SetCallback, so a null here means that the bridge
    // unregistered itself.
    EXPECT_EQ(host->receiver, nullptr) << "the host no longer sends to the destroyed bridge";
}

TEST_F(ClientInit, RestartTearsEverythingDownAndLoadsTheSplashScene) {
    // Written into the test's resource folder, where the restart finds the scene to load.
    folder.Write("Scenes/Splash.json", R"({"objects":[{"name":"SplashMenu"}]})");
    ASSERT_TRUE(StartClient());
    GameObject::Create("Board");
    GameObject* data = GameObject::Create("GameData");
    // A persistent object survives a scene change, so the restart has to destroy GameData itself.
    world().DontDestroyOnLoad(data);
    Client::Ins()->RestartGame();
    Frames(1);
    EXPECT_EQ(Client::Ins(), nullptr);
    std::vector<std::string> roots;
    for (const auto& root : world().Roots())
        roots.push_back(root->name);
    EXPECT_EQ(roots, std::vector<std::string>{"SplashMenu"});
    EXPECT_EQ(SceneManager::ActiveScene(), "Splash");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Client] RestartGame destroy Client"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Client] RestartGame destroy GameData"));
    // Board is an ordinary scene object. It goes away with its scene, without a destroy line of
    // its own.
    EXPECT_FALSE(log.Contains("[Client] RestartGame destroy Board"));
}
