#pragma once

#include "engine/audio/AudioBackend.hpp"

#include <map>
#include <string>

namespace cw {

// Plays nothing but remembers what it was asked to play, so the game runs the same without a
// sound device and tests can see what would be heard.
class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip; // clip name
        float volume = 0;
        bool loop = false;
        bool music = false;
        bool paused = false;
    };

    bool HasDevice() const override { return false; }
    VoiceId Play(const AudioClip& clip, bool loop, float volume, bool music) override;
    bool IsLive(VoiceId voice) const override { return voices_.contains(voice); }
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override { voices_.erase(voice); }
    void Release(VoiceId voice) override { voices_.erase(voice); }

    // Voices started and neither stopped, replaced nor released.
    const std::map<VoiceId, Voice>& Voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;

private:
    std::map<VoiceId, Voice> voices_;
    VoiceId music_ = 0;
};

} // namespace cw
