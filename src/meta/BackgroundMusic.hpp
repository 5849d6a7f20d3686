#pragma once

#include "engine/core/Handle.hpp"
#include "engine/scene/Singleton.hpp"
#include "engine/sequence/Sequence.hpp"

namespace cw {

class AudioSource;
class FieldBinder;

// The music player: the music switch acts on its own source, the sound switch on the listener
// volume (so on every other sound); it pauses while a rewarded video plays.
class BackgroundMusic : public Singleton<BackgroundMusic> {
public:
    enum class Fade { In = 0, Out = 1 };

    Handle<AudioSource> m_audioSource;

    static void Bind(FieldBinder& b, BackgroundMusic& m);
    void Start() override;

    void SetMusicState(bool on);
    void SetAudioListenerState(bool on);
    void ADStart();
    void ADFinish();
    // Over 1 s, only while the music switch is on.
    void FadeIn();
    void FadeOut();

    // The scene's player when it has one, so callers need not check.
    static void PauseForAd();
    static void ResumeAfterAd();

private:
    Sequence FadeTo(float from, float to);
    SequenceHandle fade_;
};

} // namespace cw
