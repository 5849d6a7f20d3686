/*
 * Runs the game frame by frame, advancing one clock that the world, sequences, timers and tweens
 * work from. Step performs a whole frame; NextFrameQuiet predicts whether that frame would do
 * anything, and PassFrame then moves the time on without running it. All three must count time and
 * fixed steps alike, or a run with passed frames would drift from a stepped one. RunRealtime feeds
 * Step from the system clock, while VirtualClock feeds fixed deltas and chooses between stepping
 * and passing.
 */
#include "engine/app/App.hpp"

#include "engine/scene/World.hpp"
#include "engine/sequence/Scheduler.hpp"
#include "engine/sequence/SequenceRunner.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace cw {
namespace {
App* g_current = nullptr;
// Summed deltas can land a hair below kFixedDelta through rounding; without this tolerance the due
// step would slip to the next frame.
constexpr double kStepEpsilon = 1e-9;

// A new frame's count, real and unscaled time, the same for a stepped and a passed frame; returns its
// scaled delta (the game time itself moves later in the frame).
double AdvanceClock(TimeState& t, double realDelta) {
    realDelta = std::max(realDelta, 0.0);
    ++t.frameCount;
    t.realtime += realDelta;
    // Only the game's deltas are capped. After a 5 s stall realtime grows by the full 5 s, but
    // unscaledTime by at most kMaxDelta.
    t.unscaledDeltaTime = std::min(realDelta, TimeState::kMaxDelta);
    t.unscaledTime += t.unscaledDeltaTime;
    return t.unscaledDeltaTime * t.timeScale;
}

} // namespace

App::App()
    : sequences_(std::make_unique<SequenceRunner>(time_)), scheduler_(std::make_unique<Scheduler>(time_)),
      tweens_(std::make_unique<TweenManager>(time_)), previous_(g_current) {
    // Set before the World is built, so Current() already answers during its construction. Nested
    // Apps must be destroyed in reverse order, as each one restores the pointer it found.
    g_current = this;
    world_ = std::make_unique<World>(*this);
}

App::~App() {
    // Objects go first: their OnDestroy may still use timers and sequences.
    world_->DestroyAll();
    sequences_->StopEverything();
    // The world goes while Current() still returns this App, since g_current is only restored
    // afterwards.
    world_.reset();
    g_current = previous_;
}

App* App::Current() { return g_current; }

void App::RemoveHooks(FrameHooks* hooks) { std::erase(hooks_, hooks); }

// Looks each hook up again before calling it, so a removed one is never dereferenced; a hook added
// meanwhile waits for the next pass.
template <typename Call> void App::EachHook(Call call) {
    // A nested frame (from inside a hook) walks a copy of its own.
    std::vector<FrameHooks*> snapshot = std::move(hookScratch_);
    snapshot.assign(hooks_.begin(), hooks_.end());
    for (FrameHooks* h : snapshot)
        if (std::find(hooks_.begin(), hooks_.end(), h) != hooks_.end()) call(*h);
    hookScratch_ = std::move(snapshot);
}

void App::Step(double realDelta) {
    ShowPassedFrames();
    TimeState& t = time_;
    const double scaledDelta = AdvanceClock(t, realDelta);
    // Taken before the fixed steps, which overwrite t.time with their own time; it is put back
    // after them.
    const double frameTime = t.time + scaledDelta;

    EachHook([](FrameHooks& h) { h.PollInput(); });

    world_->RunStarts();
    fixedAccumulator_ += scaledDelta;
    // The remainder carries over: if kFixedDelta were 0.02, a 0.05 s frame starting from zero
    // would run two steps and leave 0.01.
    while (fixedAccumulator_ + kStepEpsilon >= TimeState::kFixedDelta) {
        fixedAccumulator_ -= TimeState::kFixedDelta;
        t.fixedTime += TimeState::kFixedDelta;
        ++t.fixedStepCount;
        t.inFixedStep = true;
        t.time = t.fixedTime;
        t.deltaTime = TimeState::kFixedDelta;
        world_->RunFixedUpdate();
        sequences_->RunFixedStep();
        t.inFixedStep = false;
    }
    t.time = frameTime;
    t.deltaTime = scaledDelta;

    world_->RunStarts();
    world_->RunUpdate();
    sequences_->RunFrame();
    scheduler_->RunFrame();
    tweens_->Update();
    world_->RunLateUpdate();
    EachHook([](FrameHooks& h) { h.Render(); });
    sequences_->RunEndOfFrame();
    scheduler_->RunEndOfFrame();
    world_->FlushDestroyed();
    // Moved out first, so an action that calls AfterFrame queues for the next frame instead of
    // growing the list being walked.
    auto actions = std::move(afterFrame_);
    afterFrame_.clear();
    for (auto& action : actions) action();
}

// Works on copies and changes nothing. The arithmetic repeats AdvanceClock and Step and has to be
// changed along with them.
bool App::NextFrameQuiet(double realDelta) const {
    if (!afterFrame_.empty()) return false;
    for (const FrameHooks* h : hooks_)
        if (!h->Quiet()) return false;
    const TimeState& t = time_;
    realDelta = std::max(realDelta, 0.0);
    const double unscaledDelta = std::min(realDelta, TimeState::kMaxDelta);
    const double scaledDelta = unscaledDelta * t.timeScale;
    const double frameTime = t.time + scaledDelta;
    const double realtime = t.realtime + realDelta;
    // The fixed steps the frame would run, as Step counts them.
    double lastFixedTime = -std::numeric_limits<double>::infinity();
    for (double pending = fixedAccumulator_ + scaledDelta, fixedTime = t.fixedTime;
         pending + kStepEpsilon >= TimeState::kFixedDelta; pending -= TimeState::kFixedDelta) {
        fixedTime += TimeState::kFixedDelta;
        lastFixedTime = fixedTime;
    }
    TimeState next = t;
    ++next.frameCount;
    next.realtime = realtime;
    next.unscaledDeltaTime = unscaledDelta;
    next.unscaledTime += unscaledDelta;
    next.time = frameTime;
    next.deltaTime = scaledDelta;
    return world_->Quiet(next) && sequences_->QuietAt(frameTime, realtime, lastFixedTime) &&
           scheduler_->QuietAt(frameTime, realtime) && tweens_->QuietFor(scaledDelta, unscaledDelta);
}

void App::PassFrame(double realDelta) {
    TimeState& t = time_;
    const double scaledDelta = AdvanceClock(t, realDelta);
    const double frameTime = t.time + scaledDelta;
    fixedAccumulator_ += scaledDelta;
    while (fixedAccumulator_ + kStepEpsilon >= TimeState::kFixedDelta) {
        fixedAccumulator_ -= TimeState::kFixedDelta;
        t.fixedTime += TimeState::kFixedDelta;
        ++t.fixedStepCount;
    }
    t.time = frameTime;
    t.deltaTime = scaledDelta;
    world_->PassFrame(t);
    sequences_->PassFrame(t.time);
    // Moves the tweens only; their targets catch up in ShowPassedFrames.
    tweens_->Pass(scaledDelta, t.unscaledDeltaTime);
}

void App::ShowPassedFrames() { tweens_->ShowPassed(); }

void App::RunRealtime(int maxFps) {
    using Clock = std::chrono::steady_clock;
    const auto frameBudget = maxFps > 0 ? std::chrono::duration<double>(1.0 / maxFps) : std::chrono::duration<double>(0);
    auto last = Clock::now();
    while (!quit_) {
        const auto start = Clock::now();
        Step(std::chrono::duration<double>(start - last).count());
        last = start;
        // Sleeps until a point measured from the frame's start, so work counts towards the budget:
        // at 60 fps, 5 ms of work leaves about 11.7 ms.
        if (maxFps > 0) std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(frameBudget));
    }
}

void App::NotifyPause(bool paused) { world_->NotifyPause(paused); }

void App::NotifyQuit() { world_->NotifyQuit(); }

void VirtualClock::Frame() {
    if (passQuiet_ && app_.NextFrameQuiet(frame_)) {
        app_.PassFrame(frame_);
        ++passed_;
        return;
    }
    app_.Step(frame_);
    ++stepped_;
}

void VirtualClock::Frames(int count) {
    FramesUnshown(count);
    app_.ShowPassedFrames();
}

void VirtualClock::FramesUnshown(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Rounds to whole frames: at 0.02 s per frame, 1 s is 50 frames and 0.005 s is none.
void VirtualClock::Advance(double seconds) { Frames(static_cast<int>(std::lround(seconds / frame_))); }

// The limit rounds up, so 0.05 s at 0.02 s per frame allows three frames. `done` is first asked
// after a frame, and a limit of zero returns false without asking.
bool VirtualClock::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const int limit = static_cast<int>(std::ceil(maxSeconds / frame_));
    for (int i = 0; i < limit; ++i) {
        Frame();
        app_.ShowPassedFrames();
        if (done()) return true;
    }
    return false;
}

} // namespace cw
