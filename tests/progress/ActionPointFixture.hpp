#pragma once

#include "support/AppTest.hpp"

#include "foundations/PlayerPrefsAES.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/Configure.hpp"

#include "engine/core/WallClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"

#include "../startup/TempFolder.hpp"
#include "../startup/TestKeys.hpp"

#include <cstdint>
#include <filesystem>

namespace cw::test {

// A fresh store, test keys and a fixed device clock; seconds pass on the device clock and the frame
// clock together.
class ActionPointTest : public AppTest {
protected:
    static constexpr int64_t kStart = 1'700'000'000;

    ActionPointTest() : seconds_(*app, 0.5) {
        std::filesystem::create_directories(store_ / "store");
        KeyValueStore::SetDefaultFolder(store_ / "store");
        WallClock::SetFixed(kStart);
    }
    ~ActionPointTest() override {
        if (manager) world().DestroyImmediate(manager->gameObject());
        WallClock::UseSystem();
        KeyValueStore::SetDefaultFolder({});
    }

    // The stored state a previous run left.
    static void Stored(int points, int64_t lastAddAPTime) {
        PlayerPrefsAES::SetInt(ActionPointManager::CurrentActionPoint, points);
        PlayerPrefsAES::SetLong(ActionPointManager::LastAddAPTime, lastAddAPTime);
    }

    ActionPointManager* Launch() {
        manager = GameObject::Create("ActionPointManager")->AddComponent<ActionPointManager>();
        return manager;
    }
    // Quits (the object goes) and starts again from the store.
    ActionPointManager* Restart() {
        world().DestroyImmediate(manager->gameObject());
        manager = nullptr;
        return Launch();
    }
    void Seconds(int n) {
        for (int i = 0; i < n; ++i) {
            WallClock::Advance(1);
            seconds_.Frames(2);
        }
    }

    ActionPointManager* manager = nullptr;

private:
    TestKeyFolder keys_;
    TempFolder store_;
    VirtualClock seconds_;
};

} // namespace cw::test
