/*
 * Plays one clip on a timer. Start either plays at once or leaves the first play to Update, which
 * adds up frame time until waitTime has passed and the loopTime countdown has run out. Without
 * loopCheck the component destroys itself after its first play; with it, each play in Update
 * restarts the countdown.
 */
#include "meta/SoundPlayTime.hpp"

#include "meta/AudioManager.hpp"

#include "engine/app/Time.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"

namespace cw {

CW_REGISTER_COMPONENT(SoundPlayTime);

void SoundPlayTime::Bind(FieldBinder& b, SoundPlayTime& s) {
    b.Field("playOnAwake", s.playOnAwake);
    b.Field("loopCheck", s.loopCheck);
    b.Field("waitTime", s.waitTime);
    b.Field("loopWaitTime", s.loopWaitTime);
    BindClip(b, "sound01", s.sound01);
    b.Ref("audioSource", s.audioSource);
}

void SoundPlayTime::Play() {
    // Through the effects player, so the sound switch holds.
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySingleSound(sound01);
}

void SoundPlayTime::Start() {
    loopTime = loopWaitTime;
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    if (audioSource) audioSource->playOnAwake = playOnAwake;
    if (playOnAwake) {
        Play();
        if (!loopCheck) gameObject()->GetWorld().Destroy(static_cast<Component*>(this));
        return;
    }
    // Zero lets waitTime alone decide when the first play comes.
    loopTime = 0;
}

void SoundPlayTime::Update() {
    const auto dt = static_cast<float>(Time::deltaTime());
    loopTime -= dt;
    timer += dt;
    // Both clocks must agree: with loopCheck on, playOnAwake off, waitTime 2 and loopWaitTime 5,
    // the plays come at about 2, 7 and 12 seconds.
    if (timer >= waitTime && loopTime <= 0 && !flag) {
        Play();
        loopTime = loopWaitTime;
        if (!loopCheck) gameObject()->GetWorld().Destroy(static_cast<Component*>(this));
    }
}

} // namespace cw
