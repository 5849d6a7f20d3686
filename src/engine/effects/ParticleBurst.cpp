/*
 * Throws particles and works out each one's place, colour, scale and turn from its age, so no
 * per-particle state is stepped between frames. Play resets the clock and emits what is due at
 * once; Update advances the clock, emits again, removes the particles that have outlived their
 * lifetime, then restarts or ends the burst. Draw asks StateOf for each particle's present look
 * and skips those too small, transparent or off screen.
 */
#include "engine/effects/ParticleBurst.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderDevice.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/templates/ComponentRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace cw {

CW_REGISTER_COMPONENT(ParticleBurst);

void ParticleBurst::Bind(FieldBinder& b, ParticleBurst& p) {
    BindSorting(b, p);
    b.Field("count", p.count);
    b.Field("duration", p.duration);
    b.Field("speed", p.speed);
    b.Field("angle", p.angle);
    b.Field("spread", p.spread);
    b.Field("lifetime", p.lifetime);
    b.Field("gravity", p.gravity);
    b.Field("radius", p.radius);
    b.Field("sprite", p.sprite);
    b.Field("size", p.size);
    b.Field("startColor", p.startColor);
    b.Field("endColor", p.endColor);
    b.Field("startScale", p.startScale);
    b.Field("endScale", p.endScale);
    b.Field("startRotation", p.startRotation);
    b.Field("rotationSpeed", p.rotationSpeed);
    b.Field("playOnEnable", p.playOnEnable);
    b.Field("loop", p.loop);
    b.Field("unscaledTime", p.unscaledTime);
    BindStopAction(b, p.stopAction);
}

void ParticleBurst::Play() {
    particles_.clear();
    time_ = 0;
    emitted_ = 0;
    // A burst with no particles never starts, so it counts as finished and its stop action does
    // not run.
    playing_ = count > 0;
    EmitDue();
}

void ParticleBurst::Stop() {
    particles_.clear();
    playing_ = false;
}

void ParticleBurst::EmitDue() {
    // Particle i leaves at i × duration / count: the first at once, evenly after that.
    const int due = duration > 0
                        ? std::min(count, static_cast<int>(std::floor(time_ * count / duration + 1e-6)) + 1)
                        : count;
    // Catches up on all particles due since the last call. With count 20 and duration 1, at 0.12 s
    // floor(2.4) + 1 = 3 are due, born at 0, 0.05 and 0.1 s.
    for (; emitted_ < due; ++emitted_) {
        Particle p;
        // The birth time is when it was due, not the current time, so after a long frame particles
        // are spaced out along their paths instead of bunched.
        p.born = duration > 0 ? static_cast<float>(emitted_) * duration / static_cast<float>(count) : 0.0f;
        // Half the spread goes to each side: angle 90 with spread 60 gives 60 to 120 degrees.
        const float direction = (angle + Random::Presentation().Range(-spread / 2, spread / 2)) * kDeg2Rad;
        const float v = Random::Presentation().Range(speed.x, speed.y);
        p.velocity = {std::cos(direction) * v, std::sin(direction) * v};
        if (radius > 0) {
            // Uniform over the disc, not bunched at its centre.
            const float r = radius * std::sqrt(Random::Presentation().Value());
            const float a = Random::Presentation().Range(0.0f, 2 * kPi);
            p.origin = {std::cos(a) * r, std::sin(a) * r};
        }
        // Kept above zero because StateOf divides by it.
        p.lifetime = std::max(Random::Presentation().Range(lifetime.x, lifetime.y), 1e-3f);
        p.rotation = Random::Presentation().Range(startRotation.x, startRotation.y);
        p.spin = Random::Presentation().Range(rotationSpeed.x, rotationSpeed.y);
        particles_.push_back(p);
    }
}

// Meant for particles of the current burst, as the age is measured against its clock.
ParticleBurst::State ParticleBurst::StateOf(const Particle& p) const {
    const float age = static_cast<float>(time_) - p.born;
    const float u = Clamp01(age / p.lifetime);
    // Start plus velocity × age plus half gravity × age², so the frame rate does not alter the
    // path. With gravity 6, a particle has dropped 0.75 units by 0.5 s.
    const Vector2 local = p.origin + p.velocity * age + Vector2(0, -gravity) * (0.5f * age * age);
    State s;
    s.position = gameObject()->TransformPoint(Vector3(local.x, local.y, 0));
    s.color = Color::Lerp(startColor, endColor, u);
    s.scale = Lerp(startScale, endScale, u);
    s.rotation = gameObject()->Rotation() + p.rotation + p.spin * age;
    s.age = age;
    return s;
}

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::OnDisable() {
    Stop();
}

void ParticleBurst::Update() {
    if (!playing_) return;
    time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    EmitDue();
    const auto now = static_cast<float>(time_);
    std::erase_if(particles_, [now](const Particle& p) { return now - p.born >= p.lifetime; });
    // Both tests are needed: a slow burst can have no live particle while more are still to come.
    if (emitted_ < count || !particles_.empty()) return;
    if (loop) {
        // Play clears the clock, so time run past the end is not carried into the next round.
        Play();
        return;
    }
    // Cleared before the stop action runs, so the part already reads as finished.
    playing_ = false;
    Finished(*this, stopAction);
}

void ParticleBurst::Draw(RenderContext& context) {
    if (particles_.empty() || !context.camera || size <= 0) return;
    const Camera& camera = *context.camera;
    const Vector3 lossy = gameObject()->LossyScale();
    const float unit = size * camera.PixelsPerUnit() * std::abs(lossy.x);
    float aspect = 1; // height / width of the sprite
    if (!sprite.empty())
        if (auto native = context.textures.NativeSize(sprite); native && native->x > 0)
            aspect = native->y / native->x;
    // Scale runs between its two end values, so the larger one bounds every particle and one
    // texture request serves them all.
    const float biggest = unit * std::max(std::abs(startScale), std::abs(endScale));
    const Texture* texture =
        sprite.empty() ? context.textures.White() : context.textures.Get(sprite, biggest, biggest * aspect);
    if (!texture) return;
    for (const Particle& p : particles_) {
        const State s = StateOf(p);
        const float w = unit * std::abs(s.scale);
        const float h = w * aspect;
        if (w < 0.5f || s.color.a <= 0) continue;
        const Vector3 c = camera.WorldToScreenPoint(s.position);
        const Rect dst(c.x - w / 2, c.y - h / 2, w, h);
        const float reach = 0.5f * std::sqrt(w * w + h * h); // any rotation stays inside this
        if (!context.device.Visible(Rect(c.x - reach, c.y - reach, 2 * reach, 2 * reach))) continue;
        // State turns counter-clockwise; the draw call takes the opposite sign.
        context.device.Draw(*texture, nullptr, dst, s.color, -s.rotation);
    }
}

} // namespace cw
