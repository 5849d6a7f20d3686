/*
 * Drives the sound effect manager and the background music player against a silent backend, and
 * judges them by the voices that backend holds. One table ties clip fields to their operations and
 * repeat flags, and several tests walk it instead of naming sounds one by one. The fixture points
 * the key-value store at a temporary folder, so the switches a test stores stay there. Time passes
 * by running frames of 0.02 s, which is how the repeat windows and fades are measured. The music
 * tests reuse the fixture and add a looping source flagged as music.
 */
#include "meta/AudioManager.hpp"
#include "client/CommonService.hpp"
#include "meta/BackgroundMusic.hpp"
#include "startup/TempFolder.hpp"
#include "support/AppTest.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/SceneManager.hpp"
#include "engine/templates/Templates.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace cw;

namespace {

using Op = void (AudioManager::*)();

struct Sound {
    // The macro makes this from the field's own name. It serves as the trace label, as the clip
    // name that Voices() counts and as the file name expected under "Sounds/".
    const char* clip;
    AudioClipRef AudioManager::*field;
    Op op;
    bool AudioManager::*window; // the repeat window's flag; nullptr: every call plays
};

// The # turns the field's name into text while &AudioManager::clip takes its address, so name and
// field cannot drift apart. CW_SOUND(swap, SwapAudio, nullptr) becomes {"swap",
// &AudioManager::swap, &AudioManager::SwapAudio, nullptr}.
#define CW_SOUND(clip, op, window)                                                                           \
    Sound {                                                                                                  \
#clip, &AudioManager::clip, &AudioManager::op, window                                                \
    }

// Clip names must stay distinct, because voices are counted by name. The order matters too:
// rockCandyExplode stands right before thunderGenerate, and thunder is held back while the rock
// candy's window is open, so tests that walk the table must wait between rows.
const Sound kSounds[] = {
    CW_SOUND(swap, SwapAudio, nullptr),
    CW_SOUND(swapBack, SwapBackAudio, nullptr),
    CW_SOUND(cookieCrush, CookieCrushAudio, &AudioManager::playingCookieCrush),
    CW_SOUND(bomb, BombBreakerAudio, &AudioManager::playingBomb),
    CW_SOUND(colRowBreaker, ColRowBreakerAudio, &AudioManager::playingColRowBreaker),
    CW_SOUND(rainbow, RainbowAudio, &AudioManager::playingRainbow),
    CW_SOUND(bombExplode, BombExplodeAudio, &AudioManager::playingBombExplode),
    CW_SOUND(colRowBreakerExplode, ColRowBreakerExplodeAudio, &AudioManager::playingColRowBreakerExplode),
    CW_SOUND(rainbowExplode, RainbowExplodeAudio, &AudioManager::playingRainbowExplode),
    CW_SOUND(drop, DropAudio, &AudioManager::playingDrop),
    CW_SOUND(waffleExplode, WaffleExplodeAudio, &AudioManager::playingWaffleExplode),
    CW_SOUND(cageExplode, CageExplodeAudio, &AudioManager::playingCageExplode),
    CW_SOUND(marshmallowExplode, MarshmallowExplodeAudio, &AudioManager::playingMarshmallowExplode),
    CW_SOUND(chocolateExplode, ChocolateExplodeAudio, &AudioManager::playingChocolateExplode),
    CW_SOUND(rockCandyExplode, RockCandyExplodeAudio, &AudioManager::playingRockCandyExplode),
    CW_SOUND(thunderGenerate, ThunderGenerateAudio, nullptr),
    CW_SOUND(gingerbread, GingerbreadAudio, nullptr),
    CW_SOUND(gingerbreadExplode, GingerbreadExplodeAudio, nullptr),
    CW_SOUND(collectibleExplode, CollectibleExplodeAudio, nullptr),
    CW_SOUND(collectTarget, CollectTargetAudio, nullptr),
    CW_SOUND(buttonClick, ButtonClickAudio, nullptr),
    CW_SOUND(UIPopupTarget, PopupTargetAudio, nullptr),
    CW_SOUND(UIPopupWin, PopupWinAudio, nullptr),
    CW_SOUND(UIPopupLose, PopupLoseAudio, nullptr),
    CW_SOUND(UIPopupNoMatches, PopupNoMatchesAudio, nullptr),
    CW_SOUND(coinPay, CoinPayAudio, nullptr),
    CW_SOUND(singleBooster, SingleBoosterAudio, nullptr),
    CW_SOUND(rowBooster, RowBoosterAudio, nullptr),
    CW_SOUND(rainbowBooster, RainbowBoosterAudio, nullptr),
    CW_SOUND(ovenBooster, OvenBoosterAudio, nullptr),
    CW_SOUND(amazing, amazingAudio, nullptr),
    CW_SOUND(exellent, exellentAudio, nullptr),
    CW_SOUND(great, greatAudio, nullptr),
    CW_SOUND(bounstimes, BounsTimeAudio, nullptr),
    CW_SOUND(star1, Star1Audio, nullptr),
    CW_SOUND(star2, Star2Audio, nullptr),
    CW_SOUND(star3, Star3Audio, nullptr),
};

class AudioManagerTest : public test::AppTest {
protected:
    AudioManagerTest() {
        // The folder member is built before this body runs, so its path is ready here.
        KeyValueStore::SetDefaultFolder(folder.Path());
        Audio::InitSilent();
    }
    ~AudioManagerTest() override {
        app.reset(); // sources stop before the sound service goes
        Audio::Shutdown();
        // The store lets go of the temporary folder while it still exists; the member is destroyed
        // only after this body ends.
        KeyValueStore::SetDefaultFolder({});
        // The resource root and the template cache outlive a test, and some tests change them. The
        // shipped root is put back and templates read under another root are dropped.
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
        Templates::ClearCache();
    }

    // A cast to a reference throws std::bad_cast when another backend is active, so no test can go
    // on counting against the wrong one.
    static NullAudioBackend& Silent() { return dynamic_cast<NullAudioBackend&>(Audio::Backend()); }
    static KeyValueStore& Store() { return KeyValueStore::Default(); }

    // Ten seconds long, so nothing a test plays runs out while it counts.
    static AudioClipRef Clip(const std::string& name) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->path = "Sounds/" + name;
        clip->length = 10;
        clip->frequency = 44100;
        clip->channels = 1;
        return clip;
    }

    // A manager whose every clip is set and named after its field.
    AudioManager* MakeManager(const char* name = "AudioManager") {
        auto* m = GameObject::Create(name)->AddComponent<AudioManager>();
        // Reaches only the fields listed in kSounds, so a new sound needs its row there before the
        // tests can hear it.
        for (const Sound& s : kSounds)
            m->*s.field = Clip(s.clip);
        return m;
    }

    // Several voices of one clip add up, which is how a repeat that played is told from one that
    // was swallowed.
    static int Voices(const std::string& clip) {
        int n = 0;
        for (const auto& [id, v] : Silent().Voices())
            n += v.clip == clip ? 1 : 0;
        return n;
    }

    TempFolder folder;
};

TEST_F(AudioManagerTest, EveryOperationPlaysItsOwnClipOnceWhileTheSoundIsOn) {
    Store().SetInt("sound_on", 1);
    AudioManager* m = MakeManager();
    ASSERT_EQ(AudioManager::instance(), m);
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.clip);
        Frames(16); // past every repeat window of the previous case
        // Read after the wait, so voices that came or went during those frames do not enter the
        // difference.
        const size_t before = Silent().Voices().size();
        (m->*s.op)();
        // The total shows that exactly one voice was added, and the count by name shows that it is
        // this row's clip and not a neighbour's.
        EXPECT_EQ(Silent().Voices().size(), before + 1);
        EXPECT_EQ(Voices(s.clip), 1);
    }
}

// The calls fall at 0, 0.10, 0.28 and 0.32 s. With a 0.3 s window the second and third are
// swallowed and the fourth plays, so the count goes 1, then 2; without a window it goes 3, then 4.
// A swallowed call must not extend the window: if the one at 0.28 s did, the flag would still be
// set at 0.32 s.
TEST_F(AudioManagerTest, NoisySoundsIgnoreRepeatsForThreeTenthsOfASecond) {
    Store().SetInt("sound_on", 1);
    AudioManager* m = MakeManager();
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.clip);
        Frames(20); // every window from the previous case has closed
        const int first = Voices(s.clip);
        (m->*s.op)();
        Frames(5);
        (m->*s.op)();
        Frames(9); // 0.28 s after the first
        (m->*s.op)();
        const int throttledCount = s.window ? 1 : 3;
        EXPECT_EQ(Voices(s.clip) - first, throttledCount);
        if (s.window) {
            EXPECT_TRUE(m->*s.window);
        }
        Frames(2); // 0.32 s: the window has closed
        if (s.window) {
            EXPECT_FALSE(m->*s.window);
        }
        (m->*s.op)();
        EXPECT_EQ(Voices(s.clip) - first, throttledCount + 1);
    }
}

TEST_F(AudioManagerTest, ThunderIsHeldBackOnlyWhileARockCandyShatters) {
    Store().SetInt("sound_on", 1);
    AudioManager* m = MakeManager();
    m->ThunderGenerateAudio();
    m->ThunderGenerateAudio();
    EXPECT_EQ(Voices("thunderGenerate"), 2);
    EXPECT_FALSE(m->playingRockCandyExplode); // thunder opens no window of its own
    m->RockCandyExplodeAudio();
    m->ThunderGenerateAudio();
    // The call made during the rock candy's window is dropped, not queued. After 16 frames (0.32
    // s) only the new call adds a voice, so the count becomes 3 and not 4.
    EXPECT_EQ(Voices("thunderGenerate"), 2);
    Frames(16);
    m->ThunderGenerateAudio();
    EXPECT_EQ(Voices("thunderGenerate"), 3);
}

// Only a stored 1 lets effects play; a missing key and a value such as 7 both count as off. The
// swap sound has no repeat window, so the cases can follow each other without frames in between.
TEST_F(AudioManagerTest, EffectsFollowTheStoredSoundSwitch) {
    struct Case {
        const char* name;
        int stored; // -1: never chosen
        bool heard;
    } cases[] = {{"on", 1, true}, {"off", 0, false}, {"never chosen", -1, false}, {"bad value", 7, false}};
    AudioManager* m = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The -1 is never written. The key has to be deleted because the "off" case before it left
        // a 0 there.
        if (c.stored < 0)
            Store().DeleteKey("sound_on");
        else
            Store().SetInt("sound_on", c.stored);
        const int before = Voices("swap");
        m->SwapAudio();
        m->PlaySingleSound(m->collectTarget);
        EXPECT_EQ(Voices("swap") - before, c.heard ? 1 : 0);
        EXPECT_EQ(AudioManager::SoundOn(), c.heard);
    }
}

TEST_F(AudioManagerTest, AMissingClipIsLoggedOnceAndStaysSilent) {
    Store().SetInt("sound_on", 1);
    AudioManager* m = MakeManager();
    m->cookieCrush = nullptr;
    LogCapture log;
    m->CookieCrushAudio();
    // 0.4 s is longer than the repeat window, so the second call is not swallowed by it and meets
    // the missing clip again.
    Frames(20);
    m->CookieCrushAudio();
    m->PlaySingleSound(nullptr);
    EXPECT_TRUE(Silent().Voices().empty());
    // Three silent calls leave two entries: cookieCrush is reported the first time only, and the
    // null clip is reported under the method's name.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[AudioManager] no clip for \"cookieCrush\"; it stays silent"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "[AudioManager] no clip for \"PlaySingleSound\"; it stays silent"));
    m->SwapAudio(); // the others still play
    EXPECT_EQ(Voices("swap"), 1);
}

TEST_F(AudioManagerTest, OneManagerSurvivesSceneChangesAndALaterCopyRemovesItself) {
    Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
    Templates::ClearCache();
    AudioManager* first = MakeManager("First");
    Handle<GameObject> firstObject(first->gameObject());
    GameObject* copy = GameObject::Create("Copy");
    // A handle turns false once its object is gone, where the raw pointer would dangle. Adding the
    // second manager destroys the object within that call, so copy must not be used after it.
    Handle<GameObject> copyHandle(copy);
    copy->AddComponent<AudioManager>();
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(AudioManager::instance(), first);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Test"));
    // An ASSERT, because first is a raw pointer used below: if the scene change had destroyed the
    // manager, the test has to end here.
    ASSERT_TRUE(firstObject);
    EXPECT_EQ(AudioManager::instance(), first);
    Store().SetInt("sound_on", 1);
    first->ButtonClickAudio();
    EXPECT_EQ(Voices("buttonClick"), 1);
}

// The shipped manager names a clip file for every sound, each at "Sounds/" + its name.
TEST_F(AudioManagerTest, TheShippedManagerHasEveryClip) {
    Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    Templates::ClearCache();
    // Capturing starts before the prefab is loaded, so a complaint made while loading also fails
    // the empty log check at the end.
    LogCapture log;
    GameObject* o = Templates::Instantiate("Prefabs/AudioManager");
    ASSERT_NE(o, nullptr);
    auto* m = o->GetComponent<AudioManager>();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->efxSource);
    // Effects have to follow the listener volume, which the sound switch sets to 0; the music
    // source is the one that ignores it.
    EXPECT_FALSE(m->efxSource->ignoreListenerVolume);
    EXPECT_FLOAT_EQ(m->delay, 0.3f);
    for (const Sound& s : kSounds) {
        SCOPED_TRACE(s.clip);
        const AudioClipRef& clip = m->*s.field;
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->path, std::string("Sounds/") + s.clip);
        EXPECT_GT(clip->length, 0.05);
        EXPECT_LT(clip->length, 3.0);
    }
    EXPECT_TRUE(log.Entries().empty());
}

class BackgroundMusicTest : public AudioManagerTest {
protected:
    // Nothing here sets m_audioSource: the player gets the source from its own object, so the
    // source is in place before the player is added. The music flag is what Music() looks for.
    BackgroundMusic* MakeMusic() {
        GameObject* o = GameObject::Create("BackgroundMusic");
        auto* source = o->AddComponent<AudioSource>();
        source->clip = Clip("PlayMusic");
        source->loop = true;
        source->music = true;
        source->Play();
        auto* music = o->AddComponent<BackgroundMusic>();
        Frames(1); // Start runs before the first frame
        return music;
    }
    // Null when no music voice exists. The tests ask again after each step instead of keeping the
    // pointer.
    static const NullAudioBackend::Voice* Music() {
        for (const auto& [id, v] : Silent().Voices())
            if (v.music) return &v;
        return nullptr;
    }
};

TEST_F(BackgroundMusicTest, AFreshInstallHearsMusicAndSound) {
    BackgroundMusic* music = MakeMusic();
    ASSERT_NE(Music(), nullptr);
    EXPECT_FLOAT_EQ(Music()->volume, 1);
    EXPECT_TRUE(music->m_audioSource->ignoreListenerVolume);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(BackgroundMusicTest, EachSwitchIsStoredAndSilencesOnlyItsOwnHalf) {
    Store().SetInt("sound_on", 1);
    AudioManager* effects = MakeManager();
    BackgroundMusic* music = MakeMusic();

    music->SetAudioListenerState(false);
    EXPECT_EQ(Store().GetInt("sound_on", -1), 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    // This counts voices, not loudness: with the switch off the effect is not started at all.
    effects->SwapAudio();
    EXPECT_EQ(Voices("swap"), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Music()->volume, 1); // the music keeps playing

    music->SetAudioListenerState(true);
    music->SetMusicState(false);
    EXPECT_EQ(Store().GetInt("music_on", -1), 0);
    Frames(1);
    EXPECT_FLOAT_EQ(Music()->volume, 0);
    effects->SwapAudio();
    EXPECT_EQ(Voices("swap"), 1);

    // The next scene's player starts from what was stored.
    world().DestroyImmediate(music->gameObject());
    // 0.5 is a value neither switch position gives, so the 1 read below must come from the new
    // player applying the stored sound_on, which was turned back on above.
    AudioListener::SetVolume(0.5f);
    MakeMusic();
    EXPECT_FLOAT_EQ(Music()->volume, 0);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(BackgroundMusicTest, FadesTakeOneSecondAndOnlyWhileTheMusicIsOn) {
    BackgroundMusic* music = MakeMusic();
    AudioSource& source = *music->m_audioSource;
    music->FadeOut();
    // 25 frames are 0.5 s, half of the fade, so the volume is near 0.5. The next 30 bring the
    // total to 1.1 s, just past its end.
    Frames(25);
    EXPECT_NEAR(source.volume, 0.5f, 0.03f);
    Frames(30);
    EXPECT_FLOAT_EQ(source.volume, 0);
    music->FadeIn();
    Frames(60);
    EXPECT_FLOAT_EQ(source.volume, 1);

    music->SetMusicState(false);
    music->FadeIn();
    // 0.6 s would have raised the volume to about 0.6 if the fade had run with the music off.
    Frames(30);
    EXPECT_FLOAT_EQ(source.volume, 0);
}

TEST_F(BackgroundMusicTest, ARewardedVideoPausesTheMusicUntilItEnds) {
    BackgroundMusic* music = MakeMusic();
    // Pausing and resuming take effect inside Emit, since no frame runs before either check. The
    // paused voice stays in the backend's list.
    CommonService::adPlaying.Emit(true);
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->paused);
    Frames(50);
    CommonService::adPlaying.Emit(false);
    EXPECT_FALSE(Music()->paused);
    EXPECT_TRUE(music->m_audioSource->IsPlaying());
    // The player stops listening with its scene.
    world().DestroyImmediate(music->gameObject());
    // The signal is static and outlives the player, so a listener left behind would be called on a
    // destroyed component.
    EXPECT_EQ(CommonService::adPlaying.ListenerCount(), 0);
}

} // namespace

namespace {

// The map's and the play scene's music are long pieces: a loop of a few bars is heard as repetition
// within a minute.
TEST(ShippedMusic, EachPieceLastsAtLeastAMinuteAndAHalf) {
    const std::filesystem::path previous = Resources::Root();
    Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    for (const char* piece : {"Sounds/Music/MapMusic", "Sounds/Music/PlayMusic"}) {
        AudioClipRef clip = AudioClip::Load(piece);
        ASSERT_NE(clip, nullptr) << piece;
        EXPECT_GE(clip->length, 90.0) << piece;
    }
    Resources::SetRoot(previous);
}

} // namespace
