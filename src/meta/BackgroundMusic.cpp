/*
 * Keeps two stored switches and what is heard in step: the music switch sets the volume of one
 * audio source, the sound switch the listener volume. Start applies both stored values, and the
 * two setters later apply a change and store it. A fade runs as a sequence held in fading_, so a
 * new one can stop the old one first. A signal about ads pauses and resumes the source.
 */
#include "meta/BackgroundMusic.hpp"

#include "client/CommonService.hpp"
#include "progress/InitialPlayerPrefs.hpp"

#include "engine/app/Time.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <exception>
#include <string_view>

namespace cw {

CW_REGISTER_COMPONENT(BackgroundMusic);

namespace {

constexpr float kFadeSeconds = 1;

// An absent key reads as on because the default is 1, and a store that throws also reads as on; a
// stored number other than 1 reads as off.
bool ReadSwitch(std::string_view key) {
    try {
        return KeyValueStore::Default().GetInt(key, 1) == 1;
    } catch (const std::exception& e) {
        Log::Error("[BackgroundMusic] cannot read \"{}\": {}", key, e.what());
        return true;
    }
}

void StoreKey(std::string_view key, bool on) {
    try {
        KeyValueStore::Default().SetInt(key, on ? 1 : 0);
    } catch (const std::exception& e) {
        Log::Error("[BackgroundMusic] cannot store \"{}\": {}", key, e.what());
    }
}

} // namespace

void BackgroundMusic::Bind(FieldBinder& b, BackgroundMusic& m) {
    b.Ref("m_audioSource", m.m_audioSource);
}

void BackgroundMusic::Awake() {
    Singleton<BackgroundMusic>::Awake();
    if (!m_audioSource) m_audioSource = GetComponent<AudioSource>();
    adPlaying_ = CommonService::adPlaying.Connect([this](bool playing) { playing ? ADStart() : ADFinish(); });
}

bool BackgroundMusic::MusicOn() {
    return ReadSwitch(InitialPlayerPrefs::kMusicOn);
}

bool BackgroundMusic::SoundOn() {
    return ReadSwitch(InitialPlayerPrefs::kSoundOn);
}

void BackgroundMusic::StoreSwitch(bool music, bool on) {
    // Only the sound switch can take effect here, as the listener volume needs no player instance;
    // a player picks up the stored music switch in its Start.
    if (!music) AudioListener::SetVolume(on ? 1.0f : 0.0f);
    StoreKey(music ? InitialPlayerPrefs::kMusicOn : InitialPlayerPrefs::kSoundOn, on);
}

void BackgroundMusic::Start() {
    if (m_audioSource) {
        // Without this, a listener volume of 0 for a switched-off sound would mute the music too.
        m_audioSource->ignoreListenerVolume = true;
        m_audioSource->volume = MusicOn() ? 1.0f : 0.0f;
    } else {
        Log::Error("[BackgroundMusic] {} has no audio source; the music stays silent", gameObject()->name);
    }
    AudioListener::SetVolume(SoundOn() ? 1.0f : 0.0f);
}

void BackgroundMusic::SetMusicState(bool on) {
    // A running fade writes the volume on each pass, so it must stop first or it would overwrite
    // the value set here.
    if (fading_) StopSequence(fading_);
    fading_ = {};
    if (m_audioSource) m_audioSource->volume = on ? 1.0f : 0.0f;
    StoreKey(InitialPlayerPrefs::kMusicOn, on);
}

void BackgroundMusic::SetAudioListenerState(bool on) {
    AudioListener::SetVolume(on ? 1.0f : 0.0f);
    StoreKey(InitialPlayerPrefs::kSoundOn, on);
}

void BackgroundMusic::ADStart() {
    if (m_audioSource) m_audioSource->Pause();
}

void BackgroundMusic::ADFinish() {
    if (m_audioSource) m_audioSource->UnPause();
}

void BackgroundMusic::FadeIn() {
    // Without the switch test a fade would raise the volume of music the player has turned off.
    if (!MusicOn() || !m_audioSource) return;
    if (fading_) StopSequence(fading_);
    fading_ = StartSequence(Fading(Fade::In));
}

void BackgroundMusic::FadeOut() {
    if (!MusicOn() || !m_audioSource) return;
    if (fading_) StopSequence(fading_);
    fading_ = StartSequence(Fading(Fade::Out));
}

// Starts from a fixed 0 or 1 and not from the current volume. Frame times add up in progress: at
// 0.02 s a frame, 25 passes bring it to 0.5, half volume. The clamp makes the pass that goes
// beyond 1 write exactly the end value.
Sequence BackgroundMusic::Fading(Fade fade) {
    const float from = fade == Fade::In ? 0.0f : 1.0f;
    const float to = 1 - from;
    float progress = 0;
    for (;;) {
        const auto frame = static_cast<float>(Time::deltaTime());
        const float step = frame / kFadeSeconds;
        progress += step;
        if (m_audioSource) m_audioSource->volume = Lerp(from, to, Clamp01(progress));
        if (progress > 1) break;
        co_await Wait(step * frame);
    }
    fading_ = {};
}

} // namespace cw
