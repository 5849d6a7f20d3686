#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Signal.hpp"
#include "engine/scene/Singleton.hpp"

namespace cw {

class AudioSource;
class FieldBinder;

// A scene's music player. The music switch acts on its own source, the sound switch on the
// listener volume, which the music source ignores: each switch silences only its own half.
class BackgroundMusic : public SceneSingleton<BackgroundMusic> {
public:
    enum class Fade { In = 0, Out = 1 };

    Handle<AudioSource> m_audioSource;

    static void Bind(FieldBinder& b, BackgroundMusic& m);
    void Awake() override;
    void Start() override;

    void SetMusicState(bool on);
    void SetAudioListenerState(bool on);
    // Rewarded videos: the music holds still while one plays and goes on where it was.
    void ADStart();
    void ADFinish();
    // Over one second, only while the music switch is on.
    void FadeIn();
    void FadeOut();

    // The stored switches; a player who never chose hears both.
    static bool MusicOn();
    static bool SoundOn();
    // Stores the music (`music`) or the sound switch without a player to apply it.
    static void StoreSwitch(bool music, bool on);

private:
    Sequence Fading(Fade fade);
    SequenceHandle fading_;
    ScopedConnection adPlaying_;
};

} // namespace cw
