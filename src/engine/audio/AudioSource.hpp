#pragma once

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace cw {

class FieldBinder;

// Plays sounds from a scene object: its main clip (Play/Stop, looping or not) and any number of
// overlapping one-shots. Whether it plays follows the clip lengths on the game's unscaled clock,
// the same with or without a sound device. Changes to volume, the listener volume or
// ignoreListenerVolume reach what is playing within the frame's Update. Disabling it stops it;
// enabling it plays the clip when playOnAwake is set.
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool ignoreListenerVolume = false;
    // On the streamed music channel (one music at a time) rather than an effect channel.
    bool music = false;

    static void Bind(FieldBinder& b, AudioSource& s);

    // Plays `clip` from its start, replacing the main clip's earlier play; one-shots go on.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once at volume × volumeScale, over whatever else this source plays.
    void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);
    // True while the main clip or a one-shot sounds; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    // Seconds into the main clip (0 when it does not play).
    double PlaybackPosition() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Every voice already has its volume: the frame would only let ended voices go, which can wait.
    bool Idle(const TimeState& next) const override;
    void OnDestroy() override;

private:
    struct Voice {
        VoiceId id = 0;
        AudioClipRef clip;
        double start = 0;
        double pausedAt = -1; // clock time it was paused at, or -1
        float scale = 1;
        float sentVolume = -1;
        bool main = false;
        bool loop = false;
    };

    static double Now();
    bool Sounding(const Voice& v, double now) const;
    float EffectiveVolume(const Voice& v) const;
    void StartVoice(AudioClipRef what, float scale, bool main, bool loopIt);
    void StopVoices(bool mainOnly);
    void Prune();

    std::vector<Voice> voices_;
    bool paused_ = false;
};

} // namespace cw
