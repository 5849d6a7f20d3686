/*
 * Keeps one backend and one listener volume for the whole process behind static calls. Init tries
 * the real device and falls back to a silent backend, while Backend creates a silent one on
 * demand. Whichever runs first settles the choice: after an early Backend call, Init returns false
 * without trying a device, until Shutdown clears the state.
 */
#include "engine/audio/Audio.hpp"

#include "engine/audio/MixerBackend.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <memory>

namespace cw {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    float listenerVolume = 1;
};

State& S() {
    static State state;
    return state;
}

} // namespace

bool Audio::Init() {
    State& s = S();
    if (s.backend) return s.backend->HasDevice();
    std::string error;
    s.backend = MixerBackend::Open(error);
    if (s.backend) return true;
    Log::Warning("[Audio] no sound device ({}); the game plays silently", error);
    s.backend = std::make_unique<NullAudioBackend>();
    return false;
}

// Shutdown comes first, so a backend already in use is dropped and the listener volume returns to
// 1.
void Audio::InitSilent() {
    Shutdown();
    S().backend = std::make_unique<NullAudioBackend>();
}

void Audio::Shutdown() {
    S().backend.reset();
    S().listenerVolume = 1;
}

bool Audio::HasDevice() {
    return S().backend && S().backend->HasDevice();
}

AudioBackend& Audio::Backend() {
    State& s = S();
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

float AudioListener::volume() {
    return S().listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    S().listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

} // namespace cw
