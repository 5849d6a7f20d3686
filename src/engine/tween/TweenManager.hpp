#pragma once

#include "engine/core/Handle.hpp"
#include "engine/tween/Tween.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace cw {

class GameObject;
struct TimeState;

// Owns and runs every tween of one App, once a frame, in creation order. A tween on a target object
// dies silently (OnKill, but no OnUpdate or OnComplete) as soon as the target is destroyed. Tweens
// may be created, killed and completed from inside any tween callback.
class TweenManager {
public:
    explicit TweenManager(const TimeState& time);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every playing top-level tween by this frame's scaled (or unscaled) delta. Tweens created
    // during the update first advance on the next one.
    void Update();

    // Whether one more update by these deltas would only carry values on: no tween would start, end,
    // finish a loop with a callback, lose its target or run game code (a setter, OnUpdate, a sequence).
    [[nodiscard]] bool QuietFor(double scaled, double unscaled) const;
    // One update without showing it, only when QuietFor holds; ShowPassed then sets every target to
    // where the passed updates would have left it.
    void Pass(double scaled, double unscaled);
    void ShowPassed();

    // A new, not yet started tween; the builders in Tweens fill it in.
    Tween& Create(TweenProperty property, TweenShape shape, GameObject* target, float duration);
    // The live tween a ref names: null once killed or its slot reused.
    [[nodiscard]] Tween* Resolve(uint32_t slot, uint32_t generation) const;

    // Ignored for tweens inside a sequence: those are controlled through their sequence.
    void Kill(Tween& tween, bool complete);
    void Complete(Tween& tween);

    // Timeline edits of a sequence that has not started yet; false (and nothing changes) otherwise.
    bool Insert(Tween& sequence, Tween& child, double at);
    bool InsertCallback(Tween& sequence, double at, TweenCallback callback);
    bool AppendInterval(Tween& sequence, double seconds);
    bool PrependInterval(Tween& sequence, double seconds);

    // Top-level tweens only; each returns how many were killed.
    int Kill(const GameObject* target, bool complete);
    int Kill(std::string_view id, bool complete);
    int Kill(const GameObject* target, std::string_view id, bool complete);
    int KillAll(bool complete);
    [[nodiscard]] bool IsTweening(const GameObject* target) const;
    [[nodiscard]] bool IsTweening(std::string_view id) const;
    // Live top-level tweens (sequences count once).
    [[nodiscard]] int ActiveCount() const;

    [[nodiscard]] std::weak_ptr<char> LifeToken() const { return life_.Token(); }

private:
    template <typename Match> int KillWhere(Match match, bool complete);
    template <typename Visit> void ForEachLive(Visit visit) const;
    bool Call(Tween& tween, TweenCallback& callback);
    void Run(Tween& tween, double position);
    bool Goto(Tween& tween, double position, bool forward, bool callbacks);
    bool RenderTimeline(Tween& sequence, LoopPoint point, bool callbacks);
    bool Span(Tween& sequence, double from, double to, bool callbacks);
    void KillNow(Tween& tween);
    void Compact();
    void Free(Tween& tween);

    const TimeState& time_;
    std::vector<std::unique_ptr<Tween>> slots_;
    std::vector<uint32_t> free_;
    std::vector<Tween*>
        active_; // top-level tweens in creation order (and, until compacted, dead or nested ones)
    std::vector<Tween*> dead_; // scratch for Compact
    bool passed_ = false;      // updates passed since the targets were last set
    Lifetime life_;
};

} // namespace cw
