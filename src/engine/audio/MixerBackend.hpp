#pragma once

#include "engine/audio/AudioBackend.hpp"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace cw {

// Sound through SDL_mixer: effects are decoded once and mixed on a fixed set of channels (the
// oldest gives way when all are busy), music is streamed on its own channel.
class MixerBackend : public AudioBackend {
public:
    // Opens the sound device; nullptr, with the reason in `error`, when there is none.
    static std::unique_ptr<MixerBackend> Open(std::string& error);
    ~MixerBackend() override;
    MixerBackend(const MixerBackend&) = delete;
    MixerBackend& operator=(const MixerBackend&) = delete;

    bool HasDevice() const override { return true; }
    VoiceId Play(const AudioClip& clip, bool loop, float volume, bool music) override;
    bool IsLive(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;

private:
    static constexpr int kChannels = 32;
    MixerBackend();
    Mix_Chunk* Chunk(const AudioClip& clip);
    Mix_Music* Music(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;

    std::vector<VoiceId> channelVoice_;
    std::unordered_map<VoiceId, int> voiceChannel_;
    VoiceId music_ = 0;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> musics_;
};

} // namespace cw
