/*
 * Keeps a list of the voices a source has started and decides from the clock, not from the device,
 * when each one ends. Play and PlayOneShot both go through StartVoice, which registers the voice
 * with the shared backend. Update drops ended voices and sends changed volumes, and disabling or
 * destroying the source stops everything. Voice starts, pauses and lengths are all measured on the
 * App's unscaled time.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/app/App.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(AudioSource);

void AudioSource::Bind(FieldBinder& b, AudioSource& s) {
    BindClip(b, "clip", s.clip);
    b.Field("volume", s.volume);
    b.Field("loop", s.loop);
    b.Field("playOnAwake", s.playOnAwake);
    b.Field("ignoreListenerVolume", s.ignoreListenerVolume);
    b.Field("music", s.music);
}

double AudioSource::Now() {
    return App::Current()->Clock().unscaledTime;
}

// A voice can lose its channel to another source, so the backend is asked first. After that the
// clock decides: a 2-second clip started at 10 sounds until just before 12, and if paused at 11 it
// stays 1 second in for as long as the pause lasts.
bool AudioSource::Sounding(const Voice& v, double now) const {
    if (!Audio::Backend().IsLive(v.id)) return false;
    if (v.loop) return true;
    const double at = v.pausedAt >= 0 ? v.pausedAt : now;
    return at - v.start < v.clip->length;
}

float AudioSource::EffectiveVolume(const Voice& v) const {
    // Clamped before the listener volume is applied: volume 0.8 with scale 2 gives 1, and a
    // listener at 0.5 then makes it 0.5.
    const float own = std::clamp(volume * v.scale, 0.0f, 1.0f);
    return ignoreListenerVolume ? own : own * AudioListener::volume();
}

void AudioSource::StartVoice(AudioClipRef what, float scale, bool main, bool loopIt) {
    if (!what) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("[Audio] {}: cannot play \"{}\" on an inactive source", gameObject()->name, what->name);
        return;
    }
    // Update may have been skipped while Idle was true, so ended voices are cleared here before
    // the list grows.
    Prune();
    Voice v;
    v.clip = std::move(what);
    v.start = Now();
    v.scale = scale;
    v.main = main;
    v.loop = loopIt;
    v.sentVolume = EffectiveVolume(v);
    // One-shots go on effect channels even from a music source: only the main clip streams.
    v.id = Audio::Backend().Play(*v.clip, loopIt, v.sentVolume, music && main);
    // An id of 0 means the backend could not start the sound, so nothing is tracked.
    if (v.id != 0) voices_.push_back(std::move(v));
}

void AudioSource::StopVoices(bool mainOnly) {
    if (voices_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    std::erase_if(voices_, [&](const Voice& v) {
        if (mainOnly && !v.main) return false;
        backend.Stop(v.id);
        return true;
    });
}

void AudioSource::Prune() {
    if (voices_.empty()) return; // a silent source never wakes the sound service
    AudioBackend& backend = Audio::Backend();
    const double now = Now();
    std::erase_if(voices_, [&](const Voice& v) {
        if (Sounding(v, now)) return false;
        backend.Release(v.id);
        return true;
    });
}

void AudioSource::Play() {
    // Resuming first lets paused one-shots carry on with corrected start times; only the old main
    // voice is then stopped.
    if (paused_) UnPause();
    StopVoices(true);
    StartVoice(clip, 1, true, loop);
}

void AudioSource::Stop() {
    StopVoices(false);
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    paused_ = true;
    const double now = Now();
    for (Voice& v : voices_) {
        if (v.pausedAt >= 0) continue;
        v.pausedAt = now;
        Audio::Backend().SetPaused(v.id, true);
    }
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const double now = Now();
    for (Voice& v : voices_) {
        // A one-shot started during the pause was never halted, so its start must not move.
        if (v.pausedAt < 0) continue;
        // Moves the start by the length of the pause. Started at 10, paused at 12 and resumed at
        // 15, the start becomes 13 and the voice is still 2 seconds in.
        v.start += now - v.pausedAt;
        v.pausedAt = -1;
        Audio::Backend().SetPaused(v.id, false);
    }
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    StartVoice(std::move(oneShot), volumeScale, false, false);
}

bool AudioSource::IsPlaying() const {
    const double now = Now();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.pausedAt < 0 && Sounding(v, now); });
}

double AudioSource::PlaybackPosition() const {
    const double now = Now();
    for (const Voice& v : voices_) {
        if (!v.main || !Sounding(v, now)) continue;
        const double elapsed = (v.pausedAt >= 0 ? v.pausedAt : now) - v.start;
        // A looping voice's elapsed time keeps growing, so it is wrapped: 5 seconds into a
        // 2-second loop reports 1.
        return v.loop && v.clip->length > 0 ? std::fmod(elapsed, v.clip->length) : elapsed;
    }
    return 0;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Exact float comparison works because sentVolume came from the same calculation. With no voices
// the source counts as idle.
bool AudioSource::Idle(const TimeState&) const {
    return std::all_of(voices_.begin(), voices_.end(),
                       [this](const Voice& v) { return EffectiveVolume(v) == v.sentVolume; });
}

void AudioSource::Update() {
    Prune();
    if (voices_.empty()) return;
    AudioBackend& backend = Audio::Backend();
    for (Voice& v : voices_) {
        const float target = EffectiveVolume(v);
        if (target == v.sentVolume) continue;
        backend.SetVolume(v.id, target);
        v.sentVolume = target;
    }
}

} // namespace cw
