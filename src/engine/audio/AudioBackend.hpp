#pragma once

#include <cstdint>

namespace cw {

struct AudioClip;

// Identifies one playing sound; 0 is none. Unique for the whole process, so an id kept across a
// restart of the sound service never names a newer voice.
using VoiceId = uint64_t;
inline VoiceId NewVoiceId() {
    static VoiceId next = 1;
    return next++;
}

// What actually makes sound: SDL_mixer, or nothing at all. Sources keep the timing themselves (on
// the game's unscaled clock), so a backend only starts, changes and stops voices.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool HasDevice() const = 0;
    // Starts `clip` on an effect channel, or on the streamed music channel (one music at a time: a new
    // music voice replaces the previous one). 0 when it could not start.
    virtual VoiceId Play(const AudioClip& clip, bool loop, float volume, bool music) = 0;
    // False once the voice was stopped, or replaced by another voice on its channel.
    virtual bool IsLive(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // The voice's clip has run to its end on the game clock; the backend may forget it.
    virtual void Release(VoiceId voice) = 0;
};

} // namespace cw
