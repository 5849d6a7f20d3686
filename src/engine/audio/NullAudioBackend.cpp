/*
 * Records each requested voice in a map instead of playing it, and an entry stays until it is
 * stopped, released or, for music, replaced.
 */
#include "engine/audio/NullAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"

namespace cw {

VoiceId NullAudioBackend::Play(const AudioClip& clip, bool loop, float volume, bool music) {
    const VoiceId id = NewVoiceId();
    if (music) {
        // Keeps one music voice at a time. Ids are not reused, so erasing one already gone has no
        // effect.
        voices_.erase(music_);
        music_ = id;
    }
    voices_[id] = Voice{clip.name, volume, loop, music, false};
    return id;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

// The pointer stays valid until that voice is removed.
const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

} // namespace cw
