/*
 * Plays voices through SDL_mixer and maps voice ids to the channels they occupy. Open brings up
 * SDL audio, the mixer and the device, and the destructor takes them down in reverse. Play loads a
 * clip through a per-file cache, starts it on an effect channel or as music, and hands out a new
 * id. The other calls look that id up and do nothing once its channel or the music has passed to
 * another voice.
 */
#include "engine/audio/MixerBackend.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace cw {
namespace {

// Scales 0..1 to the mixer's integer range of 0 to 128: 0.5 becomes 64, and values outside the
// range are clamped.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerBackend::MixerBackend() : channelVoice_(kChannels, 0) {}

std::unique_ptr<MixerBackend> MixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Missing OGG support is not a failure, since WAV files still play.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning("[Audio] no OGG support in SDL_mixer ({}); WAV only", std::string(Mix_GetError()));
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is copied before the clean-up calls, which undo the steps that had already
        // succeeded.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_unique cannot be used here.
    return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
    // Playback is halted before the chunks and music are freed, and these are freed before the
    // device closes, so nothing being mixed loses its data.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_)
        Mix_FreeChunk(chunk);
    for (auto& [file, music] : musics_)
        Mix_FreeMusic(music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerBackend::Chunk(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Error("[Audio] cannot decode \"{}\": {}", clip.path, std::string(Mix_GetError()));
    // A failed load is cached as null, so the file is not decoded or logged again on each play.
    chunks_.emplace(key, chunk);
    return chunk;
}

Mix_Music* MixerBackend::Music(const AudioClip& clip) {
    const std::string key = clip.file.string();
    if (auto it = musics_.find(key); it != musics_.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(key.c_str());
    if (!music) Log::Error("[Audio] cannot stream \"{}\": {}", clip.path, std::string(Mix_GetError()));
    musics_.emplace(key, music);
    return music;
}

// Both tables must agree: the channel a voice was given counts only while that channel still names
// the voice.
int MixerBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
    return it->second;
}

VoiceId MixerBackend::Play(const AudioClip& clip, bool loop, float volume, bool music) {
    if (music) {
        Mix_Music* m = Music(clip);
        if (!m) return 0;
        Mix_VolumeMusic(MixVolume(volume));
        // The two play calls count differently: music takes the number of plays, so 1 is once,
        // while a channel takes extra repeats, so 0 is once. In both, -1 loops forever.
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) return 0;
        // Overwriting music_ is what ends the previous music voice, as IsLive no longer matches
        // its id.
        return music_ = NewVoiceId();
    }
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return 0;
    // With every channel busy, the one playing longest is halted and reused.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        channel = Mix_GroupOldest(-1);
        if (channel < 0) return 0;
        Mix_HaltChannel(channel);
    }
    // Volume first, so the first mixed buffer is already at the right level.
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    const VoiceId id = NewVoiceId();
    // Forgets the voice that held this channel before, so its owner sees it as no longer live. If
    // the channel had none, the id is 0 and nothing is erased.
    voiceChannel_.erase(channelVoice_[channel]);
    channelVoice_[channel] = id;
    voiceChannel_[id] = channel;
    return id;
}

bool MixerBackend::IsLive(VoiceId voice) const {
    // music_ is 0 when no music is tracked, so without this test the id 0 would count as live.
    if (voice == 0) return false;
    return voice == music_ || ChannelOf(voice) >= 0;
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
    if (voice != 0 && voice == music_) Mix_VolumeMusic(MixVolume(volume));
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void MixerBackend::SetPaused(VoiceId voice, bool paused) {
    if (voice != 0 && voice == music_) paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    if (int c = ChannelOf(voice); c >= 0) paused ? Mix_Pause(c) : Mix_Resume(c);
}

// Clears both tables as well as halting, so the id is dead at once and a second Stop does nothing.
void MixerBackend::Stop(VoiceId voice) {
    if (voice != 0 && voice == music_) {
        Mix_HaltMusic();
        music_ = 0;
    }
    if (int c = ChannelOf(voice); c >= 0) {
        Mix_HaltChannel(c);
        channelVoice_[c] = 0;
        voiceChannel_.erase(voice);
    }
}

void MixerBackend::Release(VoiceId voice) {
    // The sound ends by itself; only the bookkeeping goes, so a late tail is not cut off.
    if (voice != 0 && voice == music_) music_ = 0;
    if (int c = ChannelOf(voice); c >= 0) {
        channelVoice_[c] = 0;
        voiceChannel_.erase(voice);
    }
}

} // namespace cw
