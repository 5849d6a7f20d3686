/*
 * Checks clips and audio sources, first on a silent backend whose voices can be inspected and then
 * on SDL's own drivers. The fixture points resources at the test assets, empties the caches and
 * starts the silent service; tests then play a source, step the game clock in frames of 0.02 s and
 * compare the source's state with the backend's voices. The device tests shut that service down
 * first and choose a driver through an SDL hint, which has to happen before Audio::Init. The last
 * of them reads back the mixed samples from a file.
 */
#include "support/AppTest.hpp"

#include "engine/app/Time.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/templates/Templates.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace cw;

namespace {

class AudioTest : public test::AppTest {
protected:
    AudioTest() {
        Resources::SetRoot(CRUMBWISE_FIXTURE_DIR "/assets");
        Templates::ClearCache();
        AudioClip::ClearCache();
        Audio::InitSilent();
    }
    // The app belongs to the base class, whose destructor runs after this body. Without the
    // explicit reset the sources would outlive the audio service.
    ~AudioTest() override {
        app.reset(); // sources stop before the service goes
        Audio::Shutdown();
        AudioClip::ClearCache();
        Templates::ClearCache();
        Resources::SetRoot(CRUMBWISE_ASSET_DIR);
    }

    // The cast throws std::bad_cast if another backend is active, so use this only while the
    // silent one is running.
    static NullAudioBackend& Silent() { return dynamic_cast<NullAudioBackend&>(Audio::Backend()); }

    // A null path, or one that fails to load, gives a source without a clip. playOnAwake is turned
    // off so that a test decides itself when playback starts.
    AudioSource* MakeSource(const char* clipPath, bool loop = false) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clipPath ? AudioClip::Load(clipPath) : nullptr;
        s->loop = loop;
        return s;
    }

    // The one live voice of the silent backend playing `clip`, or nullptr.
    static const NullAudioBackend::Voice* VoiceOf(const std::string& clip) {
        // The result points into the backend's own list and is good only while that voice lives,
        // so fetch it again after stepping frames or stopping a source.
        const NullAudioBackend::Voice* found = nullptr;
        for (const auto& [id, v] : Silent().Voices())
            if (v.clip == clip) found = &v;
        return found;
    }
};

TEST_F(AudioTest, ClipsReadLengthAndFormatFromTheirFiles) {
    struct Case {
        const char* path;
        const char* name;
        // beep lasts 5512 / 22050, just under 0.25 s, so it ends between frames 12 and 13. tone
        // lasts 0.5 s, which is 25 frames. The timing tests below build on these two lengths.
        double length;
        int frequency, channels;
    } cases[] = {
        {"Sounds/beep", "beep", 5512.0 / 22050, 22050, 1},
        {"Sounds/tone", "tone", 0.5, 44100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioClipRef clip = AudioClip::Load(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_NEAR(clip->length, c.length, 1e-6);
        EXPECT_EQ(clip->frequency, c.frequency);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(AudioClip::Load(c.path), clip); // cached
    }
}

TEST_F(AudioTest, MissingAndBrokenClipsAreLoggedOnceAndPlayNothing) {
    struct Case {
        const char* path;
        std::string error;
    } cases[] = {
        {"Sounds/none", "[Audio] no sound at \"Sounds/none\""},
        {"Sounds/broken",
         "[Audio] \"" CRUMBWISE_FIXTURE_DIR "/assets/Sounds/broken.wav\" is not a WAV or OGG Vorbis sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        // The second load fails without a second log entry, so a failed path is remembered just as
        // a loaded clip is.
        EXPECT_EQ(AudioClip::Load(c.path), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Entries()[0].message, c.error);
        AudioSource* s = MakeSource(c.path);
        s->Play();
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_TRUE(Silent().Voices().empty());
    }
}

TEST_F(AudioTest, PlayingLastsTheClipLengthOnTheClock) {
    struct Case {
        const char* clip;
        bool loop;
        // 12 frames are 0.24 s, still inside beep, and 13 are 0.26 s, past its end. tone is
        // checked at 24 and 26 frames, leaving out the exact border at 25.
        int frames;
        bool playing;
    } cases[] = {
        {"Sounds/beep", false, 0, true},   {"Sounds/beep", false, 12, true},
        {"Sounds/beep", false, 13, false}, {"Sounds/tone", false, 24, true},
        {"Sounds/tone", false, 26, false}, {"Sounds/beep", true, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.clip << " loop " << c.loop << " after " << c.frames << " frames");
        AudioSource* s = MakeSource(c.clip, c.loop);
        s->Play();
        Frames(c.frames);
        EXPECT_EQ(s->IsPlaying(), c.playing);
        // A voice that ran out is let go by the backend too.
        EXPECT_EQ(VoiceOf(s->clip->name) != nullptr, c.playing);
        // Destroying the object must end its voice even when it loops; a leftover one would be
        // found by VoiceOf in the next case.
        world().DestroyImmediate(s->gameObject());
        EXPECT_TRUE(Silent().Voices().empty());
    }
}

TEST_F(AudioTest, PlayRestartsTheMainClipAndTimeScaleDoesNotSlowIt) {
    AudioSource* s = MakeSource("Sounds/beep");
    // With the time scale at 0 the position still moves 0.2 s in 10 frames, so playback follows
    // unscaled time.
    Time::SetTimeScale(0);
    s->Play();
    Frames(10);
    EXPECT_NEAR(s->PlaybackPosition(), 0.2, 1e-6);
    s->Play(); // from the start again, instead of the earlier play
    EXPECT_EQ(s->PlaybackPosition(), 0);
    EXPECT_EQ(Silent().Voices().size(), 1u);
    Frames(10);
    EXPECT_TRUE(s->IsPlaying());
    // 0.2 counts from the second Play. Had the first one gone on, 20 frames would be 0.4 s and the
    // clip would be over.
    EXPECT_NEAR(s->PlaybackPosition(), 0.2, 1e-6);
    EXPECT_EQ(Silent().Voices().size(), 1u);
    Frames(3);
    EXPECT_FALSE(s->IsPlaying());
    // A clip that has run out reports position 0, not its length.
    EXPECT_EQ(s->PlaybackPosition(), 0);
}

TEST_F(AudioTest, OneShotsOverlapTheMainClipAndStopEndsThemAll) {
    AudioSource* s = MakeSource("Sounds/tone");
    s->volume = 0.8f;
    s->Play();
    const AudioClipRef beep = AudioClip::Load("Sounds/beep");
    s->PlayOneShot(beep, 0.5f);
    s->PlayOneShot(beep, 0.5f);
    EXPECT_EQ(s->clip->name, "tone");
    ASSERT_EQ(Silent().Voices().size(), 3u);
    // A one-shot's own volume is multiplied by the source's: 0.5 * 0.8 = 0.4.
    for (const auto& [id, v] : Silent().Voices())
        EXPECT_FLOAT_EQ(v.volume, v.clip == "beep" ? 0.4f : 0.8f);

    Frames(13); // the one-shots are over, the main clip is not
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_EQ(Silent().Voices().size(), 1u);
    EXPECT_NE(VoiceOf("tone"), nullptr);

    // A one-shot is started again so that Stop has both kinds of voice to end.
    s->PlayOneShot(beep);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(Silent().Voices().empty());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, ListenerVolumeScalesSourcesThatDoNotIgnoreIt) {
    struct Case {
        float listener, volume;
        bool ignore;
        // Source volume times listener volume, 0.8 * 0.5 = 0.4, or the source volume alone when
        // the listener is ignored.
        float heard;
    } cases[] = {
        {0.5f, 0.8f, false, 0.4f}, {0.5f, 0.8f, true, 0.8f}, {0, 1, false, 0},
        {0, 1, true, 1},           {1, 0.25f, false, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "listener " << c.listener << " ignore " << c.ignore);
        AudioListener::SetVolume(c.listener);
        AudioSource* s = MakeSource("Sounds/tone", true);
        s->volume = c.volume;
        s->ignoreListenerVolume = c.ignore;
        s->Play();
        ASSERT_NE(VoiceOf("tone"), nullptr);
        EXPECT_FLOAT_EQ(VoiceOf("tone")->volume, c.heard);

        // Changes reach what already plays within a frame.
        AudioListener::SetVolume(1 - c.listener);
        Frames(1);
        EXPECT_FLOAT_EQ(VoiceOf("tone")->volume, c.ignore ? c.volume : c.volume * (1 - c.listener));
        // The flag is flipped with the volume at 1, so a source that ignored the listener now
        // follows it and the other way round. The second row goes from 0.8 to 1 - 0.5 = 0.5.
        s->ignoreListenerVolume = !c.ignore;
        s->volume = 1;
        Frames(1);
        EXPECT_FLOAT_EQ(VoiceOf("tone")->volume, c.ignore ? 1 - c.listener : 1);
        world().DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioTest, PauseHoldsTheClipWhereItWas) {
    AudioSource* s = MakeSource("Sounds/beep");
    s->Play();
    Frames(5);
    s->Pause();
    // 50 frames are a full second, four times the clip, so it would be over if pausing did not
    // stop its clock. The voice stays with the backend, marked as paused.
    Frames(50);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    ASSERT_NE(VoiceOf("beep"), nullptr);
    EXPECT_TRUE(VoiceOf("beep")->paused);
    s->UnPause();
    EXPECT_FALSE(VoiceOf("beep")->paused);
    // 5 frames before the pause and 7 after it make 12. One more passes the end of the clip.
    Frames(7); // 0.24 s played in all
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->PlaybackPosition(), 0.24, 1e-6);
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, TemplateSourcePlaysOnEnableAndStopsWhenHidden) {
    GameObject* jingle = Templates::Instantiate("Prefabs/Jingle");
    ASSERT_NE(jingle, nullptr);
    auto* s = jingle->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.3f);
    EXPECT_TRUE(s->IsPlaying());
    ASSERT_NE(VoiceOf("beep"), nullptr);
    EXPECT_FLOAT_EQ(VoiceOf("beep")->volume, 0.3f);

    Frames(5);
    // Hiding stops the source rather than pausing it: the voice is gone, and showing the object
    // again plays from 0 although 0.1 s had been heard.
    jingle->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(Silent().Voices().empty());
    jingle->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->PlaybackPosition(), 0, 1e-9);

    LogCapture log;
    jingle->SetActive(false);
    // Play on an inactive object starts nothing and logs a warning that names the object and the
    // clip.
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Audio] Jingle: cannot play \"beep\" on an inactive source"));
}

TEST_F(AudioTest, OneMusicAtATimeAndOneShotsStayEffects) {
    AudioSource* first = MakeSource("Sounds/tone", true);
    AudioSource* second = MakeSource("Sounds/tone", true);
    first->music = second->music = true;
    first->Play();
    ASSERT_NE(VoiceOf("tone"), nullptr);
    EXPECT_TRUE(VoiceOf("tone")->music);
    // Starting a second music source stops the first. Both play the same clip, so the voice count
    // shows that one was really let go and not just marked as stopped.
    second->Play();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(Silent().Voices().size(), 1u);

    // A one-shot from a music source is not music itself. If it were, it would stop the very track
    // it plays over.
    second->PlayOneShot(AudioClip::Load("Sounds/beep"));
    ASSERT_NE(VoiceOf("beep"), nullptr);
    EXPECT_FALSE(VoiceOf("beep")->music);
    EXPECT_TRUE(second->IsPlaying());
}

class AudioDevice : public AudioTest {
protected:
    // The base constructor has already started the silent service. It is shut down here so that
    // each test can set its driver hint and call Audio::Init itself.
    AudioDevice() { Audio::Shutdown(); }
    // This runs before the base destructor, so the driver choice is cleared first and does not
    // carry over into later tests.
    ~AudioDevice() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(AudioDevice, NoDeviceWarnsOnceAndPlaysSilently) {
    // Override priority makes the hint win over an SDL_AUDIODRIVER environment variable, which a
    // build machine may well have set.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "nosuchdriver", SDL_HINT_OVERRIDE);
    LogCapture log;
    EXPECT_FALSE(Audio::Init());
    // Trying again fails in the same way but must not log a second warning.
    EXPECT_FALSE(Audio::Init());
    EXPECT_FALSE(Audio::HasDevice());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message,
              "[Audio] no sound device (Audio target 'nosuchdriver' not available); the game plays silently");
    AudioSource* s = MakeSource("Sounds/beep");
    s->Play();
    // Without a device the clip still takes its time on the game clock: 0.24 s is inside beep, and
    // the next frame is past it.
    Frames(12);
    EXPECT_TRUE(s->IsPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioDevice, DummyDeviceRunsTheMixerWithTheSameTiming) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_TRUE(Audio::Init());
    EXPECT_TRUE(Audio::HasDevice());
    AudioSource* music = MakeSource("Sounds/tone", true);
    music->music = true;
    music->Play();
    AudioSource* s = MakeSource("Sounds/beep");
    s->Play();
    s->PlayOneShot(s->clip);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(s->IsPlaying());
    // 0.26 s ends beep here as it does on the silent backend, while the looping music goes on
    // until Stop.
    Frames(13);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
}

// The mixed output of the disk driver: what the player would hear, sample by sample.
TEST_F(AudioDevice, MixedOutputIsScaledBySourceAndListenerVolume) {
    struct Case {
        float volume, listener;
        // In the second case the clip's 0.5 is scaled by 0.5 twice, giving 0.125.
        double expectedPeak; // of 32767; the clip's own peak is 0.5
    } cases[] = {{1, 1, 0.5}, {0.5f, 0.5f, 0.125}};
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::filesystem::path out =
        std::filesystem::temp_directory_path() / ("cw_mix_" + std::to_string(::getpid()) + ".raw");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " listener " << c.listener);
        std::filesystem::remove(out);
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        // SDL's disk driver writes the mixed buffers to the file named by SDL_DISKAUDIOFILE. It
        // reads the name when the device is opened, so the variable must be set before Init.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        ASSERT_TRUE(Audio::Init());
        AudioListener::SetVolume(c.listener);
        AudioSource* s = MakeSource("Sounds/beep");
        // The volume is set before Play because no frame runs while the mixer works through the
        // clip, so a later change would not reach the voice.
        s->volume = c.volume;
        s->Play();
        // The device's own thread mixes and writes at its own pace, slower under load: wait for the
        // mixer to run through the whole clip rather than for some wall-clock time. Closing the device
        // then lets that thread write the buffer holding the clip's end.
        while (Mix_Playing(-1) > 0)
            SDL_Delay(5);
        // Read now, since the next line destroys the source.
        const double clipSeconds = s->clip->length;
        world().DestroyImmediate(s->gameObject());
        // Closing the device finishes the file before it is read, and lets the next case open a
        // new device with its own output.
        Audio::Shutdown();

        std::ifstream in(out, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 44.1 kHz stereo 16-bit: at least the whole clip was written.
        ASSERT_GE(bytes.size(), static_cast<size_t>(clipSeconds * 44100) * 4);
        int peak = 0;
        // Samples are two bytes each; the i + 1 test drops an odd byte at the end.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            // The low byte comes first. Going through uint8_t keeps a negative char from spreading
            // its sign bits: 0x00 and 0xC0 make 0xC000, which is -16384 as a 16-bit sample.
            const auto sample = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                     (static_cast<uint8_t>(bytes[i + 1]) << 8));
            // Widened to int first, so that -32768 can become 32768.
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        }
        // The tolerance is 5 percent of the expected peak, so the quiet case is held to 0.00625
        // and the loud one to 0.025.
        EXPECT_NEAR(peak / 32767.0, c.expectedPeak, c.expectedPeak * 0.05);
    }
    std::filesystem::remove(out);
    ::unsetenv("SDL_DISKAUDIOFILE");
}

} // namespace
