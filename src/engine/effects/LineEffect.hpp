#pragma once

#include "engine/core/Math.hpp"
#include "engine/effects/EffectPart.hpp"
#include "engine/render/Renderer.hpp"

#include <vector>

namespace cw {

class FieldBinder;

// A jagged bolt between two points (chain lightning), described in a template:
//
//   { "type": "LineEffect", "from": [0, 0], "to": [3, 1], "segments": 8, "jitter": 0.25,
//     "width": 0.08, "color": "#fffbe0", "glowWidth": 0.3, "glowColor": "#ffd24a60",
//     "lifetime": 0.2, "fadeOut": 0.1, "rejitter": 0.05, "sortingLayer": "Effect",
//     "playOnEnable": true, "unscaledTime": false, "stopAction": "None" }
//
// The points are in the object's space. The inner points sit up to "jitter" world units off the
// straight line (less towards the ends, which stay put), drawn anew every "rejitter" seconds
// (0: the first shape stays). "lifetime" 0 keeps it until stopped; otherwise it fades out over the
// last "fadeOut" seconds and ends. "glowWidth" 0 draws no glow.
class LineEffect : public Renderer, public EffectPart {
public:
    Vector3 from;
    Vector3 to{1, 0, 0};
    int segments = 8;
    float jitter = 0.25f;
    float width = 0.08f;
    Color color{1, 0.98f, 0.88f, 1};
    float glowWidth = 0.3f;
    Color glowColor{1, 0.82f, 0.29f, 0.38f};
    float lifetime = 0.2f;
    float fadeOut = 0.1f;
    float rejitter = 0.05f;
    bool playOnEnable = true;
    bool unscaledTime = false;
    EffectStopAction stopAction = EffectStopAction::None;

    static void Bind(FieldBinder& b, LineEffect& l);

    // Sets both ends from world points and draws a new shape.
    void SetWorldPoints(Vector3 start, Vector3 end);
    void Play() override;
    void Stop() override;
    bool IsFinished() const override { return !playing_; }
    double Elapsed() const { return time_; }
    // Opacity now, from 1 down to 0 while it fades out.
    float Fade() const;
    // The bolt's points in the object's space, `from` first and `to` last.
    const std::vector<Vector2>& Points() const { return points_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& context) override;

private:
    void Jag();

    std::vector<Vector2> points_;
    double time_ = 0;
    double nextJag_ = 0;
    bool playing_ = false;
};

} // namespace cw
