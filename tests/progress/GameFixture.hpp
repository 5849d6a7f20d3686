#pragma once

#include "startup/TempFolder.hpp"
#include "support/UiTest.hpp"

#include "client/Client.hpp"
#include "client/NativeModule.hpp"
#include "progress/ActionPointManager.hpp"
#include "progress/Configure.hpp"
#include "progress/FeatureHooks.hpp"
#include "progress/GameData.hpp"
#include "progress/UILevel.hpp"
#include "startup/SceneTransition.hpp"
#include "startup/Transition.hpp"
#include "startup/Updater.hpp"
#include "ui/CommonTip.hpp"

#include "board/LevelLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/UserData.hpp"
#include "engine/platform/Device.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/ui/Text.hpp"

#include <filesystem>
#include <string>

namespace cw::test {

// A headless game on the shipped assets with its own store and user folder, no host application, the
// language English and none of the later features installed.
class GameFixture : public UiTest {
protected:
    GameFixture() {
        std::filesystem::create_directories(folder / "store");
        KeyValueStore::SetDefaultFolder(folder / "store");
        UserData::SetFolder(folder / "user");
        NativeModule::SetHost(nullptr);
        Device::Overrides english;
        english.language = SystemLanguage::English;
        Device::SetOverrides(english);
    }
    ~GameFixture() override {
        world().DestroyAll();
        Frames(1);
    }

    // The long-lived objects a first scene brings, with `maxLevel` levels, and a started client;
    // with `lives`, the action-point manager too.
    void StartGame(int maxLevel, bool lives = false) {
        Configure* c = GameObject::Create("Configure")->AddComponent<Configure>();
        c->maxLevel = maxLevel;
        c->beginFiveMovesLevel = 10;
        c->beginRainbowLevel = 20;
        c->beginBombBreakerLevel = 23;
        GameObject::Create("LevelLoader")->AddComponent<LevelLoader>();
        GameObject::Create("GameData")->AddComponent<GameData>();
        if (lives) GameObject::Create("ActionPointManager")->AddComponent<ActionPointManager>();
        bool started = false;
        Client::Create()->Init([&started] { started = true; });
        ASSERT_TRUE(clock.RunUntil([&started] { return started; }, 2.0));
    }

    // Passed levels `first`..`last` with `stars` each, and the level after them opened.
    static void PassLevels(int first, int last, int stars) {
        for (int level = first; level <= last; ++level)
            GameData::Ins()->SaveLevelStatistics(level, 1000, stars);
        if (GameData::Ins()->GetOpendedLevel() <= last) GameData::Ins()->SaveOpendedLevel(last + 1);
    }

    void OpenMap() {
        ASSERT_TRUE(SceneManager::LoadSceneNow("Map"));
        Frames(2);
    }

    // A toast of our own on the scene's canvas, to read what the game tells the player.
    Text* AddTip() {
        GameObject* o = GameObject::Create("Tip", world().Find("Canvas"));
        Text* text = o->AddComponent<Text>();
        o->AddComponent<CommonTip>()->Content = text;
        return text;
    }

    Vector2 ScreenCenterOf(GameObject* o) {
        Layout();
        return o->GetComponent<RectTransform>()->ScreenCenter();
    }

    TempFolder folder;
    LogCapture log;
};

} // namespace cw::test
