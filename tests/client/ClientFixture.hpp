#pragma once

#include "startup/TestKeys.hpp"

#include "client/Client.hpp"
#include "client/NativeHost.hpp"
#include "client/NativeModule.hpp"
#include "client/PlatformReport.hpp"
#include "foundations/DESUtil.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/json/JArray.hpp"
#include "engine/json/JObject.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "support/AppTest.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cw::test {

// A host that records every call, names its methods "host_" + the bridge's name (so a call that
// reaches it went through the id lookup), and answers "init" at once or when told.
class FakeHost : public NativeHost {
public:
    struct Record {
        std::string name; // without the "host_" prefix
        JArray args;
    };

    std::string GetFunc(int id) override {
        if (missing.contains(id)) return "";
        for (const auto& [name, funcId] : NativeModule::Funcs())
            if (funcId == id) return "host_" + name;
        return "";
    }
    std::string Call(const std::string& method, const std::string& args) override {
        const std::string name = method.substr(5);
        calls.push_back({name, JArray::OptParse(args)});
        if (name == "init") {
            initCallback = calls.back().args[0].OptInt(-1);
            if (answerInit) AnswerInit();
        }
        auto result = results.find(name);
        return result == results.end() ? std::string() : result->second;
    }
    void SetCallback(const std::string& method, NativeReceiver* r) override {
        calls.push_back({method.substr(5), JArray()});
        receiver = r;
    }

    void AnswerInit() {
        if (receiver) receiver->onCallback(initCallback, initReply);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& c : calls)
            names.push_back(c.name);
        return names;
    }
    const Record* Last(const std::string& name) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    std::vector<Record> calls;
    std::map<std::string, std::string> results; // by bridge name: the JSON text returned
    std::set<int> missing;                      // call ids the host has no method for
    bool answerInit = true;
    std::string initReply = R"({"Config":{},"LoginData":{}})";
    int initCallback = -1;
    NativeReceiver* receiver = nullptr;
};

// A headless App with its own resources (test keys, a ClientConfig made with them), store and user
// folder, and a FakeHost as the host application.
class ClientFixture : public AppTest {
protected:
    ClientFixture() : previousRoot_(Resources::Root()) {
        folder.WriteKey("AESKey", testkeys::AES128, testkeys::AESIV);
        folder.WriteKey("DESKey", testkeys::DES, testkeys::DESIV);
        WriteConfig(R"({"Version":"2.1.0","VersionCode":21,"StrataAppID":"app-7"})");
        Resources::SetRoot(folder.Path());
        std::filesystem::create_directories(folder / "store");
        KeyValueStore::SetDefaultFolder(folder / "store");
        UserData::SetFolder(folder / "user");
        host = std::make_shared<FakeHost>();
        NativeModule::SetHost(host);
    }
    ~ClientFixture() override {
        app.reset(); // the client goes first: its modules still talk to the host and the store
        Resources::SetRoot(previousRoot_);
    }

    void WriteConfig(std::string_view plain) {
        folder.Write("ClientConfig", DESUtil::Encrypt(plain, testkeys::DES, testkeys::DESIV));
        Resources::ClearCache();
    }

    // Creates the client and starts it; true once "客户端初始化结束" was logged within `seconds`.
    bool StartClient(double seconds = 1.0) {
        Client::Create()->Init([this] { initDone = true; });
        return clock.RunUntil([this] { return log.Contains("客户端初始化结束"); }, seconds);
    }

    TempFolder folder;
    std::shared_ptr<FakeHost> host;
    LogCapture log;
    bool initDone = false;

private:
    std::filesystem::path previousRoot_;
};

} // namespace cw::test
