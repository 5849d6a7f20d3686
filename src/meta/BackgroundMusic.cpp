#include "meta/BackgroundMusic.hpp"

#include "progress/InitialPlayerPrefs.hpp"

#include "engine/app/Time.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

#include <algorithm>

namespace cw {

CW_REGISTER_COMPONENT(BackgroundMusic);

namespace {

bool SwitchOn(std::string_view key) {
    return KeyValueStore::Default().GetInt(key, 1) == 1;
}

} // namespace

void BackgroundMusic::Bind(FieldBinder& b, BackgroundMusic& m) {
    b.Ref("m_audioSource", m.m_audioSource);
}

void BackgroundMusic::Start() {
    if (!m_audioSource) m_audioSource = gameObject()->GetComponent<AudioSource>();
    if (AudioSource* source = m_audioSource.Get()) {
        source->ignoreListenerVolume = true;
        source->volume = SwitchOn(InitialPlayerPrefs::kMusicOn) ? 1.f : 0.f;
    }
    AudioListener::SetVolume(SwitchOn(InitialPlayerPrefs::kSoundOn) ? 1.f : 0.f);
}

void BackgroundMusic::SetMusicState(bool on) {
    if (AudioSource* source = m_audioSource.Get()) source->volume = on ? 1.f : 0.f;
    KeyValueStore::Default().SetInt(InitialPlayerPrefs::kMusicOn, on ? 1 : 0);
}

void BackgroundMusic::SetAudioListenerState(bool on) {
    AudioListener::SetVolume(on ? 1.f : 0.f);
    KeyValueStore::Default().SetInt(InitialPlayerPrefs::kSoundOn, on ? 1 : 0);
}

void BackgroundMusic::ADStart() {
    if (AudioSource* source = m_audioSource.Get()) source->Pause();
}

void BackgroundMusic::ADFinish() {
    if (AudioSource* source = m_audioSource.Get()) source->UnPause();
}

void BackgroundMusic::FadeIn() {
    if (!SwitchOn(InitialPlayerPrefs::kMusicOn)) return;
    StopSequence(fade_);
    fade_ = StartSequence(FadeTo(0, 1));
}

void BackgroundMusic::FadeOut() {
    if (!SwitchOn(InitialPlayerPrefs::kMusicOn)) return;
    StopSequence(fade_);
    fade_ = StartSequence(FadeTo(1, 0));
}

void BackgroundMusic::PauseForAd() {
    if (BackgroundMusic* music = Ins()) music->ADStart();
}

void BackgroundMusic::ResumeAfterAd() {
    if (BackgroundMusic* music = Ins()) music->ADFinish();
}

Sequence BackgroundMusic::FadeTo(float from, float to) {
    constexpr float kDuration = 1;
    float progress = 0;
    for (;;) {
        const float step = 1 / kDuration * Time::deltaTime();
        progress += step;
        if (AudioSource* source = m_audioSource.Get())
            source->volume = from + (to - from) * std::clamp(progress, 0.f, 1.f);
        if (progress > 1) co_return;
        co_await NextFrame();
    }
}

} // namespace cw
