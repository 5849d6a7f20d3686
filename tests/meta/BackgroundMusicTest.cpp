/*
 * Checks the background music player by the volumes it sets on its own source and on the listener,
 * without looking at backend voices. The store lives in a folder made for the test, so a second
 * player built in the same test reads the switches the first one stored.
 */
#include "meta/BackgroundMusic.hpp"
#include "progress/InitialPlayerPrefs.hpp"
#include "support/AppTest.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/UserData.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace cw;

namespace {

class BackgroundMusicTest : public test::AppTest {
protected:
    BackgroundMusicTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("cw-music-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The test's name is part of the path, so tests of this fixture do not share a store;
        // whatever an earlier run left there is removed first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        KeyValueStore::SetDefaultFolder(folder);
        Audio::InitSilent();
    }
    ~BackgroundMusicTest() override {
        app.reset();
        KeyValueStore::SetDefaultFolder({});
        // The listener volume is static and would carry a 0 into the next test.
        AudioListener::SetVolume(1);
        std::filesystem::remove_all(folder);
    }
    BackgroundMusic* Player() {
        GameObject* o = GameObject::Create("BackgroundMusic");
        source = o->AddComponent<AudioSource>();
        auto* music = o->AddComponent<BackgroundMusic>();
        // Set before the frame runs, because Start already works with the source.
        music->m_audioSource = source;
        Frames(1);
        return music;
    }
    std::filesystem::path folder;
    AudioSource* source = nullptr;
};

TEST_F(BackgroundMusicTest, FreshInstallPlaysMusicAndSounds) {
    Player();
    EXPECT_TRUE(source->ignoreListenerVolume);
    EXPECT_EQ(source->volume, 1);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(BackgroundMusicTest, EachSwitchActsOnItsOwnPartAndIsStored) {
    BackgroundMusic* music = Player();
    music->SetAudioListenerState(false);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(source->volume, 1); // the music ignores the listener and keeps playing
    music->SetMusicState(false);
    EXPECT_EQ(source->volume, 0);
    EXPECT_EQ(KeyValueStore::Default().GetInt(InitialPlayerPrefs::kMusicOn, 1), 0);
    EXPECT_EQ(KeyValueStore::Default().GetInt(InitialPlayerPrefs::kSoundOn, 1), 0);

    // This leaves source dangling until Player() points it at the new component. The listener is
    // set to 1 by hand, so the 0 below can only come from the stored switch.
    world().DestroyAll();
    AudioListener::SetVolume(1);
    Player(); // the next run starts with the stored switches
    EXPECT_EQ(source->volume, 0);
    EXPECT_EQ(AudioListener::volume(), 0);
}

TEST_F(BackgroundMusicTest, FadesTakeASecondAndOnlyWithMusicOn) {
    BackgroundMusic* music = Player();
    music->FadeOut();
    Frames(25); // 0.5 s
    EXPECT_NEAR(source->volume, 0.5, 0.05);
    Frames(30);
    EXPECT_EQ(source->volume, 0);
    music->SetMusicState(false);
    music->FadeIn();
    // 1.2 s is longer than a whole fade, so a fade that wrongly ran would have ended at 1.
    Frames(60);
    EXPECT_EQ(source->volume, 0);
}

} // namespace
