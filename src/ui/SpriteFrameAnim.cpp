/*
 * Steps through a list of sprites by elapsed time. Play resets the clocks, Update turns the time
 * played into a frame index, and Show writes a changed frame to the renderer and image. After a
 * round, a loop rests or carries surplus time over, while a one-shot stops.
 */
#include "ui/SpriteFrameAnim.hpp"

#include "engine/app/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/templates/ComponentRegistry.hpp"
#include "engine/templates/FieldBinder.hpp"
#include "engine/ui/Image.hpp"

#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(SpriteFrameAnim);

void SpriteFrameAnim::Bind(FieldBinder& b, SpriteFrameAnim& a) {
    b.Field("sprites", a.sprites);
    b.Field("duration", a.duration);
    b.Field("coldTime", a.coldTime);
    b.Field("isLoop", a.isLoop);
    b.Field("playOnLoad", a.playOnLoad);
    b.Field("setNativeSize", a.setNativeSize);
    b.Field("playOnEnable", a.playOnEnable);
    b.Field("ignoreTimeScale", a.ignoreTimeScale);
}

void SpriteFrameAnim::Start() {
    if (playOnLoad) Play();
}

void SpriteFrameAnim::OnEnable() {
    if (playOnEnable) Play();
}

void SpriteFrameAnim::Play() {
    // Update divides by duration and indexes sprites, so neither may be zero or empty when playing
    // starts.
    playing_ = !sprites.empty() && duration > 0;
    played_ = 0;
    resting_ = 0;
    // No frame has index -1, so Show(0) writes the sprite even if it was already showing.
    frame_ = -1;
    if (playing_) Show(0);
}

void SpriteFrameAnim::Update() {
    if (!playing_) return;
    double dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (resting_ > 0) {
        resting_ -= dt;
        if (resting_ > 0) return;
        // With 0.02 s of rest left and a step of 0.05 s, resting_ is -0.03 and 0.03 s go to the
        // new round.
        dt = -resting_; // what is left of this frame after the rest
        resting_ = 0;
        played_ = 0;
    }
    played_ += dt;
    const int count = static_cast<int>(sprites.size());
    const int index = static_cast<int>(std::floor(played_ / duration));
    if (index < count) {
        Show(index);
        return;
    }
    if (!isLoop) {
        Show(count - 1);
        playing_ = false;
        return;
    }
    Show(0);
    if (coldTime > 0) {
        resting_ = coldTime;
        played_ = 0;
    } else {
        // Keeps the surplus: three sprites of 0.1 s with 0.35 s played carry 0.05 s over.
        played_ = std::fmod(played_, duration * count);
        Show(static_cast<int>(std::floor(played_ / duration)));
    }
}

void SpriteFrameAnim::Show(int frame) {
    if (frame == frame_) return;
    frame_ = frame;
    const std::string& sprite = sprites[static_cast<size_t>(frame)];
    if (auto* renderer = GetComponent<SpriteRenderer>()) renderer->sprite = sprite;
    if (auto* image = GetComponent<Image>()) {
        image->sprite = sprite;
        if (setNativeSize) image->SetNativeSize();
    }
}

} // namespace cw
