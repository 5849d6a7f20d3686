#pragma once

#include "engine/core/Math.hpp"
#include "engine/effects/EffectPart.hpp"
#include "engine/render/Renderer.hpp"

#include <string>
#include <vector>

namespace cw {

class FieldBinder;

// Particles thrown out from its object, described in a template:
//
//   { "type": "ParticleBurst", "count": 24, "duration": 0, "speed": [2, 5], "angle": 90, "spread": 360,
//     "lifetime": [0.4, 0.8], "gravity": 6, "radius": 0.1, "sprite": "Sprites/Effects/crumb", "size": 0.3,
//     "startColor": "#fff2c0", "endColor": "#ff9a3c00", "startScale": 1, "endScale": 0.2,
//     "startRotation": [0, 360], "rotationSpeed": [-180, 180], "sortingLayer": "Effect", "sortingOrder": 0,
//     "playOnEnable": true, "loop": false, "unscaledTime": false, "stopAction": "None" }
//
// Ranges are [min, max] and drawn from the game's random source, so a seed gives the same burst.
// "duration" 0 throws all "count" particles at once, otherwise one every duration / count seconds.
// "angle" is the mean direction in degrees (0 right, 90 up) and "spread" the width of the cone
// around it. "gravity" pulls down in world units per second². Particles live in the object's
// space: moving the object moves them. Colour and scale go from start to end over each life;
// "size" is a particle's width in world units at scale 1 (no sprite: plain squares).
// "stopAction" ("None", "Disable", "Destroy") applies when the burst ends outside the effect pool.
class ParticleBurst : public Renderer, public EffectPart {
public:
    int count = 20;
    float duration = 0;
    Vector2 speed{2, 4};
    float angle = 90;
    float spread = 360;
    Vector2 lifetime{0.5f, 1};
    float gravity = 0;
    float radius = 0;
    std::string sprite;
    float size = 0.3f;
    Color startColor;
    Color endColor{1, 1, 1, 0};
    float startScale = 1;
    float endScale = 1;
    Vector2 startRotation{0, 0};
    Vector2 rotationSpeed{0, 0};
    bool playOnEnable = true;
    bool loop = false;
    bool unscaledTime = false;
    EffectStopAction stopAction = EffectStopAction::None;

    struct Particle {
        Vector2 origin; // where it was thrown from, in the object's space
        Vector2 velocity;
        float born = 0; // seconds into the burst
        float lifetime = 1;
        float rotation = 0;
        float spin = 0;
    };
    // A live particle as it is now.
    struct State {
        Vector3 position; // world
        Color color;
        float scale = 1;
        float rotation = 0; // degrees, counter-clockwise
        float age = 0;
    };

    static void Bind(FieldBinder& b, ParticleBurst& p);

    void Play() override;
    void Stop() override;
    bool IsFinished() const override { return !playing_; }
    bool IsPlaying() const { return playing_; }
    // Seconds since the burst started.
    double Elapsed() const { return time_; }
    int Emitted() const { return emitted_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    State StateOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& context) override;

private:
    void EmitDue();

    std::vector<Particle> particles_;
    double time_ = 0;
    int emitted_ = 0;
    bool playing_ = false;
};

} // namespace cw
