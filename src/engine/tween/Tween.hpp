#pragma once

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Oscillation.hpp"
#include "engine/tween/TweenOptions.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace cw {

class GameObject;
struct Tween;

// Up to four animated channels: a float uses x, a Vector3 x to z, a Color all four.
struct TweenValue {
    float x = 0, y = 0, z = 0, w = 0;

    static TweenValue Of(float v) { return {v, 0, 0, 0}; }
    static TweenValue Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
    static TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }
    [[nodiscard]] Vector3 AsVector3() const { return {x, y, z}; }
    [[nodiscard]] Color AsColor() const { return {x, y, z, w}; }
    TweenValue operator+(const TweenValue& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    TweenValue operator-(const TweenValue& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    TweenValue operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
};

// What a tween writes to.
enum class TweenProperty : uint8_t {
    None,
    LocalPosition,
    Position,
    LocalScale,
    LocalRotation,
    Rotation,
    Custom
};
// How it gets from its start to its end.
enum class TweenShape : uint8_t { Linear, Path, Oscillation, Sequence };

// Where a time falls: which loop, how far through it (0..1, before yoyo reversal), and how many
// loops are complete.
struct LoopPoint {
    int loop = 0;
    float t = 0;
    int done = 0;
};

// One entry of a tween sequence's timeline: a tween, or a callback when `tween` is null.
struct SequenceItem {
    double start = 0;
    Tween* tween = nullptr;
    TweenCallback callback;
};

// A tween's plain values: a fresh tween's are set back by one assignment.
struct TweenPlainState {
    uint32_t slot = 0;
    uint32_t generation = 0;

    TweenProperty property = TweenProperty::None;
    TweenShape shape = TweenShape::Linear;
    bool hasTarget = false;

    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool relative = false;
    bool fromGiven = false; // the start value was given at creation, not read at start

    TweenValue from, to, change;
    PathType pathType = PathType::Linear;

    // Sequences.
    double lastInsertAt = 0;
    Tween* parent = nullptr;
    int timelineLoop = 0;
    double timelinePosition = 0;
    bool timelineFresh = true; // nothing rendered since the (re)start: items at the start position fire

    // Progress.
    double position = 0; // seconds since it was created or inserted, delay included
    int loopsDone = 0;
    bool loopsStale = false; // passed updates moved the position: loopsDone is counted when next needed
    bool playing = true;
    bool started = false;
    bool atEnd = false;
    bool killed = false;
};

// The state of one tween or tween sequence, owned and run by the TweenManager; game code holds a
// TweenRef. Values the tween starts from are read when it starts (after its delay), not at creation.
struct Tween : TweenPlainState {
    // Times closer than this count as equal, so frame sums like 5 x 0.02 reach a 0.1 s end.
    static constexpr double kEpsilon = 1e-6;

    Handle<GameObject> target;
    std::string id;
    Oscillation oscillation;
    std::vector<Vector3> path;   // the start point first, then the points given
    std::vector<float> pathEnds; // fraction of the path's length at the end of each segment
    std::function<void(const TweenValue&)> setter;
    std::function<TweenValue()> getter;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences: the timeline, sorted by start time (insertion order among equal times).
    std::vector<SequenceItem> items;

    [[nodiscard]] int FiniteLoops() const { return loops < 0 ? 1 : loops; }
    [[nodiscard]] bool Infinite() const { return loops < 0; }
    // Time spent after the delay (every loop); infinite for endless loops.
    [[nodiscard]] double ActiveDuration() const;
    [[nodiscard]] double FullDuration() const { return delay + ActiveDuration(); }
    [[nodiscard]] LoopPoint Split(double elapsed, bool atEnd) const;

    // Reads the start value from the target (or the getter) and prepares paths.
    void Startup(GameObject* go);
    [[nodiscard]] TweenValue ValueAt(LoopPoint point) const;
    void Apply(GameObject* go, const TweenValue& value) const;

    // Back to a fresh state for reuse, keeping the buffers' capacity.
    void Reset();

private:
    void BuildPathTable();
    [[nodiscard]] Vector3 PathAt(float e) const;
    [[nodiscard]] Vector3 SegmentAt(size_t segment, float local) const;
};

} // namespace cw
