#pragma once

#include "client/ClientFixture.hpp"
#include "startup/TestKeys.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "foundations/DESUtil.hpp"
#include "progress/Configure.hpp"
#include "progress/GameData.hpp"

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/Templates.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace cw::test {

// A game process over a store folder of its own: test keys, a small "Configure" resource, a started
// client (so events are delivered), Configure with 25 levels and the player data. Restart() ends the
// process and starts a new one over the same database.
class PlayerDataFixture : public ::testing::Test {
protected:
    static constexpr int kMaxLevel = 25;
    static constexpr std::string_view kConfigure =
        R"({"ShopProduct":{"buy_gold_001":[{"itemId":8,"amount":500}],"product_gift_1":[{"itemId":1,"amount":2},{"itemId":8}]},"LuckyCost":2})";

    PlayerDataFixture() : previousRoot_(Resources::Root()) {
        folder.WriteKey("AESKey", testkeys::AES128, testkeys::AESIV);
        folder.WriteKey("DESKey", testkeys::DES, testkeys::DESIV);
        folder.Write("ClientConfig", DESUtil::Encrypt(R"({"Version":"1.0.0","VersionCode":1})", testkeys::DES,
                                                      testkeys::DESIV));
        folder.Write("Configure.json", kConfigure);
        Resources::SetRoot(folder.Path());
        Resources::ClearCache();
        Templates::ClearCache();
        std::filesystem::create_directories(folder / "store");
        KeyValueStore::SetDefaultFolder(folder / "store");
        UserData::SetFolder(folder / "user");
        host = std::make_shared<FakeHost>();
        NativeModule::SetHost(host);
    }
    ~PlayerDataFixture() override {
        Stop();
        NativeModule::SetHost(nullptr);
        KeyValueStore::SetDefaultFolder({});
        UserData::SetFolder({});
        Resources::SetRoot(previousRoot_);
        Resources::ClearCache();
    }

    // Starts the process: client, Configure, then the player data loads the record.
    GameData& Start() {
        app = std::make_unique<App>();
        clock = std::make_unique<VirtualClock>(*app);
        Client::Create()->Init({});
        clock->RunUntil([] { return Client::IsInited(); }, 1.0);
        GameObject::Create("Configure")->AddComponent<Configure>()->maxLevel = kMaxLevel;
        GameObject::Create("GameData")->AddComponent<GameData>();
        return *GameData::Ins();
    }
    void Stop() {
        clock.reset();
        app.reset();
    }
    // A new process over the same database file.
    GameData& Restart() {
        Stop();
        KeyValueStore::SetDefaultFolder(folder / "store");
        return Start();
    }

    TempFolder folder;
    std::shared_ptr<FakeHost> host;
    std::unique_ptr<App> app;
    std::unique_ptr<VirtualClock> clock;

private:
    std::filesystem::path previousRoot_;
};

} // namespace cw::test
