#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Handle.hpp"
#include "engine/scene/Component.hpp"

namespace cw {

class AudioSource;
class FieldBinder;

// A sound played once after `waitTime`, or with `loopCheck` every `loopWaitTime` seconds after that;
// with `playOnAwake` at once as well.
class SoundPlayTime : public Component {
public:
    bool playOnAwake = false;
    bool loopCheck = false;
    float timer = 0;
    float waitTime = 0;
    float loopTime = 0;
    float loopWaitTime = 0;
    bool flag = false;
    AudioClipRef sound01;
    Handle<AudioSource> audioSource;

    void Start() override;
    void Update() override;

    static void Bind(FieldBinder& b, SoundPlayTime& s);

private:
    void Play();
};

} // namespace cw
