#include "engine/tween/TweenManager.hpp"

#include "engine/app/Time.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

#include <algorithm>
#include <limits>

namespace cw {
namespace {

constexpr double kEps = Tween::kEpsilon;
// A tiny looping duration against a long frame must not turn into thousands of renders.
constexpr int kMaxLoopsPerFrame = 64;

bool TargetAlive(const Tween& t) {
    if (!t.hasTarget) return true;
    const GameObject* go = t.target.Get();
    return go && !go->IsDestroyed();
}

bool Live(const Tween& t) {
    return !t.killed && !t.parent && TargetAlive(t);
}

} // namespace

TweenManager::TweenManager(const TimeState& time) : time_(time) {}

// Callbacks do not run here: the world they would touch is already gone.
TweenManager::~TweenManager() = default;

Tween& TweenManager::Create(TweenProperty property, TweenShape shape, GameObject* target, float duration) {
    uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<Tween>());
        slots_.back()->slot = slot;
    }
    Tween& t = *slots_[slot];
    t.property = property;
    t.shape = shape;
    t.duration = std::max(duration, 0.0f);
    if (target) {
        t.target = Handle<GameObject>(target);
        t.hasTarget = true;
    }
    // A sequence's timeline runs evenly unless asked otherwise.
    if (shape == TweenShape::Sequence) t.ease = Ease::Linear;
    active_.push_back(&t);
    return t;
}

Tween* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    Tween* t = slots_[slot].get();
    return t->generation == generation && !t->killed ? t : nullptr;
}

void TweenManager::Update() {
    // Tweens created by callbacks are appended but first advance on the next update.
    for (size_t i = 0, n = active_.size(); i < n; ++i) { // NOLINT(modernize-loop-convert): the list grows
        Tween& t = *active_[i];
        if (t.killed || t.parent) continue;
        if (!TargetAlive(t)) {
            KillNow(t);
            continue;
        }
        if (!t.playing) continue;
        Run(t, t.position + (t.unscaled ? time_.unscaledDeltaTime : time_.deltaTime));
    }
    Compact();
}

namespace {

// Where one more update would leave a started, finite-or-looping tween: its elapsed time and
// whether it reaches its end.
struct NextStep {
    double elapsed;
    bool end;
};

NextStep StepOf(const Tween& t, double position) {
    const double active = t.ActiveDuration();
    const double elapsed = std::clamp(position - t.delay, 0.0, active);
    return {elapsed, !t.Infinite() && elapsed + kEps >= active};
}

// Where passed updates left a started tween.
LoopPoint PassedPoint(const Tween& t) {
    return t.Split(StepOf(t, t.position).elapsed, false);
}

// The loops a tween has completed, as the passed updates would have counted them.
int LoopsDone(const Tween& t) {
    return t.loopsStale ? PassedPoint(t).done : t.loopsDone;
}

void CatchUpLoops(Tween& t) {
    if (!t.loopsStale) return;
    t.loopsDone = PassedPoint(t).done;
    t.loopsStale = false;
}

} // namespace

bool TweenManager::QuietFor(double scaled, double unscaled) const {
    for (const Tween* p : active_) {
        const Tween& t = *p;
        if (t.killed || t.parent) continue;
        if (!TargetAlive(t)) return false;
        if (!t.playing) continue;
        const double position = t.position + (t.unscaled ? unscaled : scaled);
        if (!t.started) {
            if (position + kEps < t.delay) continue;
            return false;
        }
        if (t.shape == TweenShape::Sequence || t.property == TweenProperty::Custom || t.onUpdate)
            return false;
        const NextStep step = StepOf(t, position);
        if (step.end) return false;
        if (t.onStepComplete && t.Split(step.elapsed, false).done != LoopsDone(t)) return false;
    }
    return true;
}

void TweenManager::Pass(double scaled, double unscaled) {
    for (Tween* p : active_) {
        Tween& t = *p;
        if (t.killed || t.parent || !t.playing) continue;
        t.position += t.unscaled ? unscaled : scaled;
        // Only the last of a run of passed updates is ever shown or counted.
        t.loopsStale = t.started;
    }
    passed_ = true;
}

void TweenManager::ShowPassed() {
    if (!passed_) return;
    passed_ = false;
    // In creation order, as the last passed update would have set them.
    for (Tween* p : active_) {
        Tween& t = *p;
        if (t.killed || t.parent || !t.playing || !t.started || !TargetAlive(t)) continue;
        const LoopPoint point = PassedPoint(t);
        t.loopsDone = point.done;
        t.loopsStale = false;
        t.Apply(t.target.Get(), t.ValueAt(point));
    }
}

// Runs a callback held by the tween, moved out of its slot while it runs: it may replace itself and is
// never re-entered.
// False when the callback killed the tween or destroyed its target (which kills it now).
bool TweenManager::Call(Tween& t, TweenCallback& slot) {
    if (!slot) return !t.killed;
    TweenCallback running = std::move(slot);
    slot = nullptr;
    running();
    if (!slot) slot = std::move(running);
    if (!t.killed && !TargetAlive(t)) KillNow(t);
    return !t.killed;
}

void TweenManager::Run(Tween& t, double position) {
    if (Goto(t, position, true, true) && t.atEnd) KillNow(t);
}

bool TweenManager::Goto(Tween& t, double position, bool forward, bool callbacks) {
    if (t.killed) return false;
    if (!TargetAlive(t)) {
        KillNow(t);
        return false;
    }
    CatchUpLoops(t);
    t.position = position;
    if (!t.started) {
        if (position + kEps < t.delay) return true;
        t.started = true;
        t.Startup(t.target.Get());
        if (t.killed || (callbacks && !Call(t, t.onStart))) return false;
    }
    const double active = t.ActiveDuration();
    const double elapsed = std::clamp(position - t.delay, 0.0, active);
    // Going back, a zero-length tween shows its start; otherwise it is at its end as soon as it starts.
    const bool end = !t.Infinite() && (active > 0 || forward) && elapsed + kEps >= active;
    const LoopPoint point = t.Split(elapsed, end);
    if (t.shape == TweenShape::Sequence) {
        if (!RenderTimeline(t, point, callbacks)) return false;
    } else {
        t.Apply(t.target.Get(), t.ValueAt(point));
        // A custom setter is game code too.
        if (t.killed) return false;
    }
    if (callbacks && !Call(t, t.onUpdate)) return false;
    const int steps = forward ? std::min(point.done - t.loopsDone, kMaxLoopsPerFrame) : 0;
    t.loopsDone = point.done;
    for (int i = 0; i < steps && callbacks; ++i)
        if (!Call(t, t.onStepComplete)) return false;
    const bool completedNow = end && !t.atEnd;
    t.atEnd = end;
    if (completedNow && callbacks && !Call(t, t.onComplete)) return false;
    return !t.killed;
}

bool TweenManager::RenderTimeline(Tween& s, LoopPoint point, bool callbacks) {
    const double d = s.duration;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    const auto odd = [](int loop) { return loop % 2 == 1; };
    const auto timeAt = [&](int loop, float r) {
        return d * static_cast<double>(Evaluate(s.ease, yoyo && odd(loop) ? 1 - r : r));
    };
    if (point.loop - s.timelineLoop > kMaxLoopsPerFrame) {
        if (!Span(s, s.timelinePosition, 0, false)) return false;
        s.timelineLoop = point.loop - 1;
        s.timelinePosition = yoyo && odd(s.timelineLoop) ? d : 0;
        if (yoyo && !Span(s, 0, s.timelinePosition, false)) return false;
        s.timelineFresh = !yoyo;
    }
    while (s.timelineLoop < point.loop) {
        const double loopEnd = yoyo && odd(s.timelineLoop) ? 0 : d;
        if (!Span(s, s.timelinePosition, loopEnd, callbacks)) return false;
        ++s.timelineLoop;
        if (!yoyo) {
            // Restart: everything back to its start, silently, then play again from the top.
            if (!Span(s, d, 0, false)) return false;
            s.timelineFresh = true;
        }
    }
    // Only when an outer sequence rewinds this one.
    while (s.timelineLoop > point.loop) {
        const double loopStart = yoyo && odd(s.timelineLoop) ? d : 0;
        if (!Span(s, s.timelinePosition, loopStart, callbacks)) return false;
        --s.timelineLoop;
        if (!yoyo && !Span(s, 0, d, false)) return false;
    }
    return Span(s, s.timelinePosition, timeAt(point.loop, point.t), callbacks);
}

bool TweenManager::Span(Tween& s, double from, double to, bool callbacks) {
    const bool fresh = s.timelineFresh;
    s.timelinePosition = to;
    if (to == from && !fresh) return true;
    s.timelineFresh = false;
    if (to >= from) {
        // Items in (from, to], or [from, to] right after a (re)start; shifted by kEps so a time reached
        // within rounding of a frame sum counts once.
        const double lo = fresh ? -std::numeric_limits<double>::infinity() : from + kEps;
        const double hi = to + kEps;
        for (size_t i = 0; i < s.items.size(); ++i) {
            SequenceItem& item = s.items[i];
            if (!item.tween) {
                if (callbacks && item.start > lo && item.start <= hi) {
                    if (!Call(s, item.callback)) return false;
                }
                continue;
            }
            Tween& c = *item.tween;
            const double full = c.FullDuration();
            if (c.killed || item.start > hi || item.start + full <= lo) continue;
            Goto(c, std::clamp(to - item.start, 0.0, full), true, callbacks);
            if (s.killed) return false;
        }
    } else {
        const double lo = to - kEps, hi = from - kEps;
        for (size_t i = s.items.size(); i-- > 0;) {
            SequenceItem& item = s.items[i];
            if (!item.tween) {
                if (callbacks && item.start >= lo && item.start < hi) {
                    if (!Call(s, item.callback)) return false;
                }
                continue;
            }
            Tween& c = *item.tween;
            const double full = c.FullDuration();
            if (c.killed || !c.started || item.start >= from + kEps || item.start + full < lo) continue;
            Goto(c, std::clamp(to - item.start, 0.0, full), false, callbacks);
            if (s.killed) return false;
        }
    }
    return true;
}

void TweenManager::KillNow(Tween& t) {
    if (t.killed) return;
    t.killed = true;
    t.playing = false;
    for (auto& item : t.items)
        if (item.tween) KillNow(*item.tween);
    if (t.onKill) {
        TweenCallback last = std::move(t.onKill);
        t.onKill = nullptr;
        last();
    }
}

void TweenManager::Kill(Tween& t, bool complete) {
    if (t.killed || t.parent) return;
    if (complete && TargetAlive(t))
        Complete(t);
    else
        KillNow(t);
}

void TweenManager::Complete(Tween& t) {
    if (t.killed || t.parent) return;
    // An endless tween completes at the end of the loop it is in.
    CatchUpLoops(t);
    if (t.Infinite()) t.loops = t.loopsDone + 1;
    // From inside the tween's own callback this runs nested: the running callback is out of its slot, so
    // it is not called again, and the outer update stops at once because the tween is dead by then.
    if (Goto(t, t.FullDuration(), true, true)) KillNow(t);
}

bool TweenManager::Insert(Tween& s, Tween& c, double at) {
    if (s.shape != TweenShape::Sequence || s.killed || s.started || s.parent) return false;
    if (&s == &c || c.killed || c.started || c.parent) return false;
    if (c.Infinite()) {
        Log::Warning("[Tween] a tween looping forever plays once inside a sequence");
        c.loops = 1;
    }
    at = std::max(at, 0.0);
    c.parent = &s;
    c.position = 0;
    const auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                                      [](double t, const SequenceItem& item) { return t < item.start; });
    s.items.insert(pos, SequenceItem{at, &c, {}});
    s.duration = static_cast<float>(std::max<double>(s.duration, at + c.FullDuration()));
    s.lastInsertAt = at;
    return true;
}

bool TweenManager::InsertCallback(Tween& s, double at, TweenCallback callback) {
    if (s.shape != TweenShape::Sequence || s.killed || s.started || s.parent) return false;
    at = std::max(at, 0.0);
    const auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                                      [](double t, const SequenceItem& item) { return t < item.start; });
    s.items.insert(pos, SequenceItem{at, nullptr, std::move(callback)});
    s.duration = static_cast<float>(std::max<double>(s.duration, at));
    return true;
}

bool TweenManager::AppendInterval(Tween& s, double seconds) {
    if (s.shape != TweenShape::Sequence || s.killed || s.started || s.parent) return false;
    s.duration += static_cast<float>(std::max(seconds, 0.0));
    return true;
}

bool TweenManager::PrependInterval(Tween& s, double seconds) {
    if (s.shape != TweenShape::Sequence || s.killed || s.started || s.parent) return false;
    seconds = std::max(seconds, 0.0);
    for (auto& item : s.items)
        item.start += seconds;
    s.duration += static_cast<float>(seconds);
    s.lastInsertAt += seconds;
    return true;
}

template <typename Visit> void TweenManager::ForEachLive(Visit visit) const {
    for (Tween* t : active_)
        if (Live(*t)) visit(*t);
}

template <typename Match> int TweenManager::KillWhere(Match match, bool complete) {
    // Only tweens that existed when the call began: OnComplete may start new ones on the same target.
    int killed = 0;
    for (size_t i = 0, n = active_.size(); i < n; ++i) { // NOLINT(modernize-loop-convert): the list grows
        Tween& t = *active_[i];
        if (!Live(t) || !match(t)) continue;
        Kill(t, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::Kill(const GameObject* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.hasTarget && t.target.Get() == target; }, complete);
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return KillWhere([id](const Tween& t) { return t.id == id; }, complete);
}

int TweenManager::Kill(const GameObject* target, std::string_view id, bool complete) {
    if (!target) return 0;
    return KillWhere([&](const Tween& t) { return t.hasTarget && t.target.Get() == target && t.id == id; },
                     complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenManager::IsTweening(const GameObject* target) const {
    bool found = false;
    if (target)
        ForEachLive([&](const Tween& t) { found = found || (t.hasTarget && t.target.Get() == target); });
    return found;
}

bool TweenManager::IsTweening(std::string_view id) const {
    bool found = false;
    ForEachLive([&](const Tween& t) { found = found || t.id == id; });
    return found;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    ForEachLive([&](const Tween&) { ++n; });
    return n;
}

void TweenManager::Compact() {
    // Two passes: freeing a sequence resets its children, which may still sit in the list.
    dead_.clear();
    std::erase_if(active_, [this](Tween* t) {
        if (t->parent) return true; // now run by its sequence
        if (t->killed) dead_.push_back(t);
        return t->killed;
    });
    for (Tween* t : dead_)
        Free(*t);
    dead_.clear();
}

void TweenManager::Free(Tween& t) {
    for (auto& item : t.items)
        if (item.tween) Free(*item.tween);
    t.Reset();
    ++t.generation;
    free_.push_back(t.slot);
}

} // namespace cw
